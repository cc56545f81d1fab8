/*
 * Starts threads through the Win32 calls and checks what a handle reports while its thread runs,
 * after it has ended and once the handle is closed. A test and its thread share a Gate: the thread
 * stores its id and sleeps in a loop until the test opens the gate, so the test decides how long
 * it runs. The gate lies on the test's stack, so the thread must be waited for before the test
 * returns.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "win32/windows.h"

namespace {

struct Gate {
  std::atomic<bool> open{false};
  std::atomic<DWORD> seenId{0};
};

DWORD WaitForGate(LPVOID p) {
  auto* gate = static_cast<Gate*>(p);
  gate->seenId = GetCurrentThreadId();
  while (!gate->open) Sleep(1);
  return 42;
}

TEST(Threads, HandleReportsRunningThenExitCode) {
  Gate gate;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, WaitForGate, &gate, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
  gate.open = true;
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(gate.seenId.load(), id);
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  // An ended thread stays signalled until its handle is closed.
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_FALSE(CloseHandle(thread));
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(GetExitCodeThread(thread, &code));
}

TEST(Threads, ClosingTheHandleLeavesTheThreadRunning) {
  // Static, because only a lambda without captures converts to a thread function.
  static std::atomic<int> ran{0};
  auto work = [](LPVOID) -> DWORD {
    Sleep(20);
    ran = 1;
    return 0;
  };
  HANDLE thread = CreateThread(nullptr, 0, work, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));
  // Gives the thread about a second: 500 times 2 ms.
  for (int i = 0; i < 500 && ran == 0; ++i) Sleep(2);
  EXPECT_EQ(ran.load(), 1);
}

TEST(Threads, RefusesWhatItCannotDo) {
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CreateThread(nullptr, 0, WaitForGate, nullptr, CREATE_SUSPENDED, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(Clock, SleepAndTickCountAgree) {
  DWORD before = GetTickCount();
  Sleep(30);
  // The unsigned difference stays right when the tick count wraps to zero.
  DWORD elapsed = GetTickCount() - before;
  // One less than 30, for the rounding to whole milliseconds.
  EXPECT_GE(elapsed, 29u);
  EXPECT_LT(elapsed, 1000u);
}

}  // namespace
