// The engine set-up on the real engine and window layers, with a stand-in main dialog: the
// order of the settings and steps, the failures, and the shutdown after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/engine_host.h"
#include "game/link_game.h"
#include "engine/engine_testing.h"
#include "game_data_fixture.h"
#include "test_engine_fixture.h"
#include "test_waits.h"
#include "test_windows_fixture.h"
#include "win32/message_box_hook.h"
#include "win32/windows.h"

namespace {

struct Box {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
};

// 60 tiles in every layout.
std::string GoodLayout() {
  std::string out;
  for (int row = 0; row < 8; ++row) out += (row == 0 || row == 7 ? std::string(15, '0') : "011111111110000") + "\r\n";
  return out;
}

// A game object made for a stand-in main dialog, with the test engine handed to InitEngine.
class InitEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeTopWindow(1000, 600);
    ASSERT_NE(parent_, nullptr);
    // The game's pictures, sounds and fonts; the layouts are served by the test engine.
    engine_testing::SetProgramFolder(data_.path());
    engine_.serveFiles = true;
    for (int i = 1; i <= 16; ++i) engine_.files[L"Map" + std::to_wstring(i) + L".txt"] = GoodLayout();
    engine_.serveIni = true;
    // The first passes of the game thread meet a busy engine until the test says otherwise.
    engine_.controlBusy = true;
    engine_.busy = true;
    Win32SetMessageBoxHook([this](HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
      boxes_.push_back({owner, text, caption, type});
      return IDOK;
    });
    engine_.InstallForNextCreate();
    game_ = new CLinkGame(parent_);
    g_pGame = game_;
  }
  void TearDown() override {
    engine_.busy = false;
    if (game_->m_pHGE != nullptr) ShutdownGame();
    delete game_;
    g_pGame = nullptr;
    Win32SetMessageBoxHook(nullptr);
    engine_testing::SetProgramFolder("");
    DestroyWindow(parent_);
    PumpMessages();
  }

  GameDataFolder data_;
  HWND parent_ = nullptr;
  TestEngine engine_;
  CLinkGame* game_ = nullptr;
  std::vector<Box> boxes_;
};

TEST_F(InitEngineTest, SetsUpInOrderAndStartsTheThread) {
  engine_.iniInts = {{L"MaxChar0", 3}, {L"MaxExplain0", 4}, {L"MaxPhrase1", 5}, {L"MaxChar2", 6}};
  engine_.iniStrings = {{L"ExplainPrefix", L"Expl"}};
  InitEngine();

  std::vector<std::string> expected = {
      "SetStateString 29 Log\\Pirrin.log",
      "SetStateFunc 8",
      "SetStateFunc 9",
      "SetStateString 27 Zindelo",
      "SetStateBool 1 true",
      "SetStateInt 17 794",
      "SetStateInt 18 572",
      "SetStateInt 19 32",
      "SetStateInt 24 100",
      "SetStateBool 7 false",
      "SetStateHwnd 16",
      "SetStateBool 6 false",
      "SetStateString 28 GameCfg.ini",
      "System_Initiate",
      "Resource_AttachPack gameres\\verirozi_001.dat",
      "Resource_AttachPack gameres\\verirozi_002.dat",
      "Resource_AttachPack gameres\\verirozi_004.dat",
      "Resource_AttachPack gameres\\verirozi_003.dat",
  };
  for (int i = 1; i <= 16; ++i) {
    expected.push_back("Resource_Load Map" + std::to_string(i) + ".txt");
    expected.push_back("Resource_Free");
  }
  expected.push_back("System_Start ui-thread");  // the first frame, here on the user-interface thread
  expected.push_back("System_Start end");
  for (int i = 0; i < 3; ++i) {
    for (const char* key : {"MaxChar", "MaxExplain", "MaxPhrase"}) {
      expected.push_back("Ini_GetInt system " + std::string(key) + std::to_string(i) + " 0");
    }
  }
  expected.push_back("Ini_GetString system CharPrefix LevelChar");
  expected.push_back("Ini_GetString system ExplainPrefix LevelExp");
  expected.push_back("Ini_GetString system PhrasePrefix LevelPhrase");
  EXPECT_EQ(engine_.Calls(), expected);

  EXPECT_EQ(engine_.real()->System_GetStateFunc(HGE_FRAMEFUNC), &FrameFunc);
  EXPECT_EQ(engine_.real()->System_GetStateFunc(HGE_RENDERFUNC), &RenderFunc);
  EXPECT_EQ(engine_.real()->System_GetStateHwnd(HGE_HWNDPARENT), parent_);
  EXPECT_EQ(game_->m_pHGE, &engine_);
  EXPECT_TRUE(boxes_.empty());

  EXPECT_EQ(game_->m_nMaxChar[0], 3);
  EXPECT_EQ(game_->m_nMaxExplain[0], 4);
  EXPECT_EQ(game_->m_nMaxPhrase[0], 0);
  EXPECT_EQ(game_->m_nMaxPhrase[1], 5);
  EXPECT_EQ(game_->m_nMaxChar[2], 6);
  EXPECT_EQ(std::wstring(game_->m_szCharPrefix), L"LevelChar");
  EXPECT_EQ(std::wstring(game_->m_szExplainPrefix), L"Expl");
  EXPECT_EQ(std::wstring(game_->m_szPhrasePrefix), L"LevelPhrase");

  // Laid out for the dialog's client area: the board origin and the engine window.
  EXPECT_EQ(g_nBoardX, (1000 - 900) / 2 - 30);
  EXPECT_EQ(g_nBoardY, (600 - 480) / 2);
  RECT engineRect = {};
  GetClientRect(engine_.real()->System_GetStateHwnd(HGE_HWND), &engineRect);
  EXPECT_EQ(engineRect.right, 1000);
  EXPECT_EQ(engineRect.bottom, 600);

  ASSERT_NE(game_->m_hThread, nullptr);
  ASSERT_NE(game_->m_pszText, nullptr);
  EXPECT_TRUE(std::all_of(game_->m_pszText, game_->m_pszText + 255, [](wchar_t c) { return c == 0; }));

  // The thread begins in FRAME_RESIZING and polls the busy query without sleeping.
  const int queriesBefore = engine_.busyQueries.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(game_->m_nFrameState.load(), FRAME_RESIZING);
  EXPECT_EQ(engine_.framesOnOtherThreads.load(), 0);
  EXPECT_GT(engine_.busyQueries.load() - queriesBefore, 50);

  // Once the engine is not busy, frames follow on the game thread.
  engine_.busy = false;
  EXPECT_TRUE(WaitFor([&] { return engine_.framesOnOtherThreads.load() >= 2; }));

  // An answering thread: the wait ends with the pass in which the request was seen.
  const auto start = Clock::now();
  EXPECT_TRUE(ShutdownGame());
  EXPECT_LT(SecondsSince(start), 2.5);  // far from the 101 waits (5 s), on a loaded machine too
  EXPECT_EQ(game_->m_nStop.load(), STOP_FINISHED);
  EXPECT_EQ(game_->m_pszText, nullptr);
  EXPECT_EQ(game_->m_pHGE, nullptr);
  const std::vector<std::string> calls = engine_.Calls();
  const int removed = IndexOf(calls, "Resource_RemoveAllPacks");
  ASSERT_GE(removed, 0);
  EXPECT_LT(LastIndexOf(calls, "System_Start end"), removed);
  EXPECT_EQ(LastIndexOf(calls, "System_Start game-thread"), LastIndexOf(calls, "System_Start end") - 1);
  const std::vector<std::string> tail(calls.end() - 3, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Resource_RemoveAllPacks", "System_Shutdown", "Release"}));
}

TEST_F(InitEngineTest, PrefixesFitTheirFields) {
  const std::wstring longest(47, L'p');
  engine_.iniStrings = {{L"CharPrefix", longest}, {L"ExplainPrefix", std::wstring(48, L'q')}};
  engine_.nullIni = {L"PhrasePrefix"};
  InitEngine();
  EXPECT_EQ(std::wstring(game_->m_szCharPrefix), longest);
  // A value longer than 47 characters is refused: the default names the game's own files.
  EXPECT_EQ(std::wstring(game_->m_szExplainPrefix), L"LevelExp");
  // A null result leaves the field empty.
  EXPECT_EQ(game_->m_szPhrasePrefix[0], L'\0');
  engine_.busy = false;
}

TEST_F(InitEngineTest, FailedInitiationEndsSilentlyAndShutdownWaitsForNothing) {
  engine_.failInitiate = true;
  InitEngine();
  const std::vector<std::string> calls = engine_.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "System_Initiate");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(game_->m_pHGE, &engine_);
  EXPECT_EQ(game_->m_hThread, nullptr);
  EXPECT_EQ(game_->m_pszText, nullptr);
  EXPECT_EQ(game_->m_szCharPrefix[0], L'\0');
  EXPECT_EQ(game_->m_nMaxChar[0], 0);

  // No game thread was started: the release follows at once.
  engine_.ClearCalls();
  const auto start = Clock::now();
  EXPECT_TRUE(ShutdownGame());
  EXPECT_LT(SecondsSince(start), 0.3);
  EXPECT_EQ(engine_.Calls(), (std::vector<std::string>{"Resource_RemoveAllPacks", "System_Shutdown", "Release"}));
}

TEST_F(InitEngineTest, FailedLoadingShowsTheMessage) {
  engine_.files.erase(L"Map16.txt");
  InitEngine();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].owner, nullptr);
  EXPECT_EQ(boxes_[0].text, L"Load resource failed！please reinstall this program！");
  EXPECT_EQ(boxes_[0].caption, L"Error");
  EXPECT_EQ(boxes_[0].type, MB_ICONERROR);
  EXPECT_EQ(engine_.CountCalls("System_Start"), 0);
  EXPECT_EQ(engine_.CountCalls("Ini_"), 0);
  EXPECT_EQ(game_->m_hThread, nullptr);
  EXPECT_EQ(game_->m_pszText, nullptr);
  // No game thread to stop: the shutdown releases at once.
  engine_.ClearCalls();
  const auto start = Clock::now();
  EXPECT_TRUE(ShutdownGame());
  EXPECT_LT(SecondsSince(start), 0.3);
  EXPECT_EQ(engine_.Calls().back(), "Release");
  EXPECT_EQ(game_->m_pHGE, nullptr);
}

}  // namespace
