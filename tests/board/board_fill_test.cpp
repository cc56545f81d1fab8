// The board fill on the engine's random operations, driven by a recording random source.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_testing.h"
#include "engine/hge.h"
#include "game/link_game.h"

namespace {

// One call that reached the random source: a seed, or a draw with its bounds and result.
struct RandomCall {
  bool seed;
  int min;
  int max;
  int result;
};

// Records every call. Draws take the scripted values first, then a fixed-seed generator within
// the bounds; a scripted value outside the bounds fails the test.
class RecordingRandom : public engine_testing::RandomSource {
 public:
  std::vector<RandomCall> calls;
  std::deque<int> script;

  void Seed(int seed) override { calls.push_back({true, seed, seed, 0}); }
  int Int(int min, int max) override {
    int value;
    if (!script.empty()) {
      value = script.front();
      script.pop_front();
      EXPECT_TRUE(value >= min && value <= max) << value << " outside " << min << ".." << max;
    } else {
      value = std::uniform_int_distribution<int>(min, max)(rng_);
    }
    calls.push_back({false, min, max, value});
    return value;
  }
  float Float(float min, float) override { return min; }

 private:
  std::mt19937 rng_{12345};
};

// A layout drawn as 8 rows of 15 characters, '1' for a tile cell.
MapData Layout(const std::vector<std::string>& rows) {
  MapData map{};
  for (int r = 0; r < 8 && r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < 15 && c < static_cast<int>(rows[r].size()); ++c) {
      map.byCells[r][c] = rows[r][c] == '1' ? 1 : 0;
      map.nTileCount += map.byCells[r][c];
    }
  }
  return map;
}

MapData FullLayout() { return Layout(std::vector<std::string>(8, std::string(15, '1'))); }

class BoardFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hge_ = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge_, nullptr);
    game_.m_pHGE = hge_;
    engine_testing::SetRandomSource(&random_);
    SetWords(30);
    // Whatever the board held before must not show through.
    for (int i = 0; i < 120; ++i) {
      game_.m_nBoard[i] = 77;
      game_.m_nBoardWord[i] = 77;
    }
  }
  void TearDown() override {
    engine_testing::SetRandomSource(nullptr);
    if (hge_ != nullptr) hge_->Release();
  }

  void SetWords(int n) { game_.m_vecWords.assign(static_cast<std::size_t>(n), WordEntry{}); }

  // Every layout slot holds the same layout, so whichever is drawn is known.
  void UseLayout(const MapData& map) {
    for (MapData& m : game_.m_maps) m = map;
  }

  HGE* hge_ = nullptr;
  RecordingRandom random_;
  CLinkGame game_{nullptr};
};

// The calls of one fill, in order, and what it did with them.
TEST_F(BoardFillTest, RandomCallsInOrder) {
  // Layout 5 with four tiles in cells 0, 1, 2 and 16, the others left empty.
  game_.m_maps[5] = Layout({"111", ".1"});
  game_.m_nMaxColor = 5;
  SetWords(20);
  random_.script = {
      5,           // the layout
      2,           // the window: words 2 to 12
      4, 7,        // pair 0: colour 4, word 7
      1, 12,       // pair 1: colour 1, word 12
      3,           // cell 0 takes slot 3 (pair 1)
      3, 0,        // cell 1: slot 3 is taken, slot 0 (pair 0)
      0, 3, 1,     // cell 2: slots 0 and 3 taken, slot 1 (pair 0)
      2,           // cell 16: slot 2 (pair 1)
  };
  game_.FillBoard();

  const std::vector<std::pair<int, int>> bounds = {{0, 15}, {0, 9},  {0, 5}, {2, 12}, {0, 5}, {2, 12}, {0, 3},
                                                   {0, 3},  {0, 3},  {0, 3}, {0, 3},  {0, 3}, {0, 3}};
  ASSERT_EQ(random_.calls.size(), bounds.size() + 1);
  EXPECT_TRUE(random_.calls[0].seed);
  EXPECT_EQ(random_.calls[0].min, 0);
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const RandomCall& call = random_.calls[i + 1];
    EXPECT_FALSE(call.seed) << "call " << i + 1;
    EXPECT_EQ(std::make_pair(call.min, call.max), bounds[i]) << "call " << i + 1;
  }
  EXPECT_TRUE(random_.script.empty());

  EXPECT_EQ(game_.m_nMapIndex, 5);
  EXPECT_EQ(game_.m_nRemaining, 4);
  const std::map<int, std::pair<int, int>> expected = {{0, {1, 12}}, {1, {4, 7}}, {2, {4, 7}}, {16, {1, 12}}};
  for (int cell = 0; cell < 120; ++cell) {
    auto it = expected.find(cell);
    if (it == expected.end()) {
      EXPECT_EQ(game_.m_nBoard[cell], -1) << "cell " << cell;
    } else {
      EXPECT_EQ(game_.m_nBoard[cell], it->second.first) << "cell " << cell;
      EXPECT_EQ(game_.m_nBoardWord[cell], it->second.second) << "cell " << cell;
    }
  }
}

// Checks what every fill must give on the layout, with colours up to topColour and words from
// firstWord to lastWord.
void ExpectSoundBoard(const CLinkGame& game, const MapData& map, int topColour, int firstWord, int lastWord) {
  std::map<std::pair<int, int>, int> combinations;
  int tiles = 0;
  for (int cell = 0; cell < 120; ++cell) {
    const int colour = game.m_nBoard[cell];
    if (map.byCells[cell / 15][cell % 15] == 0) {
      EXPECT_EQ(colour, -1) << "cell " << cell;
      continue;
    }
    ASSERT_GE(colour, 0) << "cell " << cell;
    EXPECT_LE(colour, topColour) << "cell " << cell;
    EXPECT_GE(game.m_nBoardWord[cell], firstWord) << "cell " << cell;
    EXPECT_LE(game.m_nBoardWord[cell], lastWord) << "cell " << cell;
    ++combinations[{colour, game.m_nBoardWord[cell]}];
    ++tiles;
  }
  EXPECT_EQ(tiles, map.nTileCount);
  EXPECT_EQ(game.m_nRemaining, tiles);
  // Even per combination means even per colour and per word as well.
  for (const auto& [combination, n] : combinations) {
    EXPECT_EQ(n % 2, 0) << "colour " << combination.first << " word " << combination.second;
  }
}

TEST_F(BoardFillTest, ColoursByLevelAndEvenCombinations) {
  const std::vector<MapData> layouts = {
      FullLayout(),
      Layout({"", "", "", "......11"}),
      Layout({"111111111111111", "1.............1", "1.111.....111.1", "1.1.1111111.1.1", "1.1.1111111.1.1",
              "1.111.....111.1", "1.............1", "111111111111111"}),
  };
  for (const int topColour : {1, 5, 9}) {
    for (const MapData& map : layouts) {
      SCOPED_TRACE(testing::Message() << "colours 0.." << topColour << ", " << map.nTileCount << " tiles");
      UseLayout(map);
      game_.m_nMaxColor = topColour;
      random_.calls.clear();
      game_.FillBoard();
      ASSERT_GE(random_.calls.size(), 3u);
      const int start = random_.calls[2].result;
      EXPECT_EQ(random_.calls[2].max, 30 - 11);
      // One colour and one word per pair, in that order, each within its bounds.
      const int pairs = map.nTileCount / 2;
      ASSERT_GE(random_.calls.size(), static_cast<std::size_t>(3 + 2 * pairs));
      for (int i = 0; i < pairs; ++i) {
        const RandomCall& colour = random_.calls[3 + 2 * i];
        const RandomCall& word = random_.calls[4 + 2 * i];
        EXPECT_EQ(std::make_pair(colour.min, colour.max), std::make_pair(0, topColour)) << "pair " << i;
        EXPECT_EQ(std::make_pair(word.min, word.max), std::make_pair(start, start + 10)) << "pair " << i;
      }
      ExpectSoundBoard(game_, map, topColour, start, start + 10);
    }
  }
}

TEST_F(BoardFillTest, ElevenWordsFillFromTheWholeList) {
  SetWords(11);
  UseLayout(FullLayout());
  game_.m_nMaxColor = 9;
  game_.FillBoard();
  EXPECT_EQ(random_.calls[2].min, 0);
  EXPECT_EQ(random_.calls[2].max, 0);
  ExpectSoundBoard(game_, FullLayout(), 9, 0, 10);
}

// A list shorter than the window of eleven: the window shrinks to the list.
TEST_F(BoardFillTest, ShortListDrawsOnlyItsOwnWords) {
  SetWords(4);
  UseLayout(FullLayout());
  game_.m_nMaxColor = 9;
  game_.FillBoard();
  EXPECT_EQ(random_.calls[2].max, 0);
  ExpectSoundBoard(game_, FullLayout(), 9, 0, 3);
}

// An empty list has no words to give: the board stays empty rather than point past the list.
TEST_F(BoardFillTest, EmptyListGivesEmptyBoard) {
  SetWords(0);
  UseLayout(FullLayout());
  game_.m_nMaxColor = 9;
  game_.FillBoard();
  for (int cell = 0; cell < 120; ++cell) EXPECT_EQ(game_.m_nBoard[cell], -1) << "cell " << cell;
  EXPECT_EQ(game_.m_nRemaining, 0);
  EXPECT_GE(game_.m_nMapIndex, 0);
}

// An odd layout: its pairs fill all tile cells but one, which stays empty; the fill ends.
TEST_F(BoardFillTest, OddLayoutLeavesOneCellEmpty) {
  const MapData odd = Layout({"11111", "", "", "", "", "", "", "11"});
  ASSERT_EQ(odd.nTileCount, 7);
  UseLayout(odd);
  game_.m_nMaxColor = 5;
  game_.FillBoard();
  MapData placed{};
  int emptyTileCells = 0;
  for (int cell = 0; cell < 120; ++cell) {
    const bool flagged = odd.byCells[cell / 15][cell % 15] != 0;
    if (flagged && game_.m_nBoard[cell] == -1) ++emptyTileCells;
    if (game_.m_nBoard[cell] >= 0) {
      placed.byCells[cell / 15][cell % 15] = 1;
      ++placed.nTileCount;
    }
  }
  EXPECT_EQ(emptyTileCells, 1);
  EXPECT_EQ(placed.nTileCount, 6);
  ExpectSoundBoard(game_, placed, 5, random_.calls[2].result, random_.calls[2].result + 10);
}

// The start value of m_nMaxColor is 10, one beyond the ten tile faces.
TEST_F(BoardFillTest, ColoursStayWithinTheTenFaces) {
  UseLayout(Layout({"11"}));
  ASSERT_EQ(game_.m_nMaxColor, 10);
  game_.FillBoard();
  ASSERT_GE(random_.calls.size(), 4u);
  EXPECT_EQ(random_.calls[3].max, 9);
}

}  // namespace
