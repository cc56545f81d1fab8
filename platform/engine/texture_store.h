// The engine's textures: 32-bit ARGB pixel arrays under 32-bit handles. Handles count up from 1
// and are never given twice, so a handle freed twice is told from a live one.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
  std::uint64_t version = 1;          // grows whenever the pixels may have been changed
};

class TextureStore {
 public:
  // 0 for a size that is not positive or too large.
  std::uint32_t Create(int width, int height);
  std::uint32_t Adopt(Texture texture);
  // False for 0, a handle never made or one already freed.
  bool Free(std::uint32_t handle);
  // Null for 0 or a handle that is not live. The pointer stays valid until the texture is freed.
  Texture* Find(std::uint32_t handle);
  // The content version of a live texture, from 1 on; 0 for 0 or a handle that is not live.
  std::uint64_t Version(std::uint32_t handle);
  // The texture's pixels are handed out for writing: its version grows.
  void Touch(std::uint32_t handle);
  int LiveCount();
  std::vector<std::uint32_t> LiveHandles();
  void FreeAll();

 private:
  std::mutex mutex_;
  std::uint32_t next_ = 1;
  std::unordered_map<std::uint32_t, Texture> textures_;
};
