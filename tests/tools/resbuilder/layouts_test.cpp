// The sixteen board layouts, and the builder's checks of a layout source.

#include <gtest/gtest.h>

#include <set>

#include "built_files_fixture.h"
#include "resbuilder/layouts.h"

using namespace resbuilder_test;

namespace {

// Cells as the game reads them: CR and LF skipped anywhere, '0' empty, any other byte a tile.
std::vector<int> ReadCells(const Bytes& b) {
  std::vector<int> cells;
  for (std::uint8_t c : b) {
    if (c == '\r' || c == '\n') continue;
    if (cells.size() == 120) break;
    cells.push_back(c == '0' ? 0 : 1);
  }
  return cells;
}

Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Rows(int rows, const std::string& row, const char* end = "\r\n") {
  std::string s;
  for (int i = 0; i < rows; ++i) s += row + end;
  return s;
}

}  // namespace

// At the window's fixed width the board starts 30 pixels left of the client area, so column 0
// shows less than half of its tile: no layout puts a tile there.
TEST(Layouts, SixteenDistinctLayoutsClearOfColumnZeroWithEvenTileCounts) {
  std::set<std::vector<int>> shapes;
  for (int i = 1; i <= 16; ++i) {
    std::string name = "Map" + std::to_string(i) + ".txt";
    Bytes bytes = ReadRaw(name);
    ASSERT_TRUE(bytes.size() < 3 || !(bytes[0] == 0xEF && bytes[1] == 0xBB)) << name << " starts with a byte-order mark";
    std::vector<int> cells = ReadCells(bytes);
    ASSERT_EQ(cells.size(), 120u) << name;
    int tiles = 0;
    for (int c : cells) tiles += c;
    EXPECT_EQ(tiles % 2, 0) << name;
    EXPECT_GE(tiles, 60) << name;
    EXPECT_LE(tiles, 112) << name;
    for (int row = 0; row < 8; ++row) EXPECT_EQ(cells[row * 15], 0) << name << ": a tile in column 0, row " << row;
    shapes.insert(cells);
    EXPECT_EQ(resbuilder::CountLayoutTiles(bytes, name), tiles) << name;
  }
  EXPECT_EQ(shapes.size(), 16u) << "two layouts are the same";
}

TEST(Layouts, SourceChecks) {
  const std::string full = std::string(15, '1');
  EXPECT_EQ(resbuilder::CountLayoutTiles(FromText(Rows(8, full)), "t"), 120);
  EXPECT_EQ(resbuilder::CountLayoutTiles(FromText(Rows(8, full, "\n")), "t"), 120);
  EXPECT_EQ(resbuilder::CountLayoutTiles(FromText(Rows(8, std::string(15, '0'))), "t"), 0);
  const struct {
    const char* what;
    std::string text;
  } bad[] = {
      {"odd tile count", Rows(7, full) + "110000000000000\r\n"},
      {"seven lines", Rows(7, full)},
      {"nine lines", Rows(9, full)},
      {"short row", Rows(7, full) + std::string(14, '1') + "\r\n"},
      {"long row", Rows(7, full) + std::string(16, '1') + "\r\n"},
      {"other cell byte", Rows(7, full) + "11111111111111x\r\n"},
      {"no last line end", Rows(7, full) + full},
      {"empty", ""},
  };
  for (const auto& c : bad) {
    EXPECT_THROW(resbuilder::CountLayoutTiles(FromText(c.text), "t"), std::runtime_error) << c.what;
  }
}

// The layouts that the end-to-end tests clear: 2 to 4 pairs, each with the walled-in corner that
// the tests start from, and none in column 0.
TEST(Layouts, FewTileLayoutsForTheEndToEndTests) {
  const auto layouts = resbuilder::FewTileLayouts();
  ASSERT_EQ(layouts.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const auto& [name, bytes] = layouts[i];
    EXPECT_EQ(name, "Map" + std::to_string(i + 1) + ".txt");
    const int tiles = resbuilder::CountLayoutTiles(bytes, name);
    EXPECT_GE(tiles, 4) << name;
    EXPECT_LE(tiles, 8) << name;
    std::vector<int> cells = ReadCells(bytes);
    for (const auto& c : resbuilder::kFewTileCorner) EXPECT_EQ(cells[c.row * 15 + c.column], 1) << name;
    for (int row = 0; row < 8; ++row) EXPECT_EQ(cells[row * 15], 0) << name;
  }
}
