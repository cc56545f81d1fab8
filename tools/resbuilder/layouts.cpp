/*
 * Checks the board layout texts, adds them to a resource set, and generates small boards in the
 * same format. BuildLayouts passes each source through CountLayoutTiles, whose exception stops the
 * run before the faulty bytes are added. FewTileLayouts reads no files and returns its boards to
 * the caller.
 */
#include "resbuilder/layouts.h"

#include <iterator>
#include <stdexcept>

namespace resbuilder {

int CountLayoutTiles(const Bytes& bytes, const std::string& origin) {
  int rows = 0, column = 0, tiles = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::uint8_t b = bytes[i];
    // Skipped wherever it stands, so CR LF and LF line ends count alike.
    if (b == '\r') continue;
    if (b == '\n') {
      if (column != kBoardColumns) {
        throw std::runtime_error(origin + ": line " + std::to_string(rows + 1) + " has " + std::to_string(column) +
                                 " cells, not 15");
      }
      ++rows;
      column = 0;
      continue;
    }
    if (b != '0' && b != '1') throw std::runtime_error(origin + ": a cell that is neither 0 nor 1");
    if (rows >= kBoardRows) throw std::runtime_error(origin + ": more than 8 lines");
    ++column;
    if (b == '1') ++tiles;
  }
  if (column != 0) throw std::runtime_error(origin + ": the last line has no line end");
  if (rows != kBoardRows) throw std::runtime_error(origin + ": " + std::to_string(rows) + " lines, not 8");
  // Tiles leave the board in pairs, so an odd number could not be cleared.
  if (tiles % 2 != 0) throw std::runtime_error(origin + ": an odd number of tiles (" + std::to_string(tiles) + ")");
  return tiles;
}

void BuildLayouts(const std::string& dir, ResourceSet& set, int pack) {
  for (int i = 1; i <= kLayoutCount; ++i) {
    std::string name = "Map" + std::to_string(i) + ".txt";
    std::string origin = dir + "/" + name;
    Bytes bytes = ReadWholeFile(origin);
    CountLayoutTiles(bytes, origin);
    set.Add(name, pack, std::move(bytes));
  }
}

std::vector<std::pair<std::string, Bytes>> FewTileLayouts() {
  // Away from the corner and from one another, so that the extra tiles are told apart at once.
  static constexpr Cell kOthers[] = {{7, 1}, {5, 4}, {3, 7}, {6, 10}, {2, 2}};
  std::vector<std::pair<std::string, Bytes>> layouts;
  for (int i = 1; i <= kLayoutCount; ++i) {
    char cells[kBoardRows][kBoardColumns];
    for (auto& row : cells)
      for (char& c : row) c = '0';
    for (const Cell& c : kFewTileCorner) cells[c.row][c.column] = '1';
    // Gives 1, 3 or 5, always odd, so that with the three corner tiles the total is an even 4, 6
    // or 8.
    const int others = 1 + 2 * (i % 3);
    for (int k = 0; k < others; ++k) {
      // The start shifts with i and wraps round. At most five steps are taken over five cells, so
      // none repeats: i = 1 takes entries 1, 2 and 3.
      const Cell& c = kOthers[(i + k) % std::size(kOthers)];
      cells[c.row][c.column] = '1';
    }
    Bytes bytes;
    for (const auto& row : cells) {
      bytes.insert(bytes.end(), row, row + kBoardColumns);
      bytes.push_back('\r');
      bytes.push_back('\n');
    }
    layouts.emplace_back("Map" + std::to_string(i) + ".txt", std::move(bytes));
  }
  return layouts;
}

}  // namespace resbuilder
