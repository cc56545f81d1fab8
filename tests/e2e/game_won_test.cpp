// A whole game won on screen: in a copy of the program folder whose layouts hold a few tiles, a
// board is dealt, a pair that cannot match is tried first and stays, then pairs are tried by
// clicking until the board is empty; the won picture shows, and Back leads to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "few_tile_stage_fixture.h"
#include "game_screens.h"
#include "screen_test_fixture.h"

namespace {

using namespace std::chrono_literals;

class GameWonTest : public ScreenTest {
 protected:
  std::string Folder() override {
    std::string why;
    std::string folder = StageFewTileFolder(&why);
    if (folder.empty()) [&] { FAIL() << why; }();
    return folder;
  }

  void ClickTile(Cell c) { session_.Click(TileLeft(c.column) + 30, TileTop(c.row) + 30); }
};

bool Present(const Screenshot& s, Cell c) { return TileColour(s, c) >= 0; }

// After a tile was added to a selection of one: the pair either went, or it stayed and the tile
// clicked last is the only one framed.
bool PairGone(const Screenshot& s, Cell a, Cell b) { return !Present(s, a) && !Present(s, b); }
bool PairStayed(const Screenshot& s, Cell first, Cell last) {
  return Present(s, first) && Present(s, last) && TileFramed(s, last) && !TileFramed(s, first);
}

std::pair<Cell, Cell> Key(Cell a, Cell b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

TEST_F(GameWonTest, AFewTileBoardIsClearedPairByPairAndTheWonPictureShows) {
  Expect("the main menu", MainMenuShown);
  AwaitEnterPhase();
  ClickItem(session_, kPinYin);
  Expect("the level menu", LevelMenuShown);
  AwaitEnterPhase();
  ClickItem(session_, kEasy);
  Expect("the level menu gone", NoMenuShown);
  session_.Click(kStartX, kToolbarY);

  const Cell corner{resbuilder::kFewTileCorner[0].row, resbuilder::kFewTileCorner[0].column};
  Screenshot board = Expect("a board of a few tiles round the corner", [&](const Screenshot& s) {
    for (const auto& c : resbuilder::kFewTileCorner)
      if (!Present(s, {c.row, c.column})) return false;
    return true;
  });
  std::vector<Tile> tiles = BoardTiles(board);
  ASSERT_GE(tiles.size(), 4u);
  ASSERT_LE(tiles.size(), 8u);
  ASSERT_EQ(tiles.size() % 2, 0u);

  // First a pair that cannot match: the corner tile, walled in by its two neighbours, and the
  // tile farthest from it. Both stay, and the selection moves on to the second.
  const Cell far = std::max_element(tiles.begin(), tiles.end(), [&](const Tile& a, const Tile& b) {
                     auto distance = [&](Cell c) { return std::abs(c.row - corner.row) + std::abs(c.column - corner.column); };
                     return distance(a.cell) < distance(b.cell);
                   })->cell;
  ClickTile(corner);
  Expect("the corner tile framed", [&](const Screenshot& s) { return TileFramed(s, corner); });
  ClickTile(far);
  Expect("the wrong pair kept, the second tile framed", [&](const Screenshot& s) { return PairStayed(s, corner, far); });
  // Still there a few frames later: a match would have hidden both at the next frame.
  std::this_thread::sleep_for(300ms);
  board = session_.Shot();
  EXPECT_TRUE(PairStayed(board, corner, far)) << "the wrong pair went";
  EXPECT_EQ(BoardTiles(board).size(), tiles.size());

  // Then every pair by trying: the selected tile with each tile of its colour that it has not
  // been tried with since the last match. A failed try leaves the tile clicked last selected; a
  // match empties both cells and may deal the rest anew, so the board is read again.
  std::optional<Cell> selected = far;
  std::set<std::pair<Cell, Cell>> tried;
  int matches = 0;
  for (int clicks = 0; clicks < 60 && !tiles.empty(); ++clicks) {
    tiles = BoardTiles(session_.Shot());
    if (tiles.empty()) break;
    if (!selected) {
      ClickTile(tiles.front().cell);
      Expect("a tile framed", [&](const Screenshot& s) { return TileFramed(s, tiles.front().cell); });
      selected = tiles.front().cell;
      continue;
    }
    const auto colour_of = [&](Cell c) {
      for (const Tile& t : tiles)
        if (t.cell == c) return t.colour;
      return -1;
    };
    const auto untried = [&](Cell from) -> std::optional<Cell> {
      for (const Tile& t : tiles)
        if (!(t.cell == from) && t.colour == colour_of(from) && !tried.count(Key(from, t.cell))) return t.cell;
      return std::nullopt;
    };
    if (std::optional<Cell> next = untried(*selected)) {
      const Cell s = *selected, x = *next;
      ClickTile(x);
      const Screenshot after = Expect("the pair gone or kept", [&](const Screenshot& shot) {
        return PairGone(shot, s, x) || PairStayed(shot, s, x);
      });
      if (PairGone(after, s, x)) {
        EXPECT_EQ(BoardTiles(after).size() + 2, tiles.size()) << "a match takes exactly its two tiles";
        ++matches;
        tried.clear();
        selected.reset();
      } else if (PairStayed(after, s, x)) {
        tried.insert(Key(s, x));
        selected = x;
      } else {
        break;
      }
      continue;
    }
    // Nothing left to try with the selected tile: the selection moves to one that has, by a
    // click that cannot match (another colour, or a pair already tried).
    const auto mover = std::find_if(tiles.begin(), tiles.end(),
                                    [&](const Tile& t) { return !(t.cell == *selected) && untried(t.cell); });
    ASSERT_NE(mover, tiles.end()) << "no pair left to try, with " << tiles.size() << " tiles on the board";
    const Cell s = *selected, y = mover->cell;
    ClickTile(y);
    Expect("the selection moved", [&](const Screenshot& shot) { return PairStayed(shot, s, y); });
    tried.insert(Key(s, y));
    selected = y;
  }
  ASSERT_TRUE(tiles.empty()) << "tiles left after 60 clicks";
  EXPECT_GE(matches, 2);

  Expect("the won picture", WonPictureShown);
  session_.Click(kBackX, kToolbarY);
  const Screenshot menu = Expect("the main menu after Back", MainMenuShown);
  EXPECT_FALSE(WonPictureShown(menu));
}

}  // namespace
