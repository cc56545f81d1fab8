// The message queue of one thread. Internal to the layer.
//
// Each thread that makes a window or takes part in messaging has one queue. Posted messages
// of a window go to the queue of the window's owner; a call that another thread sends waits in
// the owner's queue until one of the owner's message calls runs it. The main thread's queue is
// also woken through SDL's event queue, because that thread waits on SDL for input.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "win32/win_types.h"

namespace win32_internal {

class ThreadQueue;

// A call made on another thread's behalf: a window message, or any work that must run on the
// owner's thread. The sender waits until `done`, which its own queue's mutex guards.
struct SentCall {
  std::function<LRESULT()> work;
  LRESULT fallback = 0;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  std::chrono::steady_clock::time_point due;
};

class ThreadQueue : public std::enable_shared_from_this<ThreadQueue> {
 public:
  ThreadQueue(DWORD thread, bool isMain) : thread_(thread), isMain_(isMain) {}

  DWORD thread() const { return thread_; }
  bool isMain() const { return isMain_; }

  // Any thread. False when the queue's thread has ended.
  bool Post(const MSG& message);
  bool Send(const std::shared_ptr<SentCall>& call);
  void RequestPaint(HWND hwnd);
  void Wake();

  // The owning thread only.
  void PostQuit(int exitCode);
  // Runs every call that other threads have sent; true when it ran one.
  bool RunSentCalls();
  // The message selection of PeekMessageW, without waiting. filter: null any, (HWND)-1 only
  // messages of no window, else that window.
  bool Take(MSG& message, HWND filter, UINT first, UINT last, bool remove);
  // Counts every wake; Wait(seen, lookedAt) returns once it has moved past `seen`, when a timer
  // falls due that was not yet due when the queue was last looked at, or (main thread with SDL
  // running) when SDL has an event. Timers already due then were passed over by the filter.
  std::uint64_t WakeCount();
  void Wait(std::uint64_t seen, std::chrono::steady_clock::time_point lookedAt);
  // The main thread's pump saw the wake event that Wake pushed into SDL's queue.
  void SdlWakeSeen() { sdlWakePending_.store(false); }
  UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
  bool KillTimer(HWND hwnd, UINT_PTR id);
  bool HasTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
  void ForgetWindow(HWND hwnd);
  // Waits for a call sent to another thread, running calls sent to this one meanwhile.
  void AwaitReply(const std::shared_ptr<SentCall>& call);
  // The thread ends: every waiting sender gets 0 and later posts are refused.
  void Close();

 private:
  void Complete(const std::shared_ptr<SentCall>& call, LRESULT result);
  bool TakeLocked(MSG& message, HWND filter, UINT first, UINT last, bool remove);

  const DWORD thread_;
  const bool isMain_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t wakes_ = 0;
  bool closed_ = false;
  std::deque<MSG> posted_;
  std::deque<std::shared_ptr<SentCall>> sent_;
  std::vector<HWND> paint_;
  std::vector<Timer> timers_;
  bool quit_ = false;
  int quitCode_ = 0;
  UINT_PTR nextTimerId_ = 0x7FF0;
  std::atomic<bool> sdlWakePending_{false};
};

// The calling thread's queue, made on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
// The queue of a thread, or null when it has none (never made one, or has ended).
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD thread);
// The queue of a window's owner, or null.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd);

// A message stamped with the time and the pointer position, as it enters a queue.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The last known mouse position on the screen (MSG::pt).
POINT CursorPosition();
void SetCursorPosition(POINT pt);

// Runs work on the thread that owns the window: at once when that is the calling thread, else
// through that thread's queue, waiting for it. Gives `fallback` when the window or its thread is
// gone.
LRESULT RunOnOwner(HWND hwnd, std::function<LRESULT()> work, LRESULT fallback = 0);

}  // namespace win32_internal
