// The frame callback: the dispatch by control id and game state, the clock with its warning,
// the loss and the win, pause and music, the level choice and the two posted requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/link_finder.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "game/controls/tiny_button.h"
#include "game/engine_host.h"
#include "game/fonts/gfx_font.h"
#include "game/level_notice.h"
#include "shell/app_messages.h"
#include "course_engine_fixture.h"
#include "test_windows_fixture.h"

namespace {

// A control that reports its id when Enter reaches it while it has the focus: the menu items'
// stand-in.
class Pressable : public hgeGUIObject {
 public:
  explicit Pressable(int _id) {
    id = _id;
    bStatic = false;
    bVisible = bEnabled = true;
    rect.Set(2000, 2000, 2001, 2001);
  }
  void Render() override {}
  bool KeyClick(int, int) override { return true; }
};

class GameFrameTest : public CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    g_pGame = &game;
    for (int id = ID_BTN_START; id <= ID_BTN_BACK; ++id) {
      auto* button = new CTinyButton(id, &engine, nullptr, 0, 100.0f * id, 0, 40, 30, 0, nullptr);
      game.m_pGUI->AddCtrl(button);
    }
    for (int id : {ID_TOGGLE_MUSIC, ID_TOGGLE_SOUND}) {
      game.m_pGUI->AddCtrl(new CElemButton(nullptr, id, &game, nullptr, 0, nullptr, nullptr, 700 + 50 * id, 500, 40, 40));
    }
  }
  void TearDown() override {
    g_pGame = nullptr;
    delete game.m_pGfxFontKey;
    delete game.m_pGfxFontValue;
    game.m_pGfxFontKey = game.m_pGfxFontValue = nullptr;
    CourseTest::TearDown();
  }

  // Press and release the left button over a control: two frames.
  void Click(int id) {
    hgeGUIObject* ctrl = game.m_pGUI->GetCtrl(id);
    ASSERT_NE(ctrl, nullptr);
    engine.mouseX = (ctrl->rect.x1 + ctrl->rect.x2) / 2;
    engine.mouseY = (ctrl->rect.y1 + ctrl->rect.y2) / 2;
    engine.leftDown = engine.leftPressed = true;
    EXPECT_FALSE(GameFrame());
    engine.NextFrame();
    engine.leftDown = false;
    engine.leftReleased = true;
    GameFrame();
    engine.NextFrame();
    engine.mouseX = engine.mouseY = -1000.0f;
    GameFrame();  // the mouse goes away
  }
  // The control of the id (a stand-in when the GUI has none) reports through Enter, once the
  // controls that enter have done so (the GUI reports nothing meanwhile).
  bool Press(int id) {
    for (int i = 0; i < 60; ++i) GameFrame();
    if (game.m_pGUI->GetCtrl(id) == nullptr) game.m_pGUI->AddCtrl(new Pressable(id));
    game.m_pGUI->SetFocus(id);
    engine.key = HGEK_ENTER;
    const bool result = GameFrame();
    engine.key = 0;
    // The stand-in goes unless the frame took it away.
    if (hgeGUIObject* ctrl = game.m_pGUI->GetCtrl(id); dynamic_cast<Pressable*>(ctrl) != nullptr) game.m_pGUI->DelCtrl(id);
    return result;
  }
  void Playing(int level = 0) {
    DrawBoard({"aa", "", "bb"}, {{'a', {0, 1}}, {'b', {0, 2}}});
    game.CreateTiles();
    game.RebuildLinks();
    game.m_nLevel = level;
    game.m_fTimeLimit = static_cast<float>((level * 0.3 + 1.0) * 380.0);
    game.m_nGameState = GAME_PLAYING;
    game.m_chnMusic = 100;
    engine.playing[100] = true;
    game.UpdateToolbar();
  }
  bool Visible(int id) { return game.m_pGUI->GetCtrl(id)->bVisible; }
  bool Enabled(int id) { return game.m_pGUI->GetCtrl(id)->bEnabled; }
  int Played(HEFFECT sound) { return static_cast<int>(std::count(engine.played.begin(), engine.played.end(), sound)); }
};

TEST_F(GameFrameTest, BusyEngineEndsTheFrameAtOnce) {
  Playing();
  game.m_fElapsed = 1.0f;
  engine.controlBusy = true;
  engine.busy = true;
  EXPECT_TRUE(GameFrame());
  EXPECT_EQ(game.m_fElapsed, 1.0f);
  engine.busy = false;
  EXPECT_FALSE(GameFrame());
  EXPECT_FLOAT_EQ(game.m_fElapsed, 1.05f);
}

TEST_F(GameFrameTest, ClockWarnsLosesAndWins) {
  struct Case {
    int level;
    float elapsed;
    int remaining;
    bool warned, lost, won;
  };
  const Case cases[] = {
      {2, 599.9f, 4, false, false, false}, {2, 600.0f, 4, true, false, false},  // 608 - 600.05 < 8
      {0, 372.0f, 4, true, false, false},  {0, 380.0f, 4, true, true, false},   // past the limit
      {1, 10.0f, 0, false, false, true},   {0, 380.0f, 0, true, true, true},    // both at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.elapsed << " " << c.remaining);
    Playing(c.level);
    game.m_fElapsed = c.elapsed;
    game.m_nRemaining = c.remaining;
    game.m_bTimeWarned = game.m_bLose = game.m_bWin = false;
    engine.played.clear();
    GameFrame();
    EXPECT_EQ(game.m_bTimeWarned, c.warned);
    EXPECT_EQ(Played(game.m_sndTimeNotify), c.warned ? 1 : 0);
    EXPECT_EQ(game.m_bLose, c.lost);
    EXPECT_EQ(game.m_bWin, c.won);
    EXPECT_EQ(Played(game.m_sndGameOver), (c.lost ? 1 : 0) + (c.won ? 1 : 0));
    EXPECT_EQ(game.m_nGameState, c.lost || c.won ? GAME_OVER : GAME_PLAYING);
    if (c.lost || c.won) {
      EXPECT_TRUE(Visible(ID_BTN_START) && Enabled(ID_BTN_START));
      EXPECT_FALSE(Visible(ID_BTN_PAUSE));
      // The next frame over stops the music.
      GameFrame();
      EXPECT_FALSE(engine.Channel_IsPlaying(100));
    }
    game.RemoveTiles();
  }
  // The warning sounds once.
  Playing(0);
  game.m_fElapsed = 375.0f;
  game.m_bTimeWarned = false;
  engine.played.clear();
  GameFrame();
  GameFrame();
  EXPECT_EQ(Played(game.m_sndTimeNotify), 1);
}

TEST_F(GameFrameTest, SoundSwitchedOffSilencesTheEnd) {
  Playing(0);
  Click(ID_TOGGLE_SOUND);
  EXPECT_EQ(game.m_bSound, 0);
  EXPECT_EQ(static_cast<CElemButton*>(game.m_pGUI->GetCtrl(ID_TOGGLE_SOUND))->m_bToggleOn, 0);
  game.m_fElapsed = 400.0f;
  game.m_nRemaining = 0;
  GameFrame();
  EXPECT_TRUE(game.m_bTimeWarned);
  EXPECT_TRUE(game.m_bLose && game.m_bWin);
  EXPECT_TRUE(engine.played.empty());
}

TEST_F(GameFrameTest, PauseAndResumeWithTheMusicSwitch) {
  Playing();
  Click(ID_TOGGLE_MUSIC);  // off during play: paused
  EXPECT_EQ(game.m_bMusic, 0);
  EXPECT_EQ(engine.channelCalls.back(), "Pause 100");
  Click(ID_BTN_PAUSE);
  EXPECT_EQ(game.m_nGameState, GAME_PAUSED);
  EXPECT_TRUE(Visible(ID_BTN_START) && Enabled(ID_BTN_START));
  EXPECT_FALSE(Visible(ID_BTN_PAUSE) || Enabled(ID_BTN_PAUSE));
  EXPECT_FALSE(Enabled(ID_BTN_HINT) || Enabled(ID_BTN_RESORT));
  EXPECT_TRUE(Enabled(ID_BTN_BACK));
  const float elapsed = game.m_fElapsed;
  GameFrame();
  EXPECT_EQ(game.m_fElapsed, elapsed);  // the clock stands while paused
  Click(ID_TOGGLE_MUSIC);  // on while paused: the music plays during the pause
  EXPECT_EQ(engine.channelCalls.back(), "Resume 100");
  Click(ID_TOGGLE_MUSIC);
  EXPECT_EQ(engine.channelCalls.back(), "Pause 100");
  Click(ID_BTN_START);  // resumes, whatever the switch shows
  EXPECT_EQ(game.m_nGameState, GAME_PLAYING);
  EXPECT_EQ(engine.channelCalls.back(), "Resume 100");
  EXPECT_EQ(game.m_bMusic, 0);
  EXPECT_FALSE(Visible(ID_BTN_START));
  EXPECT_TRUE(Visible(ID_BTN_PAUSE) && Enabled(ID_BTN_PAUSE));
}

TEST_F(GameFrameTest, SpentHintStaysDisabledAfterAPause) {
  Playing();
  static_cast<CTinyButton*>(game.m_pGUI->GetCtrl(ID_BTN_HINT))->m_nCount = 1;
  static_cast<CTinyButton*>(game.m_pGUI->GetCtrl(ID_BTN_RESORT))->m_nCount = 3;
  game.UpdateToolbar();
  Click(ID_BTN_HINT);  // the last use: the hint selects the pair
  EXPECT_NE(game.m_nSel1, -1);
  EXPECT_NE(game.m_nSel2, -1);
  Click(ID_BTN_PAUSE);
  Click(ID_BTN_START);
  EXPECT_FALSE(Enabled(ID_BTN_HINT));
  EXPECT_TRUE(Enabled(ID_BTN_RESORT));
}

TEST_F(GameFrameTest, TileReleasesMatchOnlyWithTwoSelected) {
  Playing();
  game.m_fElapsed = 1.0f;
  // One tile: pressed and released, the frame of the release adds nothing to the clock.
  Click(ID_TILE_BASE + Cell(0, 0));
  EXPECT_EQ(game.m_nSel1, ID_TILE_BASE + Cell(0, 0));
  EXPECT_EQ(game.m_nRemaining, 4);
  EXPECT_FLOAT_EQ(game.m_fElapsed, 1.1f);  // the press and the mouse's leaving: two idle frames
  // The second tile of the pair: matched.
  Click(ID_TILE_BASE + Cell(1, 0));
  EXPECT_EQ(game.m_nRemaining, 2);
  EXPECT_EQ(game.m_nBoard[Cell(0, 0)], -1);
  // Two points; the first waits more than 0.1 s at the front before the emitter goes there.
  EXPECT_EQ(game.m_lstTrail.size(), 2u);
}

TEST_F(GameFrameTest, ResortButtonReshufflesWithItsSound) {
  Playing();
  const int seeds = random.Seeds();
  Click(ID_BTN_RESORT);
  EXPECT_EQ(Played(game.m_sndResort), 1);
  EXPECT_GT(random.Seeds(), seeds);
  EXPECT_EQ(game.m_nSel1, -1);
}

TEST_F(GameFrameTest, BackStopsTheGameAndDisablesStart) {
  Playing();
  game.m_bHelp = 1;
  Click(ID_BTN_BACK);
  EXPECT_EQ(game.m_nGameState, GAME_IDLE);
  EXPECT_EQ(game.m_bHelp, 0);
  EXPECT_EQ(game.m_pLinkFinder, nullptr);
  EXPECT_EQ(TileCount(), 0);
  EXPECT_EQ(engine.channelCalls.back(), "Stop 100");
  EXPECT_FALSE(Enabled(ID_BTN_START));
  EXPECT_TRUE(Visible(ID_BTN_START));
  EXPECT_FALSE(Enabled(ID_BTN_BACK));
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_MENU_PINYIN), nullptr);  // the main menu is back
}

TEST_F(GameFrameTest, HelpPageAndBackToTheMainMenu) {
  const RECT rc = {0, 0, 880, 562};
  game.BuildMainMenu(&rc, 0);
  game.m_pGUI->EnableCtrl(ID_BTN_BACK, false);
  Press(ID_MENU_HELP);
  EXPECT_EQ(game.m_bHelp, 1);
  EXPECT_EQ(game.m_pGUI->GetCtrl(ID_MENU_PINYIN), nullptr);
  EXPECT_TRUE(Enabled(ID_BTN_BACK));
  Click(ID_BTN_BACK);
  EXPECT_EQ(game.m_bHelp, 0);
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_MENU_PINYIN), nullptr);
  EXPECT_EQ(game.m_nGameState, GAME_IDLE);
}

TEST_F(GameFrameTest, ExitAndAboutPostTheirRequests) {
  HWND dialog = MakeTopWindow(880, 562);
  engine.parentWindow = dialog;
  for (int i = 0; i < 2; ++i) {
    Press(ID_MENU_EXIT);
    Press(ID_MENU_ABOUT);
  }
  MSG msg;
  std::vector<UINT> got;
  while (PeekMessageW(&msg, dialog, WM_QUIT_GAME, WM_SHOW_ABOUT, PM_REMOVE)) got.push_back(msg.message);
  EXPECT_EQ(got, (std::vector<UINT>{WM_QUIT_GAME, WM_SHOW_ABOUT, WM_QUIT_GAME, WM_SHOW_ABOUT}));
  EXPECT_EQ(WM_QUIT_GAME, 0x4C9u);
  EXPECT_EQ(WM_SHOW_ABOUT, 0x4CAu);
  DestroyWindow(dialog);
}

TEST_F(GameFrameTest, LevelChoiceLoadsTheDrawnWordList) {
  std::wcscpy(game.m_szExplainPrefix, L"LevelExp");
  game.m_nMaxExplain[1] = 5;
  engine.serveFiles = true;
  // "你 ni" as UTF-16 LE after the byte-order mark.
  engine.files[L"LevelExp_2_1_4.txt"] = std::string("\xFF\xFE\x60\x4F\x20\x00\x6E\x00\x69\x00\x0D\x00", 12);
  game.m_bElemLoaded = true;  // the fixture's tile faces
  Press(ID_MENU_EXPLANATION);
  EXPECT_EQ(game.m_nMode, MODE_EXPLANATION);
  EXPECT_EQ(game.m_pszPrefix, game.m_szExplainPrefix);
  random.script = {4};
  Press(ID_LEVEL_MIDDLING);
  EXPECT_EQ(game.m_nLevel, 1);
  ASSERT_EQ(game.m_vecWords.size(), 1u);
  EXPECT_STREQ(game.m_vecWords[0].szValue, L"ni");
  ASSERT_NE(game.m_pGfxFontKey, nullptr);
  ASSERT_NE(game.m_pGfxFontValue, nullptr);
  EXPECT_TRUE(Enabled(ID_BTN_START));
  EXPECT_TRUE(Enabled(ID_BTN_BACK));
  EXPECT_EQ(game.m_nGameState, GAME_IDLE);

  // The same mode again: the fonts stay.
  GfxFont* key = game.m_pGfxFontKey;
  Press(ID_LEVEL_BACK);
  Press(ID_MENU_EXPLANATION);
  random.script = {4};
  Press(ID_LEVEL_MIDDLING);
  EXPECT_EQ(game.m_pGfxFontKey, key);
}

// The notice that the frame handed to the main dialog, if one was posted to it.
std::wstring TakeNotice(HWND dialog) {
  MSG msg;
  int posted = 0;
  while (PeekMessageW(&msg, dialog, WM_LEVEL_NOTICE, WM_LEVEL_NOTICE, PM_REMOVE)) ++posted;
  EXPECT_LE(posted, 1);
  wchar_t text[kLevelNoticeChars] = {};
  if (posted == 0 || !ReadLevelNotice(text, kLevelNoticeChars)) return L"";
  return text;
}

// A level whose word list or tile pictures cannot be loaded is not played: the level menu stays,
// the mode, the level, the fonts and the toolbar are unchanged, and the main dialog is asked to
// tell the player what is missing, once while its box is open.
TEST_F(GameFrameTest, LevelChoiceWithoutWordListChangesNothing) {
  HWND dialog = MakeTopWindow(880, 562);
  engine.parentWindow = dialog;
  std::wcscpy(game.m_szCharPrefix, L"LevelChar");
  engine.serveFiles = true;
  game.m_bElemLoaded = true;
  game.m_nMaxChar[0] = 3;
  Press(ID_MENU_PINYIN);
  game.m_nLevel = 1;
  game.m_pGUI->EnableCtrl(ID_BTN_START, false);
  const auto draws = random.calls.size();
  random.script = {2};
  Press(ID_LEVEL_EASY);  // the file drawn is missing
  EXPECT_EQ(random.calls.size(), draws + 1);
  EXPECT_EQ(game.m_nLevel, 1);
  EXPECT_EQ(game.m_pGfxFontKey, nullptr);
  EXPECT_FALSE(Enabled(ID_BTN_START));
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_LEVEL_EASY), nullptr);  // the level menu stays
  EXPECT_EQ(TakeNotice(dialog), L"The word list LevelChar_1_0_2.txt cannot be read. Please reinstall this program.");
  // A file that gives no entry fails the same way; while the first box is open nothing more is
  // posted.
  engine.files[L"LevelChar_1_0_1.txt"] = std::string("\xFF\xFE", 2);
  random.script = {1};
  Press(ID_LEVEL_EASY);
  EXPECT_TRUE(game.m_vecWords.empty());
  EXPECT_EQ(TakeNotice(dialog), L"");
  EndLevelNotice();
  random.script = {1};
  Press(ID_LEVEL_EASY);
  EXPECT_EQ(TakeNotice(dialog), L"The word list LevelChar_1_0_1.txt cannot be read. Please reinstall this program.");
  EndLevelNotice();
  // No file at all for the level (GameCfg.ini lacks its count): nothing is drawn.
  Press(ID_LEVEL_DIFFICULT);
  EXPECT_EQ(random.calls.size(), draws + 3);
  EXPECT_EQ(game.m_nLevel, 1);
  EXPECT_EQ(TakeNotice(dialog), L"No word list is set for this level: GameCfg.ini lacks MaxChar2 or gives 0.");
  EndLevelNotice();
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_LEVEL_EASY), nullptr);

  // The word list loads but the tile pictures do not (none is on disk here): the same.
  game.m_bElemLoaded = false;
  engine.files[L"LevelChar_1_0_0.txt"] = std::string("\xFF\xFE\x60\x4F\x20\x00\x6E\x00\x69\x00\x0D\x00", 12);
  random.script = {0};
  Press(ID_LEVEL_EASY);
  EXPECT_TRUE(game.m_vecWords.empty());
  EXPECT_EQ(game.m_nLevel, 1);
  EXPECT_FALSE(game.m_bElemLoaded);
  EXPECT_FALSE(Enabled(ID_BTN_START));
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_LEVEL_EASY), nullptr);
  EXPECT_EQ(TakeNotice(dialog), L"The tile picture Sel.png cannot be loaded. Please reinstall this program.");
  EndLevelNotice();
  DestroyWindow(dialog);
}

}  // namespace
