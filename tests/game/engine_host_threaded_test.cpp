// The game thread and its hand-shakes, and the shutdown, on an engine that the test drives and
// the real window layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/engine_host.h"
#include "game/link_game.h"
#include "test_engine_fixture.h"
#include "test_waits.h"
#include "test_windows_fixture.h"
#include "win32/message_box_hook.h"
#include "win32/windows.h"

namespace {

// The game thread run directly on a game object whose engine the test drives.
class GameThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.controlFrames = true;
    engine_.controlBusy = true;
    engine_.controlWindow = true;
    game_.m_pHGE = &engine_;
  }
  void TearDown() override {
    engine_.HoldFrames(false);
    if (thread_ != nullptr) {
      if (game_.m_nStop.load() == STOP_RUN) game_.m_nStop = STOP_REQUESTED;
      EXPECT_EQ(WaitForSingleObject(thread_, 5000), WAIT_OBJECT_0);
      CloseHandle(thread_);
    }
    if (window_ != nullptr) DestroyWindow(window_);
    g_pGame = nullptr;
  }

  // The thread's engine window is made by the thread itself, so that messages posted to it
  // reach the thread's own pump.
  static DWORD WINAPI WithOwnWindow(LPVOID parameter) {
    GameThreadTest* test = static_cast<GameThreadTest*>(parameter);
    HWND hwnd = MakeTopWindow(320, 200);
    test->engine_.window = hwnd;
    test->ownWindow_ = hwnd;
    const DWORD result = GameThreadProc(&test->game_);
    DestroyWindow(hwnd);
    return result;
  }

  void StartWithOwnWindow() {
    thread_ = CreateThread(nullptr, 0, WithOwnWindow, this, 0, nullptr);
    ASSERT_NE(thread_, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ownWindow_.load() != nullptr && engine_.frames.load() >= 2; }));
  }

  // A window of the test's thread: the game thread's pump finds nothing in it, as in the game.
  void StartWithForeignWindow() {
    window_ = MakeTopWindow(320, 200);
    engine_.window = window_;
    thread_ = CreateThread(nullptr, 0, GameThreadProc, &game_, 0, nullptr);
    ASSERT_NE(thread_, nullptr);
  }

  TestEngine engine_;
  CLinkGame game_{nullptr};
  HANDLE thread_ = nullptr;
  HWND window_ = nullptr;
  std::atomic<HWND> ownWindow_{nullptr};
};

TEST_F(GameThreadTest, SizeMessagesStopFramesButNotTheSleep) {
  for (const UINT message : {WM_SIZE, WM_SIZING}) {
    SCOPED_TRACE(message == WM_SIZE ? "WM_SIZE" : "WM_SIZING");
    if (thread_ == nullptr) StartWithOwnWindow();
    ASSERT_TRUE(PostMessageW(ownWindow_.load(), message, 0, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // taken by now
    const int frames = engine_.frames.load();
    const int passes = engine_.windowQueries.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(engine_.frames.load(), frames);
    // About ten passes of 50 ms in half a second: the thread still sleeps after each.
    const int later = engine_.windowQueries.load() - passes;
    EXPECT_GE(later, 4);
    EXPECT_LE(later, 14);

    // Any other message taken lets frames run again.
    ASSERT_TRUE(PostMessageW(ownWindow_.load(), WM_USER + 5, 0, 0));
    EXPECT_TRUE(WaitFor([&] { return engine_.frames.load() >= frames + 2; }));
  }
}

TEST_F(GameThreadTest, QuitMessageEndsTheThread) {
  StartWithOwnWindow();
  ASSERT_TRUE(PostMessageW(ownWindow_.load(), WM_QUIT, 0, 0));
  ASSERT_EQ(WaitForSingleObject(thread_, 3000), WAIT_OBJECT_0);
  EXPECT_EQ(game_.m_nStop.load(), STOP_FINISHED);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread_, &code));
  EXPECT_EQ(code, 1u);
  const int frames = engine_.frames.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(engine_.frames.load(), frames);
}

TEST_F(GameThreadTest, ResizingWaitsForTheEngine) {
  game_.m_nFrameState = FRAME_RESIZING;
  engine_.busy = true;
  StartWithForeignWindow();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(engine_.frames.load(), 0);
  EXPECT_EQ(game_.m_nFrameState.load(), FRAME_RESIZING);
  EXPECT_GT(engine_.busyQueries.load(), 50);  // no sleep between the queries
  engine_.busy = false;
  EXPECT_TRUE(WaitFor([&] { return engine_.frames.load() >= 1; }));
}

TEST_F(GameThreadTest, NoFrameWithoutEngineWindow) {
  engine_.window = nullptr;
  thread_ = CreateThread(nullptr, 0, GameThreadProc, &game_, 0, nullptr);
  ASSERT_NE(thread_, nullptr);
  EXPECT_TRUE(WaitFor([&] { return engine_.windowQueries.load() >= 3; }));
  EXPECT_EQ(engine_.frames.load(), 0);
}

TEST_F(GameThreadTest, NoEngineEndsTheThread) {
  game_.m_pHGE = nullptr;
  EXPECT_EQ(GameThreadProc(&game_), 1u);
  EXPECT_EQ(game_.m_nStop.load(), STOP_FINISHED);
}

TEST_F(GameThreadTest, ShutdownAnswered) {
  StartWithForeignWindow();
  ASSERT_TRUE(WaitFor([&] { return engine_.frames.load() >= 1; }));
  game_.m_hThread = thread_;
  thread_ = nullptr;  // ShutdownGame closes it
  g_pGame = &game_;
  hgeCreate(HGE_VERSION);  // the reference that ShutdownGame gives back
  const auto start = Clock::now();
  EXPECT_TRUE(ShutdownGame());
  // The look after the first or second 50 ms sleep finds the answer, far from the 101 waits
  // (5 s) even on a loaded machine.
  EXPECT_LT(SecondsSince(start), 2.0);
  EXPECT_EQ(game_.m_nStop.load(), STOP_FINISHED);
  EXPECT_EQ(game_.m_hThread, nullptr);
}

// A game thread held inside a frame for longer than the 101 waits: nothing may be released
// before the frame is over.
TEST_F(GameThreadTest, ShutdownWaitsForAFrameThatOutlastsTheWaits) {
  StartWithForeignWindow();
  ASSERT_TRUE(WaitFor([&] { return engine_.frames.load() >= 1; }));
  engine_.HoldFrames(true);
  ASSERT_TRUE(WaitFor([&] { return engine_.framesHeld.load() == 1; }));
  game_.m_hThread = thread_;
  thread_ = nullptr;
  g_pGame = &game_;
  hgeCreate(HGE_VERSION);

  std::atomic<bool> done{false};
  std::thread shutdown([&] {
    ShutdownGame();
    done = true;
  });
  // The log line comes after the 101 waits; a loaded machine makes each wait longer.
  const auto start = Clock::now();
  ASSERT_TRUE(WaitFor([&] { return engine_.CountCalls("System_Log") == 1; }, 60000));
  EXPECT_GE(SecondsSince(start), 101 * 0.05 - 0.2);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done.load());
  EXPECT_EQ(engine_.CountCalls("Resource_RemoveAllPacks"), 0);
  EXPECT_EQ(engine_.CountCalls("System_Log"), 1);

  engine_.HoldFrames(false);
  EXPECT_TRUE(WaitFor([&] { return done.load(); }, 2000));
  shutdown.join();
  const std::vector<std::string> calls = engine_.Calls();
  EXPECT_LT(LastIndexOf(calls, "System_Start end"), IndexOf(calls, "Resource_RemoveAllPacks"));
  EXPECT_EQ(game_.m_nStop.load(), STOP_FINISHED);
}

}  // namespace
