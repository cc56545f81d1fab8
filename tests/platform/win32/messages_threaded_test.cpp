// Windows belong to the thread that made them: their messages wait for that thread.
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "win32/sdl_host.h"
#include "win32/sdl_windows.h"

#include "win32/window_frames.h"
#include "window_fixture.h"

namespace {

// Lies above the numbers the tests post to these windows, so none of them ends a loop by accident.
constexpr UINT kStop = WM_USER + 99;

// A thread of the layer that runs `body`.
class Worker {
 public:
  // The thread starts inside the constructor, so everything that `body` refers to must exist
  // beforehand and outlive this object.
  explicit Worker(std::function<void()> body) : body_(std::move(body)) {
    handle_ = CreateThread(nullptr, 0, &Worker::Run, this, 0, &id_);
  }
  // Waits for the thread before closing its handle, so variables captured by reference stay valid
  // as long as they were declared before the worker.
  ~Worker() {
    Join();
    CloseHandle(handle_);
  }
  // May be called repeatedly: the handle of an ended thread stays signalled, so later waits return
  // at once.
  void Join() { WaitForSingleObject(handle_, INFINITE); }
  DWORD id() const { return id_; }

 private:
  static DWORD Run(LPVOID self) {
    static_cast<Worker*>(self)->body_();
    return 0;
  }
  std::function<void()> body_;
  HANDLE handle_ = nullptr;
  DWORD id_ = 0;
};

// A window made on a thread of its own, whose message loop runs until it is stopped.
class WindowThread {
 public:
  // Returns only when the window exists. The thread stores the handle before it sets the atomic
  // flag, so hwnd() is valid for whoever constructed the object.
  WindowThread()
      : worker_([this] {
          hwnd_ = MakeTopLevel(&log, 100, 100, WS_POPUP);
          ready_ = true;
          MSG msg;
          while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            // PostQuitMessage acts on the calling thread, so it has to be called here, in the loop
            // of the window's own thread. The next GetMessageW then returns 0 and ends the loop.
            if (msg.message == kStop) PostQuitMessage(0);
            DispatchMessageW(&msg);
          }
          // Done on this thread because only the owner can destroy a window.
          DestroyWindow(hwnd_);
        }) {
    while (!ready_) Sleep(1);
  }
  ~WindowThread() { Stop(); }
  // A second call is harmless: the post to the destroyed window fails and the join returns at
  // once. The destructor relies on this when a test has already stopped the thread.
  void Stop() {
    PostMessageW(hwnd_, kStop, 0, 0);
    worker_.Join();
  }
  HWND hwnd() const { return hwnd_; }
  DWORD thread() const { return worker_.id(); }
  MessageLog log;

 private:
  std::atomic<bool> ready_{false};
  HWND hwnd_ = nullptr;
  // Declared last so that the flag, the handle and the log are initialised before the thread
  // starts using them, and so that it is destroyed, and joined, first.
  Worker worker_;
};

TEST(ThreadMessages, AnotherThreadCannotTakeAWindowsMessages) {
  MessageLog log;
  HWND hwnd = MakeTopLevel(&log);
  PumpPending();
  PostMessageW(hwnd, WM_USER + 1, 0, 0);
  // The starting values differ from the expected ones, so a result that was never written fails
  // the checks.
  std::atomic<int> tookAny{-1}, tookWindow{-1}, getResult{0};
  Worker([&] {
    MSG msg;
    tookAny = PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    tookWindow = PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE);
    getResult = GetMessageW(&msg, hwnd, 0, 0);  // would wait for ever
  }).Join();
  EXPECT_EQ(tookAny.load(), FALSE);
  EXPECT_EQ(tookWindow.load(), FALSE);
  EXPECT_EQ(getResult.load(), -1);
  MSG msg;
  // The message is still there for the owner, so the failed attempts did not remove it either.
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  DestroyWindow(hwnd);
}

TEST(ThreadMessages, PostsFromAnotherThreadArriveInOrderAndWakeTheWaiter) {
  // Once for the main thread (which waits on SDL, its video running) and once for a window of
  // another thread (which waits on its queue alone).
  MessageLog log;
  HWND mainWindow = MakeTopLevel(&log);
  PumpPending();
  constexpr int kCount = 200;
  auto postLater = [](HWND target) {
    return [target] {
      // The pause gives the receiver time to block, so that the first post has to wake it and does
      // not find it still on its way into the wait.
      Sleep(80);
      for (int i = 0; i < kCount; ++i) PostMessageW(target, WM_USER + 1, static_cast<WPARAM>(i), 0);
    };
  };
  {
    Worker poster(postLater(mainWindow));
    MSG msg;
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(GetMessageW(&msg, mainWindow, WM_USER + 1, WM_USER + 1), TRUE);
    auto waited = std::chrono::steady_clock::now() - start;
    // The post comes after about 80 ms, and the wide margin up to 600 allows for a slow machine
    // while still catching a wait that ends only by some long timeout.
    EXPECT_LT(waited, std::chrono::milliseconds(600)) << "the post did not wake GetMessageW";
    EXPECT_EQ(msg.wParam, 0u);
    for (int i = 1; i < kCount; ++i) {
      ASSERT_EQ(GetMessageW(&msg, mainWindow, WM_USER + 1, WM_USER + 1), TRUE);
      ASSERT_EQ(msg.wParam, static_cast<WPARAM>(i));
    }
  }
  DestroyWindow(mainWindow);

  // Filled by the owner thread alone and read here only after Join(), so these need no lock.
  std::vector<WPARAM> got;
  std::chrono::steady_clock::duration waited{};
  HWND workerWindow = nullptr;
  std::atomic<bool> ready{false};
  Worker owner([&] {
    workerWindow = MakeTopLevel(&log, 10, 10, WS_POPUP);
    ready = true;
    MSG msg;
    auto start = std::chrono::steady_clock::now();
    // The count is tested first; otherwise the loop would wait for a message after the last one
    // and never end.
    while (got.size() < kCount && GetMessageW(&msg, nullptr, WM_USER + 1, WM_USER + 1) > 0) {
      if (got.empty()) waited = std::chrono::steady_clock::now() - start;
      got.push_back(msg.wParam);
    }
    DestroyWindow(workerWindow);
  });
  while (!ready) Sleep(1);
  // This time the posting runs on the main thread, with the trailing parentheses calling the
  // lambda that postLater returns.
  postLater(workerWindow)();
  owner.Join();
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(got[i], static_cast<WPARAM>(i));
  EXPECT_LT(waited, std::chrono::milliseconds(600));
}

TEST(ThreadMessages, SendMessageRunsOnTheOwnerAndReturnsItsAnswer) {
  WindowThread other;
  other.log.Clear();
  LRESULT textLength = SendMessageW(other.hwnd(), WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(textLength, 4);  // "test"
  SendMessageW(other.hwnd(), WM_USER + 5, 1, 2);
  auto got = other.log.Of(WM_USER + 5);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].thread, other.thread());

  // The other way: a thread sends to a window of the main thread while the main thread waits
  // in GetMessageW; and the owner's procedure, while handling it, sends back to the sender.
  MessageLog log;
  HWND mainWindow = MakeTopLevel(&log);
  PumpPending();
  std::atomic<LRESULT> answer{-1};
  Worker sender([&] {
    answer = SendMessageW(mainWindow, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(other.hwnd(), WM_USER + 6, 0, 0);
    // Posted after both sends have returned, so when the loop below sees this message the answers
    // are complete.
    PostMessageW(mainWindow, WM_USER + 7, 0, 0);
  });
  MSG msg;
  // Sent messages are not returned by GetMessageW; it runs them while it waits. Without this loop
  // the sender would block for ever.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    if (msg.message == WM_USER + 7) break;
  }
  sender.Join();
  EXPECT_EQ(answer.load(), 4);
  auto sent = log.Of(WM_GETTEXTLENGTH);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].thread, GetCurrentThreadId());
  EXPECT_EQ(other.log.Of(WM_USER + 6).size(), 1u);
  DestroyWindow(mainWindow);
}

// Sends that nest across two threads: each waiting sender runs the call sent back to it.
WNDPROC g_mainProc = nullptr;
// Window procedures are plain functions and cannot capture, so the handles and the replaced
// procedures are kept in globals, set before the first nested send.
WNDPROC g_otherProc = nullptr;
HWND g_mainWindow = nullptr;
HWND g_otherWindow = nullptr;

LRESULT MainNesting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 20) return 100 + SendMessageW(g_otherWindow, WM_USER + 21, 0, 0);
  return CallWindowProcW(g_mainProc, hwnd, message, wParam, lParam);
}

LRESULT OtherNesting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 21) return 7;
  if (message == WM_USER + 22) return 1000 + SendMessageW(g_mainWindow, WM_USER + 20, 0, 0);
  return CallWindowProcW(g_otherProc, hwnd, message, wParam, lParam);
}

TEST(ThreadMessages, NestedSendsBetweenTwoThreadsDoNotDeadlock) {
  WindowThread other;
  MessageLog log;
  g_mainWindow = MakeTopLevel(&log);
  g_otherWindow = other.hwnd();
  g_mainProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(g_mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainNesting)));
  g_otherProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(g_otherWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OtherNesting)));
  // The main thread sends 22 and blocks. The other thread handles it by sending 20 back, which the
  // blocked main thread must run; that one sends 21, which the other thread must run while it
  // waits in turn. The answers add up on the way back: 7, then 100 + 7 = 107, then 1000 + 107 =
  // 1107.
  EXPECT_EQ(SendMessageW(g_otherWindow, WM_USER + 22, 0, 0), 1107);
  // Puts the old procedure back before `other` stops its loop and destroys the window.
  SetWindowLongPtrW(g_otherWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_otherProc));
  DestroyWindow(g_mainWindow);
}

TEST(ThreadMessages, ADueTimerThatTheFilterPassesOverDoesNotKeepTheWaiterBusy) {
  MessageLog log, timerLog;
  HWND waited = MakeTopLevel(&log, 50, 50);
  HWND ticking = MakeTopLevel(&timerLog, 50, 50);
  PumpPending();
  ASSERT_NE(SetTimer(ticking, 1, 10, nullptr), 0u);
  // Lets the timer come due before the wait begins, so there is a pending timer that the filter
  // for `waited` has to pass over.
  Sleep(20);
  // std::clock() measures processor time and not elapsed time, so a sleeping wait costs almost
  // nothing. The post comes after 150 ms; a spinning wait would use about that much, twice the
  // limit of 75.
  std::clock_t cpuBefore = std::clock();
  Worker poster([&] {
    Sleep(150);
    PostMessageW(waited, WM_USER + 3, 0, 0);
  });
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, waited, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 3);
  double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuMs, 75.0) << "GetMessageW spun while it waited";
  KillTimer(ticking, 1);
  DestroyWindow(waited);
  DestroyWindow(ticking);
}

TEST(ThreadMessages, WaitingForAWindowThatGoesEndsTheWait) {
  MessageLog log;
  HWND hwnd = MakeTopLevel(&log, 50, 50);
  PumpPending();
  Worker closer([&] {
    Sleep(50);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);  // the default procedure destroys it, on this thread
  });
  MSG msg;
  // The window disappears while its owner is inside the call, and the wait must end with -1, the
  // same answer as for a handle that was invalid from the start.
  EXPECT_EQ(GetMessageW(&msg, hwnd, 0, 0), -1);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(ThreadMessages, SendersDoNotHangOnAnEndedThread) {
  HWND orphan = nullptr;
  DWORD ownerId = 0;
  {
    MessageLog log;
    // The closing brace joins the thread, and the log, declared first, outlives it.
    Worker owner([&] { orphan = MakeTopLevel(&log, 10, 10, WS_POPUP); });
    ownerId = owner.id();
  }
  // The thread ended without destroying its window: the window went with it.
  EXPECT_NE(ownerId, 0u);
  EXPECT_FALSE(IsWindow(orphan));
  EXPECT_EQ(SendMessageW(orphan, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageW(orphan, WM_USER, 0, 0));
}

TEST(ThreadMessages, WindowCallsFromAnotherThreadRunOnTheOwner) {
  WindowThread other;
  other.log.Clear();
  // The call returns only after the owner has handled the change, so the log can be read straight
  // away without pumping or sleeping.
  ASSERT_TRUE(MoveWindow(other.hwnd(), 0, 0, 300, 200, TRUE));
  auto sizes = other.log.Of(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].thread, other.thread());
  EXPECT_EQ(LOWORD(sizes[0].lParam), 300);
  RECT client{};
  ASSERT_TRUE(GetClientRect(other.hwnd(), &client));
  // The window is a plain popup without a frame, so its client area is as wide as the window.
  EXPECT_EQ(client.right, 300);
  EXPECT_TRUE(SetWindowTextW(other.hwnd(), L"renamed"));
  wchar_t text[16];
  EXPECT_EQ(GetWindowTextW(other.hwnd(), text, 16), 7);
  EXPECT_STREQ(text, L"renamed");
  // Only the owner destroys a window.
  EXPECT_FALSE(DestroyWindow(other.hwnd()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(IsWindow(other.hwnd()));
  // Nor may another thread set its timers.
  EXPECT_EQ(SetTimer(other.hwnd(), 1, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(ThreadMessages, FramesFromAnotherThreadReachTheScreenAtTheNextPump) {
  MessageLog topLog, childLog;
  HWND top = MakeTopLevel(&topLog, 106, 80);
  HWND child = MakeChild(&childLog, top, 1, 0, 0, 100, 50);
  PumpPending();
  std::vector<std::uint32_t> pixels(100 * 50, 0xFF336699);
  Worker([&] { EXPECT_TRUE(Win32PresentFrame(child, pixels.data(), 100, 50)); }).Join();
  // The hand-over woke the main thread through SDL's queue, where it waits for input.
  SDL_Event wake;
  // Peeking leaves the event in SDL's queue, so the pump that follows still finds it.
  EXPECT_EQ(SDL_PeepEvents(&wake, 1, SDL_PEEKEVENT, win32_internal::WakeEventType(), win32_internal::WakeEventType()), 1);
  PumpPending();
  SDL_Surface* surface = SDL_GetWindowSurface(win32_internal::SdlWindowOf(top));
  ASSERT_NE(surface, nullptr);
  Uint32 pixel = 0;
  // Reads the point (10, 10) of the top window's surface: ten rows down by the pitch and ten
  // pixels across. The child sits at the origin, so this point lies inside its frame. Converting
  // to ARGB makes the check independent of the surface's own format.
  SDL_ConvertPixels(1, 1, surface->format->format, static_cast<Uint8*>(surface->pixels) + 10 * surface->pitch +
                        10 * surface->format->BytesPerPixel,
                    surface->pitch, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  // The alpha bits are set on both sides, since a window surface need not store any.
  EXPECT_EQ(pixel | 0xFF000000, 0xFF336699u);
  std::vector<std::uint32_t> read;
  int w = 0, h = 0;
  ASSERT_TRUE(Win32ReadPresentedFrame(child, read, w, h));
  EXPECT_EQ(read, pixels);
  DestroyWindow(top);
}

}  // namespace
