#pragma once
// Whether a text fits on a board tile. The tile centres the text's box on its 60-pixel picture
// (the box that the glyph font measures: every character below U+2000 half the font size wide,
// every other one the size, one size per line); the text's ink must keep a margin of 2 pixels
// inside the face (the rounded square 2.5 pixels in from the picture's edges) and stay clear of
// the colour mark in the face's lower right corner. tools/wordlists/tile_fit.js, which chooses
// the texts, holds the same rule.

#include <string>
#include <vector>

namespace resbuilder {

inline constexpr int kTileFace = 60;            // the tile picture, pixels
inline constexpr double kFaceInset = 2.5;       // the face's edge inside the picture
inline constexpr double kTextMargin = 2.0;      // the text's least distance from the face's edge
inline constexpr double kMarkCentre = kTileFace - kFaceInset - 9;  // x and y of the mark's centre
inline constexpr double kMarkRadius = 5.2;      // the mark is drawn inside this circle
inline constexpr std::size_t kLatinLinesMax = 3;
inline constexpr std::size_t kHanLinesMax = 2;
inline constexpr std::size_t kHanPerLineMax = 3;

// Empty when the text (lines ended by line feeds) fits at a font of `size` pixels, else why
// not: more than 3 lines (2 of at most 3 characters for Chinese), a line that reaches past the
// face's margin or into the mark. A line's ink is taken as the glyph font draws it: up to 1
// pixel right of its box and, for Chinese characters, 1 pixel left of it; from 1 pixel above
// its cell down to 1 pixel below it for Chinese characters and Latin letters with descenders,
// to 0.9 of the size for other Latin text.
std::string TileTextMisfit(const std::wstring& text, int size);

// The bitmaps of drawn glyphs, in tile coordinates.
struct InkBox {
  float x0, y0, x1, y1;
};

// Empty when every bitmap lies inside the face's margin and clear of the mark, else why not.
std::string InkMisfit(const std::vector<InkBox>& ink);

}  // namespace resbuilder
