// What tests may drive or read of the engine. The game's code never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine_testing {

// Stands in for the engine's random generator while set; null gives the engine's own back.
struct RandomSource {
  virtual ~RandomSource() = default;
  virtual void Seed(int seed) = 0;
  virtual int Int(int min, int max) = 0;
  virtual float Float(float min, float max) = 0;
};
void SetRandomSource(RandomSource* source);

// Timer_GetDelta gives this many seconds for every frame while it is 0 or more; a negative
// value gives the real clock back.
void SetFixedDelta(float seconds);

// The last finished frame (Gfx_EndScene), as 0xAARRGGBB pixels row by row. False until the
// engine object has finished one; a new engine object starts without one.
bool ReadLastFrame(std::vector<std::uint32_t>& argb, int& width, int& height);
// Frames drawn and handed over since the engine object was made; a scene that repeats the last
// one is not drawn again and does not count.
int FramesHandedOver();
bool WritePng(const std::vector<std::uint32_t>& argb, int width, int height, const std::string& path);

// Live engine objects, and the mistakes seen so far (a handle freed twice or never made).
// Textures and effects count from when they are made until the caller frees them, so what was
// never freed still counts after System_Shutdown (which logs it and gives the memory back);
// channels are those playing or paused, or at shutdown those that still were. A new engine
// object starts the counts afresh.
struct LiveCounts {
  int textures = 0;
  int effects = 0;
  int channels = 0;
  int badFrees = 0;
};
LiveCounts Live();

// The folder that stands for the program's folder (packs, files on disk, ini and log file) while
// it is not empty; an empty text gives the program file's folder back.
void SetProgramFolder(const std::string& folder);

}  // namespace engine_testing
