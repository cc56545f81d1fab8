// A bitmap font made in the test: every printable ASCII character a 10-pixel-wide glyph with no
// offsets, lines 20 high, on one page that the stand-in engine makes up.
#pragma once

#include <memory>

#include "controls_engine.h"
#include "game/fonts/bitmap_font.h"

struct TestFont {
  static constexpr int kGlyphWidth = 10;
  static constexpr int kLineHeight = 20;
  explicit TestFont(ControlsEngine& engine);
  std::unique_ptr<CBitmapFont> font;
};
