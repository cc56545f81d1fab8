#pragma once
// The sixteen board layouts "Map1.txt" .. "Map16.txt": eight lines of fifteen cells, the digit 0
// for an empty cell and 1 for a tile.

#include <string>

#include "resbuilder/resource_set.h"

namespace resbuilder {

inline constexpr int kLayoutCount = 16;
inline constexpr int kBoardRows = 8;
inline constexpr int kBoardColumns = 15;

// The number of tiles of a layout source; throws unless it holds exactly 8 lines of 15 cells of
// 0 or 1 (CR LF or LF line ends) with an even number of tiles.
int CountLayoutTiles(const Bytes& bytes, const std::string& origin);

// Checks the sixteen sources of `dir` and adds them unchanged to `set`.
void BuildLayouts(const std::string& dir, ResourceSet& set, int pack);

}  // namespace resbuilder
