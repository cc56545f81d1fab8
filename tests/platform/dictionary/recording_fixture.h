// Reading the built sound store's recordings back as samples, and a small pitch estimate to tell
// what a recording says about its tone.
#pragma once

#include <string>
#include <vector>

namespace recording_fixture {

struct Samples {
  std::vector<float> data;  // mono, -1..1
  int rate = 0;
};

// An Ogg Vorbis file decoded (its first channel); empty when it is not one.
Samples DecodeOgg(const std::string& file);

// The sound per 10 ms frame: its pitch in Hz (0 where the frame is not clearly voiced) and RMS.
struct Frame {
  double pitch = 0;
  double rms = 0;
};
std::vector<Frame> Analyse(const Samples& samples);

struct Shape {
  double voicedMs = 0;   // the time with a clear pitch
  double voicedRms = 0;  // the level over that time
  double riseSemitones = 0;  // from the lowest pitch before the end up to the end
  double fallSemitones = 0;  // from the highest pitch before the end down to the end (negative)
  double lengthMs = 0;
};
Shape ShapeOf(const Samples& samples);

}  // namespace recording_fixture
