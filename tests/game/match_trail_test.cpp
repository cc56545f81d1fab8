// The match test, the hint and the link trail on small boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "board/link_finder.h"
#include "engine/hge_gui.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "course_engine_fixture.h"

namespace {

class MatchTest : public CourseTest {
 protected:
  // Makes the tiles of the drawn board with the given sides and its link finder, as a start
  // does, without reshuffling.
  void Play(const std::vector<std::string>& rows, const std::map<char, CellSpec>& legend,
            std::deque<int> sides = {}) {
    DrawBoard(rows, legend);
    random.script = std::move(sides);
    game.CreateTiles();
    random.script.clear();
    delete game.m_pLinkFinder;
    game.m_pLinkFinder = new CLinkFinder(game.m_nBoard);
    game.m_pLinkFinder->ComputeLinks();
    game.m_nGameState = GAME_PLAYING;
  }
  void Select(int col1, int row1, int col2, int row2) {
    game.m_nSel1 = ID_TILE_BASE + Cell(col1, row1);
    game.m_nSel2 = ID_TILE_BASE + Cell(col2, row2);
  }
  std::vector<std::pair<float, float>> Trail() {
    std::vector<std::pair<float, float>> out;
    for (const TrailPoint& p : game.m_lstTrail) {
      EXPECT_EQ(p.fAge, 0.0f);
      EXPECT_EQ(p.fLife, 0.1f);
      out.push_back({p.fX, p.fY});
    }
    return out;
  }
};

// Centre of a cell for the board origin (-30, 0).
std::pair<float, float> Centre(int col, int row) { return {-30.0f + 60 * col + 26, 60.0f * row + 30}; }

TEST_F(MatchTest, TruePairIsRemovedAndGivesTimeBack) {
  // Two pairs so that the board is not empty afterwards; a and b lie side by side.
  Play({"aa", "", "bb"}, {{'a', {0, 1}}, {'b', {0, 2}}});
  game.m_fElapsed = 10.0f;
  game.m_bTimeWarned = true;
  CElemButton* left = Tile(0, 0);
  CElemButton* right = Tile(1, 0);
  Select(0, 0, 1, 0);
  game.TryMatch();
  EXPECT_EQ(game.m_nBoard[Cell(0, 0)], -1);
  EXPECT_EQ(game.m_nBoard[Cell(1, 0)], -1);
  EXPECT_TRUE(left->m_bHide && right->m_bHide);
  EXPECT_FALSE(left->bEnabled || right->bEnabled);
  EXPECT_EQ(game.m_nRemaining, 2);
  EXPECT_FLOAT_EQ(game.m_fElapsed, 9.0f);  // two points, 0.5 s each
  EXPECT_FALSE(game.m_bTimeWarned);
  EXPECT_EQ(engine.played, std::vector<HEFFECT>{game.m_sndLink});
  EXPECT_EQ(game.m_nSel1, -1);
  EXPECT_EQ(game.m_nSel2, -1);
  // The new finder belongs to the board without the pair.
  ASSERT_NE(game.m_pLinkFinder, nullptr);
  EXPECT_EQ(game.m_pLinkFinder->m_nBoard[Cell(0, 0)], -1);
  // The tiles stay in the GUI, hidden at their next update, until the next removal.
  left->Update(0.05f);
  EXPECT_FALSE(left->bVisible);
  EXPECT_EQ(Tile(0, 0), left);
  // Trail: the path's first point (the larger cell), then its last.
  EXPECT_EQ(Trail(), (std::vector<std::pair<float, float>>{Centre(1, 0), Centre(0, 0)}));
}

TEST_F(MatchTest, TimeGivenBackNeverGoesBelowZero) {
  // From (2,1) to (0,0) the corner (0,1) is b's, (2,0) is free: one turn, three points.
  struct Case {
    std::vector<std::string> rows;
    float elapsed, expected;
  };
  const Case cases[] = {{{"a..", "b.a", "b"}, 10.0f, 8.5f},      // one turn: 3 points
                        {{"aba", "...", "bb"}, 0.4f, 0.0f}};  // around b: 4 points
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    Play(c.rows, {{'a', {0, 1}}, {'b', {1, 2}}});
    game.m_fElapsed = c.elapsed;
    Select(0, 0, 2, c.rows[0] == "aba" ? 0 : 1);
    game.TryMatch();
    EXPECT_FLOAT_EQ(game.m_fElapsed, c.expected);
    EXPECT_EQ(game.m_nBoard[Cell(0, 0)], -1);
    game.RemoveTiles();
    game.m_lstTrail.clear();
  }
}

TEST_F(MatchTest, WrongPairsOnlyShiftTheSelection) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::deque<int> sides;
    int col1, row1, col2, row2;
  };
  // Legend: a and A are word 1 in colours 0 and 1; b is word 2 in colour 0.
  const Case cases[] = {
      {"other colour", {"aA", "aA"}, {}, 0, 0, 1, 0},
      {"other word", {"ab", "ab"}, {}, 0, 0, 1, 0},
      // Four tiles of a in a row: (3,0)+(2,0) and (1,0)+(0,0) are the twos; both draw side 0,
      // so (3,0) and (1,0) both show the key.
      {"same side", {"aaaa"}, {0, 0}, 3, 0, 1, 0},
      // Walled in: a at (0,0) and (0,2) with b all around, no path with two turns or fewer.
      {"no path", {"ab", "bb", "ab", "bb"}, {}, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.rows, {{'a', {0, 1}}, {'A', {1, 1}}, {'b', {0, 2}}}, c.sides);
    int board[120];
    std::copy(std::begin(game.m_nBoard), std::end(game.m_nBoard), board);
    const int remaining = game.m_nRemaining;
    CLinkFinder* finder = game.m_pLinkFinder;
    game.m_fElapsed = 5.0f;
    Select(c.col1, c.row1, c.col2, c.row2);
    const int second = game.m_nSel2;
    game.TryMatch();
    EXPECT_EQ(game.m_nSel1, second);
    EXPECT_EQ(game.m_nSel2, -1);
    EXPECT_TRUE(std::equal(std::begin(board), std::end(board), std::begin(game.m_nBoard)));
    EXPECT_EQ(game.m_nRemaining, remaining);
    EXPECT_EQ(game.m_pLinkFinder, finder);
    EXPECT_EQ(game.m_fElapsed, 5.0f);
    EXPECT_TRUE(engine.played.empty());
    EXPECT_TRUE(game.m_lstTrail.empty());
    EXPECT_FALSE(Tile(c.col1, c.row1)->m_bHide);
    game.RemoveTiles();
  }
}

TEST_F(MatchTest, HintSelectsTheFirstTruePairOfTheList) {
  // Colour 0 comes first in the list, but its linkable pairs are of different words or
  // blocked; the first true pair is colour 1's. c: colour 0, word 3; d: colour 0, word 4.
  Play({"cd......e.....e", "dc"}, {{'c', {0, 3}}, {'d', {0, 4}}, {'e', {1, 5}}});
  game.m_nSel1 = ID_TILE_BASE + Cell(0, 0);  // a selection that the hint replaces
  game.SelectHint();
  EXPECT_EQ(game.m_nSel1, ID_TILE_BASE + Cell(14, 0));
  EXPECT_EQ(game.m_nSel2, ID_TILE_BASE + Cell(8, 0));
  EXPECT_TRUE(Tile(14, 0)->m_bSelected && Tile(8, 0)->m_bSelected);
  EXPECT_TRUE(engine.played.empty());
  EXPECT_EQ(game.m_nBoard[Cell(14, 0)], 1);

  // The next release, wherever, matches the hinted pair.
  game.TryMatch();
  EXPECT_EQ(game.m_nBoard[Cell(14, 0)], -1);
  EXPECT_EQ(game.m_nBoard[Cell(8, 0)], -1);
}

TEST_F(MatchTest, HintWithoutTruePairChangesNothing) {
  Play({"aaaa"}, {{'a', {0, 1}}}, {0, 0});
  // Only (3,0)-(2,0) and (1,0)-(0,0) are true pairs; take them away from the GUI.
  game.m_pGUI->DelCtrl(ID_TILE_BASE + 2);
  game.m_pGUI->DelCtrl(ID_TILE_BASE + 0);
  game.m_nSel1 = 53;
  game.SelectHint();
  EXPECT_EQ(game.m_nSel1, 53);
  EXPECT_EQ(game.m_nSel2, -1);
}

TEST_F(MatchTest, TrailVisitsEveryCellOfThePathOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int col1, row1, col2, row2;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {"neighbours", {"", "", ".aa"}, 1, 2, 2, 2, {{2, 2}, {1, 2}}},
      // From (3,1) up to row 0, along it, down to (0,1): b blocks the straight way and the
      // corners.
      {"two corners", {"....", "abba", "bbbb"}, 0, 1, 3, 1, {{3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.rows, {{'a', {0, 1}}, {'b', {1, 2}}});
    Select(c.col1, c.row1, c.col2, c.row2);
    game.TryMatch();
    std::vector<std::pair<float, float>> expected;
    for (auto [col, row] : c.cells) expected.push_back(Centre(col, row));
    EXPECT_EQ(Trail(), expected);
    game.m_lstTrail.clear();
    game.RemoveTiles();
  }
  // Column 0 with the board at -30 lies just left of the window.
  EXPECT_EQ(Centre(0, 0).first, -4.0f);

  LinkPath single{};
  single.bFound = true;
  single.nCount = 1;
  game.AddTrailPoints(single);
  EXPECT_TRUE(game.m_lstTrail.empty());
}

TEST_F(MatchTest, TrailStepMovesTheEmitterOnePointAtATime) {
  hgeParticleSystemInfo info;
  info.nEmission = 20;
  info.fLifetime = -1.0f;
  info.fParticleLifeMin = info.fParticleLifeMax = 0.5f;
  info.sprite = faces[0];
  game.m_pParTrail = new hgeParticleSystem(&info);
  hgeParticleSystem* trail = game.m_pParTrail;
  trail->Stop(true);
  ASSERT_EQ(trail->fAge, -2.0f);
  for (const auto& [x, y] : {std::pair{26.0f, 30.0f}, std::pair{86.0f, 30.0f}}) {
    TrailPoint p;
    p.fLife = 0.1f;
    p.fX = x;
    p.fY = y;
    game.m_lstTrail.push_back(p);
  }
  float x = 0, y = 0;
  game.UpdateTrail(0.05f);  // the front point waits
  EXPECT_EQ(game.m_lstTrail.size(), 2u);
  EXPECT_EQ(trail->fAge, -2.0f);
  game.UpdateTrail(0.05f);  // 0.1 s is not more than its life
  EXPECT_EQ(game.m_lstTrail.size(), 2u);
  game.UpdateTrail(0.05f);  // fired at the first point
  EXPECT_EQ(game.m_lstTrail.size(), 1u);
  EXPECT_EQ(trail->info.nEmission, 500);
  EXPECT_GT(trail->fAge, -2.0f);
  trail->GetPosition(&x, &y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(26.0f, 30.0f));
  EXPECT_GT(trail->GetParticlesAlive(), 0);
  for (int i = 0; i < 3; ++i) game.UpdateTrail(0.05f);  // moved on to the second
  EXPECT_TRUE(game.m_lstTrail.empty());
  trail->GetPosition(&x, &y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(86.0f, 30.0f));
  EXPECT_GT(trail->fAge, -2.0f);
  game.UpdateTrail(0.05f);  // nothing left: stopped, particles live out
  EXPECT_EQ(trail->fAge, -2.0f);
  EXPECT_GT(trail->GetParticlesAlive(), 0);
}

// Points still queued when a game ends are visited all the same: neither the end of the game nor
// Back (which resets it) empties the queue.
TEST_F(MatchTest, QueuedTrailOutlivesTheEndOfTheGame) {
  Play({"", "", ".aa"}, {{'a', {0, 1}}});
  Select(1, 2, 2, 2);
  game.TryMatch();
  ASSERT_EQ(game.m_nRemaining, 0);
  const auto queued = Trail();
  ASSERT_EQ(queued.size(), 2u);
  game.ResetGame();
  EXPECT_EQ(Trail(), queued);
  hgeParticleSystemInfo info;
  info.nEmission = 20;
  info.fLifetime = -1.0f;
  info.fParticleLifeMin = info.fParticleLifeMax = 0.5f;
  info.sprite = faces[0];
  game.m_pParTrail = new hgeParticleSystem(&info);
  for (int i = 0; i < 6; ++i) game.UpdateTrail(0.06f);
  EXPECT_TRUE(game.m_lstTrail.empty());
  float x = 0, y = 0;
  game.m_pParTrail->GetPosition(&x, &y);
  EXPECT_EQ(std::make_pair(x, y), queued.back());
}

}  // namespace
