// The drawing of a scene, recorded between its beginning and its end and drawn into the back buffer
// when it ends. A scene that repeats the one before command for command, over textures whose
// content has not changed since, is not drawn again: the back buffer still holds its picture, and
// nothing new is handed over. Most frames of a menu or of an untouched board are such repeats.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/back_buffer.h"
#include "engine/hge.h"
#include "engine/texture_store.h"

class SceneList {
 public:
  void Clear(std::uint32_t color);
  // version: the texture's content version when the quad was given (TextureStore::Version).
  void Quad(const hgeQuad& quad, std::uint64_t version);
  // Whether a command of the scene so far draws the texture.
  bool Uses(std::uint32_t texture) const;
  // Draws the commands given so far, as a texture they use is about to change or go.
  void Flush(BackBuffer& back, TextureStore& textures);
  // Ends the scene: false when it repeated the last one, so that the back buffer is unchanged.
  bool End(BackBuffer& back, TextureStore& textures);
  // Drops the commands of the scene without drawing them, and forgets the last one: the back
  // buffer no longer holds its picture (it was resized or drawn over).
  void Forget();

 private:
  struct Command {
    bool clear = false;
    std::uint32_t color = 0;
    hgeQuad quad{};
    std::uint64_t version = 0;
  };
  static bool Same(const Command& a, const Command& b);
  void Draw(BackBuffer& back, TextureStore& textures, std::size_t until);

  std::vector<Command> current_, last_;
  std::size_t drawn_ = 0;  // commands of the current scene already drawn by a flush
  bool lastShown_ = false;  // the back buffer holds the picture of last_
};
