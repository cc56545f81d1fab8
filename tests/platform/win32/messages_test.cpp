/*
 * Checks the message queue of a single thread through two top-level windows, each writing what its
 * procedure receives into a log of its own. Posted messages stay queued until a peek or get call
 * takes them, and reach the log only once dispatched, while sent ones get there directly. The
 * tests therefore look at both ends: what the queue hands out under a filter, and what the log
 * holds after a dispatch or a pump. Timers, painting and quitting are checked through the same
 * calls.
 */
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    hwnd = MakeTopLevel(&log);
    other = MakeTopLevel(&otherLog);
    PumpPending();
    // Creating windows produces messages too, so the queue is emptied and this log cleared before
    // a test counts entries. The other window's log keeps its creation messages.
    log.Clear();
  }
  void TearDown() override {
    // Some tests have already destroyed the second window; the call below then just fails, and its
    // result is not looked at.
    DestroyWindow(hwnd);
    DestroyWindow(other);
    PumpPending();
  }
  MessageLog log, otherLog;
  HWND hwnd = nullptr;
  HWND other = nullptr;
};

TEST_F(Messages, PostedMessagesComeInOrderAndFiltersPick) {
  PostMessageW(hwnd, WM_USER + 1, 1, 0);
  PostMessageW(other, WM_USER + 2, 2, 0);
  PostMessageW(hwnd, WM_USER + 3, 3, 0);
  PostMessageW(nullptr, WM_USER + 4, 4, 0);  // a message of the thread, of no window
  MSG msg;
  // Looking without removing leaves it in place.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessageW(&msg, other, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2);
  // A window filter of -1 picks only messages that belong to no window, so it skips the two still
  // waiting for `hwnd`.
  ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 4);
  EXPECT_EQ(msg.hwnd, nullptr);
  // With equal lower and upper bounds just one message number matches, so the third post is taken
  // while the first is still queued ahead of it.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  EXPECT_EQ(msg.hwnd, hwnd);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x12345), WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Messages, DispatchRunsTheProcedureAndSendCallsItDirectly) {
  PostMessageW(hwnd, WM_USER + 9, 5, 6);
  MSG msg;
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  // Getting a message only takes it off the queue; the procedure has not run yet.
  EXPECT_TRUE(log.Of(WM_USER + 9).empty());
  DispatchMessageW(&msg);
  auto got = log.Of(WM_USER + 9);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, 5u);
  EXPECT_EQ(got[0].lParam, 6);
  SendMessageW(hwnd, WM_USER + 10, 0, 0);
  EXPECT_EQ(log.Of(WM_USER + 10).size(), 1u);
  EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(0x12345), WM_USER, 0, 0), 0);
}

TEST_F(Messages, QuitComesAfterPostedMessagesAndPassesTheWindowFilter) {
  PostMessageW(hwnd, WM_USER + 1, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 1);
  // The quit message belongs to the thread, so a filter for one window does not hold it back. It
  // makes GetMessageW return 0 and carries the exit code 3 in wParam, and it is delivered once.
  EXPECT_EQ(GetMessageW(&msg, hwnd, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, DestroyedWindowsLoseTheirMessages) {
  PostMessageW(other, WM_USER + 1, 0, 0);
  DestroyWindow(other);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  // The handle no longer names a window, so the call reports an error with -1 instead of waiting.
  // A loop that tests only for non-zero would run on after this.
  EXPECT_EQ(GetMessageW(&msg, other, 0, 0), -1);
}

TEST_F(Messages, TimersTickUntilKilled) {
  ASSERT_EQ(SetTimer(hwnd, 7, 15, nullptr), 7u);
  DWORD start = GetTickCount();
  MSG msg;
  ASSERT_TRUE(GetMessageW(&msg, hwnd, WM_TIMER, WM_TIMER));
  EXPECT_EQ(msg.wParam, 7u);
  // One less than the period of 15, because the tick counter gives whole milliseconds and the
  // difference can come out one short.
  EXPECT_GE(GetTickCount() - start, 14u);
  DispatchMessageW(&msg);
  EXPECT_EQ(log.Of(WM_TIMER).size(), 1u);
  ASSERT_TRUE(KillTimer(hwnd, 7));
  EXPECT_FALSE(KillTimer(hwnd, 7));
  // Two periods pass, so a timer that was still alive would have come due.
  Sleep(30);
  EXPECT_FALSE(PeekMessageW(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE));

  // A thread timer with its own procedure, run by DispatchMessageW.
  static int ticks;
  // A lambda used as a plain function pointer cannot capture, so the counter is static and must be
  // reset in case the test is repeated in one process.
  ticks = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(GetMessageW(&msg, nullptr, WM_TIMER, WM_TIMER));
  EXPECT_EQ(msg.wParam, id);
  DispatchMessageW(&msg);
  EXPECT_EQ(ticks, 1);
  KillTimer(nullptr, id);
  // Once the timer is gone, a WM_TIMER naming its procedure calls nothing; nor does one that
  // names a procedure no timer was given.
  DispatchMessageW(&msg);
  EXPECT_EQ(ticks, 1);
  static int forged;
  forged = 0;
  MSG fake = msg;
  fake.hwnd = hwnd;
  fake.lParam = reinterpret_cast<LPARAM>(static_cast<TIMERPROC>([](HWND, UINT, UINT_PTR, DWORD) { ++forged; }));
  DispatchMessageW(&fake);
  EXPECT_EQ(forged, 0);
  // One entry is from the window timer above and one from the made-up message. The thread timer's
  // messages named no window and so added none.
  EXPECT_EQ(log.Of(WM_TIMER).size(), 2u);  // it reached the window's procedure instead
}

TEST_F(Messages, InvalidationGivesOnePaint) {
  InvalidateRect(hwnd, nullptr, TRUE);
  // A second invalidation before the paint merges with the first. The paint then leaves nothing
  // invalid, so the later pump adds no entry.
  InvalidateRect(hwnd, nullptr, TRUE);
  PumpPending();
  EXPECT_EQ(log.Of(WM_PAINT).size(), 1u);
  PumpPending();
  EXPECT_EQ(log.Of(WM_PAINT).size(), 1u);
}

TEST_F(Messages, CloseDestroysThroughTheDefaultProcedure) {
  PostMessageW(other, WM_CLOSE, 0, 0);
  PumpPending();
  EXPECT_FALSE(IsWindow(other));
  EXPECT_EQ(otherLog.Of(WM_DESTROY).size(), 1u);
}

}  // namespace
