// The bitmap font's reader of .fnt files, CBitmapFont::CBitmapFont, then measuring and drawing
// with what it read: the input's own units as text, so that the codes of its records are drawn.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/hge_sprite.h"
#include "fuzz_scratch.h"
#include "game/fonts/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HGE* hge = fuzz::Engine();
  fuzz::WriteFile("font.fnt", data, size);
  CBitmapFont font(L"font.fnt", false);

  fuzz::Check(font.m_nPages >= 0 && font.m_nGlyphs >= 0, "negative counts kept");
  fuzz::Check(font.m_nGlyphs == 0 || font.m_pCodeMap != nullptr, "glyphs without a code map");
  if (font.m_pCodeMap != nullptr) {
    for (int code = 0; code < CBitmapFont::kCodeMapSize; ++code) {
      const int glyph = font.m_pCodeMap[code];
      fuzz::Check(glyph == 0 || (glyph > 0 && glyph < font.m_nGlyphs), "code map names no glyph");
    }
  }
  for (int i = 0; i < font.m_nGlyphs; ++i) fuzz::Check(font.m_pGlyphs[i] != nullptr, "glyph without sprite");

  // At most 64 units of the file, two lines of them, and the line breaks of every kind.
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size && text.size() < 64; i += 2) {
    const wchar_t unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    if (unit != 0) text.push_back(unit);
  }
  text += L"\r\nAg\n\n";
  for (bool multiline : {false, true}) {
    const float width = font.GetStringWidth(text.c_str(), multiline);
    // Advances are 32-bit integers: no text of a few dozen glyphs reaches infinity.
    fuzz::Check(std::isfinite(width) && width >= -1e12f && width <= 1e12f, "width out of reach");
    fuzz::Check(font.m_nGlyphs > 0 || width == 0.0f, "a font without glyphs measures more than 0");
  }
  font.SetColor(0xFF102030);
  if (hge->Gfx_BeginScene(0)) {
    for (int align : {HGETEXT_LEFT, HGETEXT_RIGHT, HGETEXT_CENTER, 3}) font.Render(80.0f, 10.0f, align, text.c_str());
    hge->Gfx_EndScene();
  }
  return 0;
}
