// The stand-in engine of the helper classes' tests, with nothing behind it: it records the
// quads drawn, knows the sizes of made-up textures, serves files from memory and replays the
// input a test sets up. While a HelperFakeEngine lives, the helper classes take it in place of
// the real engine.
#pragma once

#include <string>
#include <vector>

#include "fake_engine.h"

class HelperFakeEngine : public FakeEngine {
 public:
  HelperFakeEngine() : FakeEngine(Behind::kNothing) {
    mouseX = mouseY = 0.0f;
    randomFraction = 0.5f;
    StandIn(kHelpers);
  }

  void AddFile(const std::wstring& name, const std::vector<unsigned char>& bytes) {
    files[name] = std::string(bytes.begin(), bytes.end());
  }
};
