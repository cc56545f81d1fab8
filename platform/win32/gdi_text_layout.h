// Line layout of DrawTextW: mnemonic prefixes, paragraphs and word wrapping. Internal to the
// GDI sources.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32/wingdi.h"

namespace gdi {

struct LaidLine {
  std::u32string text;
  int width = 0;       // pixels, trailing blanks not counted
  int underline = -1;  // index in `text` of the character that a '&' prefix marks, or -1
};

// Code points of UTF-16 text (unpaired surrogates become U+FFFD).
std::u32string CodePoints(const wchar_t* text, std::size_t count);

// Whether a line may break between `before` and `after`: after blanks, and around Chinese,
// Japanese and Korean characters except before closing and after opening punctuation.
bool CanBreakBetween(char32_t before, char32_t after);

// Splits text into the lines that DrawTextW draws with `format` (DT_SINGLELINE, DT_WORDBREAK,
// DT_NOPREFIX) in a rectangle `maxWidth` pixels wide; `advance` gives each character's width.
std::vector<LaidLine> LayoutText(const std::u32string& text, UINT format, int maxWidth,
                                 const std::function<int(char32_t)>& advance);

}  // namespace gdi
