/*
 * Records the clears and quads of a scene and compares them with the previous scene's to decide
 * whether drawing is needed. Clear and Quad append to current_, Flush draws early what is there,
 * and End draws the rest or skips a repeat. drawn_ divides the commands already drawn from those
 * still waiting.
 */
#include "engine/scene_list.h"

#include <cstring>

static_assert(sizeof(hgeQuad) == 4 * sizeof(hgeVertex) + sizeof(HTEXTURE) + sizeof(int),
              "quads are compared byte for byte: no padding inside");

void SceneList::Clear(std::uint32_t color) {
  Command command;
  command.clear = true;
  command.color = color;
  current_.push_back(command);
}

void SceneList::Quad(const hgeQuad& quad, std::uint64_t version) {
  Command command;
  command.quad = quad;
  command.version = version;
  current_.push_back(command);
}

bool SceneList::Uses(std::uint32_t texture) const {
  if (texture == 0) return false;
  // Commands before drawn_ are already in the back buffer, so a change to their texture no longer
  // matters.
  for (std::size_t i = drawn_; i < current_.size(); ++i) {
    if (!current_[i].clear && current_[i].quad.tex == texture) return true;
  }
  return false;
}

bool SceneList::Same(const Command& a, const Command& b) {
  if (a.clear != b.clear) return false;
  if (a.clear) return a.color == b.color;
  // The quad names its texture only by handle; the version tells when the content behind that
  // handle has changed.
  return a.version == b.version && std::memcmp(&a.quad, &b.quad, sizeof(hgeQuad)) == 0;
}

void SceneList::Draw(BackBuffer& back, TextureStore& textures, std::size_t until) {
  // Goes on from drawn_, so nothing is drawn twice: after a flush at 5 commands, End with 8 draws
  // the last 3.
  for (; drawn_ < until; ++drawn_) {
    const Command& command = current_[drawn_];
    if (command.clear) back.Clear(command.color);
    else back.DrawQuad(command.quad, textures.Find(command.quad.tex));
  }
}

void SceneList::Flush(BackBuffer& back, TextureStore& textures) { Draw(back, textures, current_.size()); }

bool SceneList::End(BackBuffer& back, TextureStore& textures) {
  // After a flush the back buffer has already been drawn over, so such a scene cannot count as a
  // repeat.
  bool repeat = lastShown_ && drawn_ == 0 && current_.size() == last_.size();
  for (std::size_t i = 0; repeat && i < current_.size(); ++i) repeat = Same(current_[i], last_[i]);
  if (!repeat) Flush(back, textures);
  // What a flush drew in the middle of the scene was drawn with the content of the versions
  // recorded, so the scene's commands still tell its picture.
  last_.swap(current_);
  // After the swap this holds the scene before; clearing it keeps its memory for the next one.
  current_.clear();
  drawn_ = 0;
  lastShown_ = true;
  return !repeat;
}

void SceneList::Forget() {
  current_.clear();
  drawn_ = 0;
  // last_ may keep its commands, since End does not compare with them while this is false.
  lastShown_ = false;
}
