#include "engine/engine_testing.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <mutex>

#include "engine/engine_hooks.h"
#include "engine/program_folder.h"

namespace {

// Only the pointer is kept, so whoever sets a source keeps it alive for as long as it is set.
std::atomic<engine_testing::RandomSource*> g_random{nullptr};
std::atomic<float> g_fixedDelta{-1.0f};

std::mutex g_frameMutex;
std::vector<std::uint32_t> g_frame;
int g_frameWidth = 0;
int g_frameHeight = 0;
bool g_haveFrame = false;
int g_framesHandedOver = 0;

std::atomic<int (*)()> g_channelCounter{nullptr};
std::mutex g_liveMutex;
engine_testing::LiveCounts g_live;

}  // namespace

namespace engine_testing {

void SetRandomSource(RandomSource* source) { g_random.store(source); }

void SetFixedDelta(float seconds) { g_fixedDelta.store(seconds); }

bool ReadLastFrame(std::vector<std::uint32_t>& argb, int& width, int& height) {
  std::lock_guard<std::mutex> lock(g_frameMutex);
  if (!g_haveFrame) return false;
  argb = g_frame;
  width = g_frameWidth;
  height = g_frameHeight;
  return true;
}

int FramesHandedOver() {
  std::lock_guard<std::mutex> lock(g_frameMutex);
  return g_framesHandedOver;
}

bool WritePng(const std::vector<std::uint32_t>& argb, int width, int height, const std::string& path) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return false;
  }
  // The surface borrows the pixels instead of copying them, so argb has to outlive it. A row is
  // width * 4 bytes: 640 pixels give a pitch of 2560.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

LiveCounts Live() {
  // The counter runs before g_liveMutex is taken. It may therefore call SetChannels, or wait for a
  // thread that is changing these counts, without a deadlock. A negative result leaves the stored
  // count as it was.
  int (*counter)() = g_channelCounter.load();
  int channels = counter ? counter() : -1;
  std::lock_guard<std::mutex> lock(g_liveMutex);
  if (channels >= 0) g_live.channels = channels;
  return g_live;
}

void SetProgramFolder(const std::string& folder) { program_folder::SetOverride(folder); }

}  // namespace engine_testing

namespace engine_hooks {

engine_testing::RandomSource* RandomSource() { return g_random.load(); }
float FixedDelta() { return g_fixedDelta.load(); }

void StoreFrame(const std::vector<std::uint32_t>& argb, int width, int height) {
  std::lock_guard<std::mutex> lock(g_frameMutex);
  g_frame = argb;
  g_frameWidth = width;
  g_frameHeight = height;
  g_haveFrame = true;
  ++g_framesHandedOver;
}

void ClearFrame() {
  std::lock_guard<std::mutex> lock(g_frameMutex);
  g_frame.clear();
  g_frameWidth = g_frameHeight = 0;
  g_haveFrame = false;
  g_framesHandedOver = 0;
}

void ResetLive() {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  g_live = {};
}
void AddTextures(int delta) {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  g_live.textures += delta;
}
void AddEffects(int delta) {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  g_live.effects += delta;
}
void SetChannelCounter(int (*counter)()) { g_channelCounter.store(counter); }
void SetChannels(int count) {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  g_live.channels = count;
}
void AddBadFree() {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  ++g_live.badFrees;
}

}  // namespace engine_hooks
