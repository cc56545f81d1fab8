// Reading the sixteen board layouts through the engine's loader, with the message box of an
// odd layout going to a recording hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/link_game.h"
#include "test_engine_fixture.h"
#include "win32/message_box_hook.h"
#include "win32/windows.h"

namespace {

// Runs the layout loader on files held in a test engine's map and compares the cells, tile counts,
// engine calls and message boxes that result. The fixture first fills all sixteen files with one
// even pattern, so a test replaces or erases just the file it is about and then calls LoadMaps.
// The hook stores each message box as a record and answers OK, so an odd layout does not wait for
// a user. A table of byte strings covers the cell rules; the single tests after it cover order,
// odd counts and absent files.
struct Box {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
};

// 8 rows of 15 cell characters, each row followed by the line end.
std::string Rows(const std::vector<std::string>& rows, const std::string& end) {
  std::string out;
  for (const std::string& row : rows) out += row + end;
  return out;
}

std::vector<std::string> Pattern() {
  return {"000000000000000", "011111111111110", "010000000000010", "010111111111010",
          "010111111111010", "010000000000010", "011111111111110", "000000000000000"};
}

// The flags of a pattern, row by row, as one string of '0' and '1'.
std::string Flags(const MapData& map) {
  std::string out;
  for (const auto& row : map.byCells) {
    // Any flag other than 0 or 1 becomes '?', which no expected string holds, so a stray value
    // fails the comparison.
    for (unsigned char flag : row) out.push_back(flag == 0 ? '0' : flag == 1 ? '1' : '?');
  }
  return out;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows) out += row;
  return out;
}

class BoardLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.serveFiles = true;
    game_.m_pHGE = &engine_;
    Win32SetMessageBoxHook([this](HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
      boxes_.push_back({owner, text, caption, type});
      return IDOK;
    });
    // The pattern has 13+2+11+11+2+13 = 52 tiles, an even count, so these files raise no box of
    // their own.
    for (int i = 1; i <= 16; ++i) SetFile(i, Rows(Pattern(), "\r\n"));
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    Win32SetMessageBoxHook(nullptr);
    EXPECT_EQ(engine_.loads.load(), engine_.frees.load()) << "every buffer goes back";
  }

  void SetFile(int n, const std::string& bytes) { engine_.files[L"Map" + std::to_wstring(n) + L".txt"] = bytes; }

  // Reads a single layout file (as Map1.txt, all others the pattern) and gives entry 0.
  MapData ReadOne(const std::string& bytes) {
    SetFile(1, bytes);
    EXPECT_TRUE(game_.LoadMaps());
    return game_.m_maps[0];
  }

  // Declared before the game, which keeps a pointer to it, and so destroyed after it.
  TestEngine engine_;
  CLinkGame game_{nullptr};
  std::vector<Box> boxes_;
};

struct LayoutCase {
  const char* name;
  std::string bytes;
  std::string flags;  // 120 characters
  int tiles;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

std::vector<LayoutCase> LayoutCases() {
  const std::string pattern = Joined(Pattern());
  const std::string zeros(120, '0');
  // The three mark bytes take the first three cells and push the pattern's last three, all '0',
  // out of the 120: 55 tiles, an odd count.
  std::string bomShifted = "111" + pattern.substr(0, 117);
  std::vector<std::string> withBlank = Pattern();
  withBlank.insert(withBlank.begin() + 3, "");
  std::vector<std::string> splitRows = Pattern();
  splitRows[2].insert(7, "\r\n");
  splitRows[5].insert(1, "\n\n\r");
  // The NUL is added as a string of length 1 because a literal would end there, and "0" stands
  // apart so that it is not read as part of the hex escape. 4+1+2+1+112 gives 120 bytes.
  std::string anyByte = std::string("1a \t") + std::string(1, '\0') + "\x80\xFF" "0" + std::string(112, '0');
  return {
      {"CrLfLines", Rows(Pattern(), "\r\n"), pattern, 52},
      {"LfLines", Rows(Pattern(), "\n"), pattern, 52},
      {"OneLineNoEnd", pattern, pattern, 52},
      {"BlankLinesAndBreaksInsideRows", Rows(withBlank, "\r\n") + "\r\n\r\n", pattern, 52},
      {"BreaksInsideRows", Rows(splitRows, "\n"), pattern, 52},
      {"Utf8MarkIsThreeTiles", "\xEF\xBB\xBF" + pattern, bomShifted, 0},
      {"TextAfterTheLastCellIgnored", pattern + "\r\n111 trailing text 111\r\n", pattern, 52},
      {"EveryByteButZeroIsATile", anyByte, std::string("1111111") + std::string(113, '0'), 7},
      {"AllZeros", zeros, zeros, 0},
      // A file that ends early: the cells it does not reach are empty.
      {"ShortFileLeavesCellsEmpty", pattern.substr(0, 40), pattern.substr(0, 40) + std::string(80, '0'), 14},
      {"EmptyFile", "", zeros, 0},
  };
}

class BoardLayoutCases : public BoardLayoutsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BoardLayoutCases, ReadsCells) {
  const LayoutCase& c = GetParam();
  const MapData map = ReadOne(c.bytes);
  EXPECT_EQ(Flags(map), c.flags);
  int count = 0;
  for (char f : c.flags) count += f == '1';
  EXPECT_EQ(map.nTileCount, count);
  // A tiles value of 0 means no separate count is given; the one taken from the flags has been
  // compared already.
  if (c.tiles != 0) {
    EXPECT_EQ(map.nTileCount, c.tiles);
  }
  EXPECT_EQ(boxes_.size(), count % 2 == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, BoardLayoutCases, ::testing::ValuesIn(LayoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(BoardLayoutsTest, ReadsAllSixteenInOrder) {
  for (int i = 1; i <= 16; ++i) {
    std::vector<std::string> rows(8, std::string(15, '0'));
    // Map1.txt has its pair in row 1, Map8.txt in row 0. Even numbers get two more tiles at the
    // end of row 7, so counts are 2 or 4 and never odd.
    rows[i % 8].replace(0, 2, "11");  // two tiles, placed by the file's number
    rows[7].replace(14, 1, i % 2 == 0 ? "1" : "0");
    rows[7].replace(13, 1, i % 2 == 0 ? "1" : "0");
    SetFile(i, Rows(rows, "\r\n"));
  }
  ASSERT_TRUE(game_.LoadMaps());
  std::vector<std::string> expected;
  for (int i = 1; i <= 16; ++i) {
    expected.push_back("Resource_Load Map" + std::to_string(i) + ".txt");
    expected.push_back("Resource_Free");
  }
  // The strict sequence shows that each buffer is freed before the next file is loaded.
  EXPECT_EQ(engine_.Calls(), expected);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(game_.m_maps[i].byCells[(i + 1) % 8][0], 1) << "entry " << i;
    EXPECT_EQ(game_.m_maps[i].nTileCount, (i + 1) % 2 == 0 ? 4 : 2) << "entry " << i;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(BoardLayoutsTest, OddLayoutIsReportedAndKept) {
  std::string odd = std::string(45, '1') + std::string(75, '0');
  SetFile(7, odd);
  ASSERT_TRUE(game_.LoadMaps());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].owner, nullptr);
  // The number in the text is the zero-based entry, so Map7.txt is reported as 6.
  EXPECT_EQ(boxes_[0].text, L"Error map data！6");
  EXPECT_EQ(boxes_[0].caption, L"Error");
  EXPECT_EQ(boxes_[0].type, MB_ICONERROR);
  EXPECT_EQ(game_.m_maps[6].nTileCount, 45);
  // The loading went on with the eighth file and the rest.
  EXPECT_EQ(engine_.CountCalls("Resource_Load"), 16);
  EXPECT_EQ(game_.m_maps[7].nTileCount, 52);
  EXPECT_EQ(game_.m_maps[15].nTileCount, 52);
}

TEST_F(BoardLayoutsTest, MissingLastFileFailsAfterFifteen) {
  engine_.files.erase(L"Map16.txt");
  // Marker values that the pattern cannot produce; finding them afterwards shows that the failed
  // load left entry 15 untouched.
  game_.m_maps[15].nTileCount = 33;
  game_.m_maps[15].byCells[4][4] = 7;
  EXPECT_FALSE(game_.LoadMaps());
  for (int i = 0; i < 15; ++i) EXPECT_EQ(game_.m_maps[i].nTileCount, 52) << "entry " << i;
  EXPECT_EQ(game_.m_maps[15].nTileCount, 33);
  EXPECT_EQ(game_.m_maps[15].byCells[4][4], 7);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(BoardLayoutsTest, MissingFirstFileFailsAtOnce) {
  engine_.files.erase(L"Map1.txt");
  EXPECT_FALSE(game_.LoadMaps());
  EXPECT_EQ(engine_.CountCalls("Resource_Load"), 1);
}

}  // namespace
