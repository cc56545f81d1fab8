#pragma once
// Bitmap fonts in the game's .fnt format, rendered from installed fonts with FreeType: white
// glyphs with coverage as alpha on one page picture, optionally with a dark rim that keeps them
// readable on light and dark backgrounds alike (the game tints only the white: the sprite
// colour multiplies the page).
//
// .fnt layout (little-endian): the 16-bit tag 110, four unused int32, int32 line height,
// int32 page count, per page an int32 name length and the name's bytes, int32 glyph count, then
// 40-byte glyph records of ten int32: code, x, y, width, height, offset x, offset y, advance,
// page, reserved.

#include <memory>
#include <string>
#include <vector>

#include "resbuilder/canvas.h"
#include "resbuilder/resource_set.h"

namespace resbuilder {

struct FontRequest {
  std::string fnt_name;   // "english.fnt"
  std::string page_name;  // "english.png"
  std::string family;     // fontconfig family, e.g. "DejaVu Sans"
  bool bold;
  int line_height;        // wanted line height in pixels
  int outline = 0;        // width of a dark rim round every glyph, 0 for none
};

struct BuiltFont {
  Bytes fnt;
  std::unique_ptr<Canvas> page;
};

// Path of the installed font file that fontconfig picks for the family; throws when none.
std::string FindFontFile(const std::string& family, bool bold);

// Renders printable ASCII (32 to 126; the space is glyph record 0, so that a character without a
// record shows as a space).
BuiltFont BuildBitmapFont(const FontRequest& request);

}  // namespace resbuilder
