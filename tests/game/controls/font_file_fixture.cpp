/*
 * Builds a font file in memory, gives it and its page to the engine, then loads the font by name.
 */
#include "font_file_fixture.h"

#include <cstdint>
#include <string>

namespace {

void Put32(std::string& s, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

}  // namespace

TestFont::TestFont(ControlsEngine& engine) {
  const std::string page = "testpage.png";
  std::string s;
  Put32(s, kLineHeight);
  Put32(s, 1);
  Put32(s, static_cast<std::int32_t>(page.size()));
  s += page;
  Put32(s, 126 - 32 + 1);
  for (int code = 32; code <= 126; ++code) {
    // Sixteen cells a row, each 16 by 20: 'A' (65) has index 33, giving x 16, y 40.
    const int x = (code - 32) % 16 * 16, y = (code - 32) / 16 * 20;
    for (int v : {code, x, y, kGlyphWidth, kLineHeight, 0, 0, kGlyphWidth, 0, 0}) Put32(s, v);
  }
  engine.files[L"test.fnt"] = s;
  engine.pictures[L"testpage.png"] = {256, 128};
  font = std::make_unique<CBitmapFont>(L"test.fnt", false);
}
