#pragma once
// The sixteen board layouts "Map1.txt" .. "Map16.txt": eight lines of fifteen cells, the digit 0
// for an empty cell and 1 for a tile.

#include <string>
#include <utility>
#include <vector>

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

// Cells of the layouts of few tiles that the end-to-end tests play to the end.
struct Cell {
  int row, column;
};
// The corner that every few-tile layout fills: its tile at row 0, column 14 has both of its
// neighbours on the board, and paths stay inside the board, so it links with no tile but those
// two until one of them is gone.
inline constexpr Cell kFewTileCorner[3] = {{0, 14}, {0, 13}, {1, 14}};

// Sixteen layouts of 2 to 4 pairs under the names of the real ones, in the same format: the
// corner above and 1, 3 or 5 tiles away from it.
std::vector<std::pair<std::string, Bytes>> FewTileLayouts();

}  // namespace resbuilder
