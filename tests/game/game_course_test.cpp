// The course of a game on a recording engine: start, tiles, reset, the links after a change and
// the reshuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "board/link_finder.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "game/controls/tiny_button.h"
#include "game/true_pair.h"
#include "course_engine_fixture.h"

namespace {

using GameCourseTest = CourseTest;

// Every cell of the layout holds a tile.
MapData FullLayout() {
  MapData map{};
  for (auto& row : map.byCells)
    for (auto& c : row) c = 1;
  map.nTileCount = 120;
  return map;
}

bool HasTruePair(CLinkGame& game) {
  for (LinkPath* p = game.m_pLinkFinder->GetFirstLink(); p != nullptr; p = game.m_pLinkFinder->GetNextLink())
    if (IsTruePair(game, *p)) return true;
  return false;
}

std::multiset<std::pair<int, int>> Contents(const CLinkGame& game) {
  std::multiset<std::pair<int, int>> out;
  for (int cell = 0; cell < 120; ++cell)
    if (game.m_nBoard[cell] != -1) out.insert({game.m_nBoard[cell], game.m_nBoardWord[cell]});
  return out;
}

TEST_F(GameCourseTest, StartSetsTheLevelAndTheBoardOrigin) {
  struct Case {
    int level, w, h;
    float limit;
    int maxColour, boardX, boardY;
  };
  const Case cases[] = {{0, 890, 570, 380.0f, 1, -30, 45},
                        {1, 1000, 480, 494.0f, 5, 20, 0},
                        {2, 960, 700, 608.0f, 9, 0, 110}};
  for (int i = 0; i < 16; ++i) game.m_maps[i] = FullLayout();
  game.m_nBackCount = 4;
  game.m_nBackMusicCount = 3;
  for (int i = 0; i < 3; ++i) game.m_sndBackMusic[i] = 40 + i;
  auto* hint = new CTinyButton(ID_BTN_HINT, &engine, nullptr, 0, 0, 0, 10, 10, 0, nullptr);
  auto* resort = new CTinyButton(ID_BTN_RESORT, &engine, nullptr, 0, 20, 0, 10, 10, 0, nullptr);
  game.m_pGUI->AddCtrl(hint);
  game.m_pGUI->AddCtrl(resort);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    game.m_nLevel = c.level;
    game.m_rcClient = {0, 0, c.w, c.h};
    game.m_fElapsed = 99.0f;
    game.m_nSel1 = 60;
    game.StartGame();
    EXPECT_EQ(game.m_fTimeLimit, c.limit);
    EXPECT_EQ(game.m_nMaxColor, c.maxColour);
    EXPECT_EQ(g_nBoardX, c.boardX);
    EXPECT_EQ(g_nBoardY, c.boardY);
    EXPECT_EQ(game.m_nGameState, GAME_PLAYING);
    EXPECT_EQ(game.m_fElapsed, 0.0f);
    EXPECT_EQ(game.m_nSel1, -1);
    EXPECT_EQ(TileCount(), 120);
    for (int cell = 0; cell < 120; ++cell) EXPECT_LE(game.m_nBoard[cell], c.maxColour);
    for (const WordEntry& e : game.m_vecWords) EXPECT_EQ(e.nPending, 0);
    ASSERT_NE(game.m_pLinkFinder, nullptr);
    EXPECT_TRUE(HasTruePair(game));
    for (const CTinyButton* button : {hint, resort}) {
      EXPECT_EQ(button->m_nCount, c.level + 5);
      EXPECT_EQ(button->m_szCount, std::to_wstring(c.level + 5));
    }
  }
  // Each start stopped the music of the one before and started its own, looped at volume 70.
  ASSERT_EQ(engine.music.size(), 3u);
  EXPECT_EQ(engine.channelCalls, (std::vector<std::string>{"Stop 100", "Stop 101"}));
  EXPECT_EQ(engine.music[0].volume, 70);
  EXPECT_EQ(engine.music[0].pan, 0);
  EXPECT_EQ(engine.music[0].pitch, 1.0f);
  EXPECT_TRUE(engine.music[0].loop);
  EXPECT_EQ(game.m_chnMusic, 102u);
}

TEST_F(GameCourseTest, StartDrawsBackgroundFillSidesThenMusic) {
  for (int i = 0; i < 16; ++i) game.m_maps[i] = FullLayout();
  game.m_nBackCount = 4;
  game.m_texBack[2] = 0;
  game.m_nBackMusicCount = 3;
  for (int i = 0; i < 3; ++i) game.m_sndBackMusic[i] = 40 + i;
  game.m_nLevel = 2;
  random.script = {2};  // the background
  game.StartGame();
  const auto& calls = random.calls;
  ASSERT_GT(calls.size(), 4u);
  EXPECT_FALSE(calls[0].seed);
  EXPECT_EQ(std::tie(calls[0].min, calls[0].max), std::make_tuple(0, 3));
  EXPECT_EQ(game.m_nCurBack, 2);
  EXPECT_TRUE(calls[1].seed);  // the fill reseeds after the background
  EXPECT_EQ(std::tie(calls[2].min, calls[2].max), std::make_tuple(0, 15));
  // After the last draw of a cell of the fill: one side per two tiles, then the music.
  std::size_t i = calls.size();
  while (i > 0 && !(calls[i - 1].min == 0 && calls[i - 1].max == 119)) --i;
  int sides = 0;
  while (i < calls.size() && calls[i].min == 0 && calls[i].max == 1) ++i, ++sides;
  EXPECT_EQ(sides, 60);
  ASSERT_LT(i, calls.size());
  EXPECT_EQ(std::tie(calls[i].min, calls[i].max), std::make_tuple(0, 2));
  EXPECT_EQ(engine.music.at(0).effect, static_cast<HEFFECT>(40 + calls[i].result));
}

TEST_F(GameCourseTest, TilesAreMadeByColourRowAndColumnFromTheRight) {
  DrawBoard({"a.b..........ab", "..b.........b.."}, {{'a', {1, 3}}, {'b', {0, 5}}});
  // Colour 0 first: (14,0) and (2,0) are one two of word 5, (12,1) and (2,1) the next; then
  // colour 1: (13,0) and (0,0). One side per two, in that order.
  random.script = {0, 1, 1};
  // Stand-ins that tell the two fonts apart; nothing is drawn with them.
  alignas(8) static char fontKey, fontValue;
  game.m_pGfxFontKey = reinterpret_cast<GfxFont*>(&fontKey);
  game.m_pGfxFontValue = reinterpret_cast<GfxFont*>(&fontValue);
  game.CreateTiles();
  EXPECT_EQ(ControlIds(), (std::vector<int>{50 + 14, 50 + 2, 50 + 27, 50 + 17, 50 + 13, 50 + 0}));
  struct Expect {
    int col, row;
    const wchar_t* text;
    int kind;
  };
  const Expect expects[] = {{14, 0, L"k5", 0}, {2, 0, L"v5", 1}, {12, 1, L"v5", 1},
                            {2, 1, L"k5", 0},  {13, 0, L"v3", 1}, {0, 0, L"k3", 0}};
  for (const Expect& e : expects) {
    SCOPED_TRACE(testing::Message() << e.col << "," << e.row);
    const CElemButton* tile = Tile(e.col, e.row);
    ASSERT_NE(tile, nullptr);
    EXPECT_STREQ(tile->m_szText, e.text);
    EXPECT_EQ(tile->m_nKind, e.kind);
    EXPECT_EQ(tile->m_pFont, e.kind == 0 ? game.m_pGfxFontKey : game.m_pGfxFontValue);
    EXPECT_STREQ(tile->m_szSpeech, e.text[1] == '5' ? L"k5" : L"k3");  // both pronounce the key
    EXPECT_EQ(game.m_pElem[ID_TILE_BASE + Cell(e.col, e.row)], tile);
  }
  for (const WordEntry& e : game.m_vecWords) EXPECT_EQ(e.nPending, 0);
}

TEST_F(GameCourseTest, SideOneShowsTheValueOnTheFirstTile) {
  struct Case {
    int mode, side;
    int firstKind, secondKind;
  };
  const Case cases[] = {{MODE_PINYIN, 1, 1, 0}, {MODE_EXPLANATION, 0, 4, 5}, {MODE_PHRASE, 1, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    game.m_nMode = c.mode;
    DrawBoard({"a.a"}, {{'a', {0, 7}}});
    random.script = {c.side};
    game.CreateTiles();
    EXPECT_EQ(Tile(2, 0)->m_nKind, c.firstKind);
    EXPECT_EQ(Tile(0, 0)->m_nKind, c.secondKind);
    EXPECT_STREQ(Tile(2, 0)->m_szText, c.side == 0 ? L"k7" : L"v7");
    game.RemoveTiles();
    EXPECT_EQ(TileCount(), 0);
  }
}

TEST_F(GameCourseTest, BeforeTheFirstGameNothingIsRemovedOrStopped) {
  game.m_nMapIndex = -1;
  game.m_bWin = game.m_bLose = game.m_bTimeWarned = true;
  game.ResetGame();
  EXPECT_TRUE(engine.channelCalls.empty());
  EXPECT_FALSE(game.m_bWin || game.m_bLose || game.m_bTimeWarned);
  // A board whose cells are filled but that has no tile yet, beside another control: no tile is
  // made and nothing moves.
  DrawBoard({"aa"}, {{'a', {0, 1}}});
  game.m_pGUI->AddCtrl(new CElemButton(nullptr, ID_TOGGLE_MUSIC, &game, nullptr, 0, nullptr, nullptr, 700, 500, 32, 32));
  game.RepositionTiles();
  EXPECT_EQ(ControlIds(), std::vector<int>{ID_TOGGLE_MUSIC});
  const hgeRect& rect = game.m_pGUI->GetCtrl(ID_TOGGLE_MUSIC)->rect;
  EXPECT_EQ(std::make_pair(rect.x1, rect.y1), std::make_pair(700.0f, 500.0f));
}

TEST_F(GameCourseTest, ResetStopsMusicDeletesTilesAndFinderKeepsBoard) {
  DrawBoard({"ab", "ba"}, {{'a', {0, 1}}, {'b', {1, 2}}});
  game.CreateTiles();
  game.RebuildLinks();
  game.m_chnMusic = 123;
  game.m_bWin = true;
  int board[120];
  std::copy(std::begin(game.m_nBoard), std::end(game.m_nBoard), board);
  game.ResetGame();
  EXPECT_EQ(game.m_pLinkFinder, nullptr);
  EXPECT_EQ(TileCount(), 0);
  EXPECT_EQ(engine.channelCalls, std::vector<std::string>{"Stop 123"});
  EXPECT_EQ(game.m_chnMusic, 123u);
  EXPECT_FALSE(game.m_bWin);
  EXPECT_TRUE(std::equal(std::begin(board), std::end(board), std::begin(game.m_nBoard)));
}

TEST_F(GameCourseTest, RepositionPlacesTilesFromTheNewOrigin) {
  DrawBoard({"", "...aa"}, {{'a', {0, 1}}});
  game.CreateTiles();
  g_nBoardX = 20;
  g_nBoardY = 45;
  game.RepositionTiles();
  EXPECT_EQ(Tile(4, 1)->rect.x1, 20.0f + 240 - 4);
  EXPECT_EQ(Tile(4, 1)->rect.y1, 45.0f + 60);
}

// A full board in a checkerboard of two colours: no pair of one colour can be linked. Its
// reshuffle sounds only while the sound switch is on.
TEST_F(GameCourseTest, DeadBoardIsReshuffledWithTheSound) {
  std::vector<std::string> rows(8);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 15; ++c) rows[r] += ((r + c) % 2) ? 'b' : 'a';
  for (const int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    DrawBoard(rows, {{'a', {0, 1}}, {'b', {1, 1}}});
    game.m_bSound = sound;
    engine.played.clear();
    const int seeds = random.Seeds();
    const auto before = Contents(game);
    game.CreateTiles();
    game.m_nSel1 = 55;
    game.RebuildLinks();
    EXPECT_GT(random.Seeds(), seeds);
    EXPECT_EQ(std::count(engine.played.begin(), engine.played.end(), game.m_sndResort), sound);
    EXPECT_EQ(Contents(game), before);
    EXPECT_TRUE(HasTruePair(game));
    EXPECT_EQ(game.m_nSel1, -1);
    EXPECT_EQ(TileCount(), 120);
    game.RemoveTiles();
  }
}

// A full board of one colour whose words alternate: every neighbour can be linked, but never to
// a tile of its own word.
TEST_F(GameCourseTest, BoardWithoutTruePairIsReshuffledSilently) {
  std::vector<std::string> rows(8);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 15; ++c) rows[r] += ((r + c) % 2) ? 'b' : 'a';
  DrawBoard(rows, {{'a', {0, 1}}, {'b', {0, 2}}});
  game.m_bSound = 1;
  const auto before = Contents(game);
  game.CreateTiles();
  game.RebuildLinks();
  EXPECT_GE(random.Seeds(), 1);
  EXPECT_TRUE(engine.played.empty());
  EXPECT_EQ(Contents(game), before);
  EXPECT_TRUE(HasTruePair(game));
}

TEST_F(GameCourseTest, ResortKeepsCellsAndContents) {
  DrawBoard({"aabbccaabb", "..ccaa..dd"}, {{'a', {0, 1}}, {'b', {1, 2}}, {'c', {0, 3}}, {'d', {1, 1}}});
  game.CreateTiles();
  game.RebuildLinks();
  std::set<int> cells;
  for (int i = 0; i < 120; ++i)
    if (game.m_nBoard[i] != -1) cells.insert(i);
  const auto before = Contents(game);
  game.m_nSel1 = 50;
  game.m_nSel2 = 51;
  random.calls.clear();
  game.Resort();
  std::set<int> after;
  for (int i = 0; i < 120; ++i)
    if (game.m_nBoard[i] != -1) after.insert(i);
  EXPECT_EQ(after, cells);
  EXPECT_EQ(Contents(game), before);
  EXPECT_EQ(game.m_nSel1, -1);
  EXPECT_EQ(game.m_nSel2, -1);
  ASSERT_FALSE(random.calls.empty());
  EXPECT_TRUE(random.calls[0].seed);
  EXPECT_EQ(random.calls[0].min, 0);
  EXPECT_EQ(TileCount(), static_cast<int>(cells.size()));
  EXPECT_TRUE(HasTruePair(game));
}

TEST_F(GameCourseTest, TwoOrNoTilesLeftAreNeverReshuffled) {
  // Two tiles whose word no tile can show: a walk would find no pair, but none is made.
  DrawBoard({"a.a"}, {{'a', {0, 40}}});
  game.CreateTiles();
  game.RebuildLinks();
  EXPECT_EQ(random.Seeds(), 0);

  DrawBoard({}, {});
  game.RebuildLinks();
  EXPECT_EQ(random.Seeds(), 0);
  ASSERT_NE(game.m_pLinkFinder, nullptr);
  EXPECT_EQ(game.m_pLinkFinder->GetFirstLink(), nullptr);
}

// Words that no tile can show (outside the word list) never make a pair that can be matched:
// the reshuffles end after their bound, with the finder of the board as dealt last.
TEST_F(GameCourseTest, ReshufflesEndOnABoardThatCanNeverBeMatched) {
  DrawBoard({"aabb"}, {{'a', {0, 40}}, {'b', {1, 41}}});
  game.CreateTiles();
  EXPECT_EQ(TileCount(), 0);
  game.RebuildLinks();
  EXPECT_EQ(random.Seeds(), 100);
  ASSERT_NE(game.m_pLinkFinder, nullptr);
  EXPECT_TRUE(std::equal(std::begin(game.m_nBoard), std::end(game.m_nBoard), game.m_pLinkFinder->m_nBoard));
  EXPECT_EQ(engine.logged.size(), 1u);
}

}  // namespace
