// The stand-in engine of the fonts' tests, with nothing behind it. While one lives, hgeCreate
// and the helper classes (sprites) take it in place of the real engine. It serves files from
// memory, knows page pictures by name, makes textures with real pixels, and records every quad
// drawn.
#pragma once

#include "fake_engine.h"

class FontTestEngine : public FakeEngine {
 public:
  FontTestEngine() : FakeEngine(Behind::kNothing) {
    mouseX = mouseY = 0.0f;
    StandIn(kHelpers | kEveryCreate);
  }
};
