// The frame callback: the dispatch by control id and game state, the clock with its warning,
// the loss and the win, pause and music, the level choice and the two posted requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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
    for (int id : {ID_BTN_HINT, ID_BTN_RESORT}) static_cast<CTinyButton*>(game.m_pGUI->GetCtrl(id))->m_nCount = level + 5;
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
      EXPECT_TRUE(Enabled(ID_BTN_BACK));
      EXPECT_FALSE(Enabled(ID_BTN_HINT));  // though uses are left
      EXPECT_FALSE(Enabled(ID_BTN_RESORT));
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

TEST_F(GameFrameTest, PausePausesThePlayingMusicAndStartResumesIt) {
  Playing();
  Click(ID_BTN_PAUSE);
  EXPECT_EQ(game.m_nGameState, GAME_PAUSED);
  EXPECT_EQ(engine.channelCalls, std::vector<std::string>{"Pause 100"});
  EXPECT_FALSE(engine.Channel_IsPlaying(100));
  Click(ID_BTN_START);
  EXPECT_EQ(engine.channelCalls, (std::vector<std::string>{"Pause 100", "Resume 100"}));
  EXPECT_TRUE(engine.Channel_IsPlaying(100));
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
  // The last pair: the frame after it declares the win, and the queued points stay to be visited.
  Click(ID_TILE_BASE + Cell(0, 2));
  Click(ID_TILE_BASE + Cell(1, 2));
  GameFrame();
  EXPECT_TRUE(game.m_bWin);
  EXPECT_EQ(game.m_nGameState, GAME_OVER);
  EXPECT_FALSE(game.m_lstTrail.empty());
}

// Outside play a tile's release, and Hint and Resort even when they report, change nothing on the
// board; after the game Back still leads to the main menu.
TEST_F(GameFrameTest, OutsidePlayTilesHintAndResortChangeNothing) {
  for (int state : {GAME_PAUSED, GAME_OVER}) {
    SCOPED_TRACE(state);
    Playing();
    game.m_nGameState = state;
    game.UpdateToolbar();
    for (int id : {ID_BTN_HINT, ID_BTN_RESORT}) game.m_pGUI->EnableCtrl(id, true);
    const int seeds = random.Seeds();
    engine.played.clear();
    Click(ID_BTN_HINT);
    Click(ID_BTN_RESORT);
    EXPECT_EQ(game.m_nSel1, -1);
    EXPECT_EQ(random.Seeds(), seeds);
    EXPECT_EQ(Played(game.m_sndResort), 0);
    // A true pair selected, and a tile released: no match.
    game.m_nSel1 = ID_TILE_BASE + Cell(0, 0);
    game.m_nSel2 = ID_TILE_BASE + Cell(1, 0);
    Press(ID_TILE_BASE + Cell(14, 7));
    EXPECT_EQ(game.m_nRemaining, 4);
    EXPECT_NE(game.m_nBoard[Cell(0, 0)], -1);
    EXPECT_TRUE(game.m_lstTrail.empty());
    EXPECT_EQ(game.m_nGameState, state);
    game.m_nSel1 = game.m_nSel2 = -1;
    game.RemoveTiles();
  }
  ASSERT_TRUE(Enabled(ID_BTN_BACK));
  Click(ID_BTN_BACK);
  EXPECT_EQ(game.m_nGameState, GAME_IDLE);
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_MENU_PINYIN), nullptr);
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

// "你 ni" as UTF-16 LE after the byte-order mark: a word list of one entry.
const std::string kOneWordList("\xFF\xFE\x60\x4F\x20\x00\x6E\x00\x69\x00\x0D\x00", 12);

// A level choice after a change of mode makes the two tile fonts anew for the new mode: SimSun,
// bold, not italic, opaque black, 18 and 26 points in PinYin and 14 and 22 in the other modes.
TEST_F(GameFrameTest, LevelChoiceMakesTheTileFontsOfTheMode) {
  std::wcscpy(game.m_szCharPrefix, L"LevelChar");
  std::wcscpy(game.m_szExplainPrefix, L"LevelExp");
  std::wcscpy(game.m_szPhrasePrefix, L"LevelPhr");
  game.m_nMaxChar[0] = game.m_nMaxExplain[0] = game.m_nMaxPhrase[0] = 1;
  engine.serveFiles = true;
  for (const wchar_t* name : {L"LevelChar_1_0_0.txt", L"LevelExp_2_0_0.txt", L"LevelPhr_3_0_0.txt"}) engine.files[name] = kOneWordList;
  game.m_bElemLoaded = true;
  struct Case {
    int menu;
    int valueSize, keySize;
  };
  const Case cases[] = {{ID_MENU_PINYIN, 18, 26}, {ID_MENU_EXPLANATION, 14, 22}, {ID_MENU_PHRASE, 14, 22}, {ID_MENU_PINYIN, 18, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    Press(c.menu);
    random.script = {0};
    Press(ID_LEVEL_EASY);
    ASSERT_EQ(game.m_nLevel, 0);
    for (const auto& [font, size] : {std::pair{game.m_pGfxFontValue, c.valueSize}, std::pair{game.m_pGfxFontKey, c.keySize}}) {
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->GetFontSize(), static_cast<float>(size));
      LOGFONTW lf = {};
      ASSERT_NE(GetObjectW(font->m_hFont, sizeof(lf), &lf), 0);
      EXPECT_STREQ(lf.lfFaceName, L"SimSun");
      EXPECT_EQ(std::abs(lf.lfHeight), size);
      EXPECT_GE(lf.lfWeight, FW_BOLD);
      EXPECT_FALSE(lf.lfItalic);
      EXPECT_EQ(font->m_nGlyphFormat, static_cast<int>(GGO_BITMAP));  // no antialiasing
      for (int i = 0; i < 4; ++i) EXPECT_EQ(font->GetColor(i), 0xFF000000u);
    }
  }
}

// The tile pictures are loaded at the first level choice, and at no later one once they are.
TEST_F(GameFrameTest, FirstLevelChoiceLoadsTheTilePictures) {
  std::wcscpy(game.m_szCharPrefix, L"LevelChar");
  game.m_nMaxChar[0] = 1;
  engine.serveFiles = true;
  engine.files[L"LevelChar_1_0_0.txt"] = kOneWordList;
  engine.pictures[L"Sel.png"] = {60, 60};
  engine.pictures[L"VorrelElement.png"] = {60, 600};
  game.m_bElemLoaded = false;
  game.m_pSprSel = nullptr;  // none before the first choice
  auto loads = [&](const wchar_t* name) { return std::count(engine.loadedNames.begin(), engine.loadedNames.end(), name); };
  for (int choice = 0; choice < 2; ++choice) {
    Press(ID_MENU_PINYIN);
    random.script = {0};
    Press(ID_LEVEL_EASY);
    EXPECT_TRUE(game.m_bElemLoaded);
    EXPECT_EQ(loads(L"Sel.png"), 1);
    EXPECT_EQ(loads(L"VorrelElement.png"), 1);
    EXPECT_TRUE(Enabled(ID_BTN_START));
  }
  for (int k = 0; k < 10; ++k) EXPECT_NE(game.m_pSprElem[k], faces[k]);
  ASSERT_NE(game.m_pSprSel, nullptr);
  EXPECT_EQ(game.m_pSprSel->GetTexture(), game.m_texSel);
  game.FreeElements();  // the pictures of this test; the fixture's faces are its own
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
