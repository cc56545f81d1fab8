/*
 * Keeps textures in a map from handle to pixels, with one mutex around each access to the map or
 * the handle counter. Create checks the size and builds a blank texture, and Adopt gives it the
 * next handle. Whoever writes pixels through Find calls Touch, so that a reader comparing Version
 * notices the change.
 */
#include "engine/texture_store.h"

#include <algorithm>

namespace {
constexpr int kMaxSide = 16384;
}

std::uint32_t TextureStore::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
  Texture texture;
  texture.width = width;
  texture.height = height;
  texture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return Adopt(std::move(texture));
}

std::uint32_t TextureStore::Adopt(Texture texture) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The counter wraps to 0 after 0xFFFFFFFF and stays there, so no handle is given a second time.
  if (next_ == 0) return 0;  // every handle of 32 bits has been used
  std::uint32_t handle = next_++;
  textures_.emplace(handle, std::move(texture));
  return handle;
}

bool TextureStore::Free(std::uint32_t handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  return textures_.erase(handle) == 1;
}

Texture* TextureStore::Find(std::uint32_t handle) {
  if (handle == 0) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = textures_.find(handle);
  // Map elements keep their address when others are added; the lock covers the lookup, not later
  // use of the pointer.
  return it == textures_.end() ? nullptr : &it->second;
}

std::uint64_t TextureStore::Version(std::uint32_t handle) {
  if (handle == 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = textures_.find(handle);
  return it == textures_.end() ? 0 : it->second.version;
}

void TextureStore::Touch(std::uint32_t handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = textures_.find(handle);
  if (it != textures_.end()) ++it->second.version;
}

int TextureStore::LiveCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(textures_.size());
}

std::vector<std::uint32_t> TextureStore::LiveHandles() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::uint32_t> handles;
  for (const auto& [handle, texture] : textures_) handles.push_back(handle);
  // The map has no order of its own, so sorting makes the list repeatable.
  std::sort(handles.begin(), handles.end());
  return handles;
}

void TextureStore::FreeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The handle counter is kept, so old handles stay dead.
  textures_.clear();
}
