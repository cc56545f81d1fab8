/*
 * Moves posted messages, cross-thread calls, paint requests and timer ticks to the thread that
 * must handle them, through one queue per thread. CurrentQueue creates and registers the queue,
 * and ThreadEnded unregisters and closes it. A message loop should read WakeCount before it looks
 * with RunSentCalls and Take, then pass that count to Wait, so that a wake arriving in between is
 * noticed. RunOnOwner joins two queues: the call waits in the owner's, while its completion is
 * signalled through the sender's mutex and condition variable.
 */
#include "win32/message_queue.h"

#include <algorithm>
#include <unordered_map>

#include <SDL.h>

#include "win32/sdl_host.h"
#include "win32/thread_state.h"
#include "win32/win_base.h"
#include "win32/window_object.h"

namespace win32_internal {
namespace {

// The mutex guards only the table; each queue has its own. Lookups copy the shared_ptr, so a queue
// outlives its removal for as long as someone uses it.
struct Queues {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> byThread;
};

Queues& TheQueues() {
  static auto* queues = new Queues;  // outlives every thread, also at exit
  return *queues;
}

// Trivially destructible, so that it is still usable while the thread's other thread_local
// objects go; the table of queues owns the queue.
thread_local ThreadQueue* t_queue = nullptr;

std::atomic<LONG> g_cursorX{0};
std::atomic<LONG> g_cursorY{0};

// A range of 0 to 0 means no range. WM_QUIT passes every window filter but not a range that
// excludes it, such as one of keyboard messages only.
bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
  if (first != 0 || last != 0) {
    if (m.message < first || m.message > last) return false;
  }
  if (m.message == WM_QUIT || filter == nullptr) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return m.hwnd == nullptr;
  return m.hwnd == filter;
}

// The thread ends: its queue closes, and its windows go without their procedures being called
// (the thread can no longer run them). Children of those windows go with them.
void ThreadEnded(DWORD thread) {
  // This reference keeps the queue alive after the erase, so that Close can run once the table's
  // mutex is released.
  std::shared_ptr<ThreadQueue> queue;
  {
    Queues& queues = TheQueues();
    std::lock_guard lock(queues.mutex);
    auto it = queues.byThread.find(thread);
    if (it != queues.byThread.end()) {
      queue = it->second;
      queues.byThread.erase(it);
    }
  }
  if (queue) queue->Close();
  t_queue = nullptr;
  std::lock_guard lock(WindowsMutex());
  std::vector<HWND> doomed = WindowsOfThreadLocked(thread);
  while (!doomed.empty()) {
    HWND hwnd = doomed.back();
    doomed.pop_back();
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) continue;
    // Children are collected before their parent is removed, and they go whichever thread owns
    // them. One may be listed twice; its second lookup finds nothing and is skipped.
    doomed.insert(doomed.end(), window->children.begin(), window->children.end());
    RemoveWindowLocked(hwnd);  // the SDL window, if any, stays with SDL until the process ends
  }
}

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (t_queue != nullptr) return t_queue->shared_from_this();
  DWORD thread = CurrentThreadId();
  SetThreadExitHandler(&ThreadEnded);
  auto queue = std::make_shared<ThreadQueue>(thread, IsMainThread());
  {
    Queues& queues = TheQueues();
    std::lock_guard lock(queues.mutex);
    queues.byThread[thread] = queue;
  }
  // The raw pointer stays valid because the table holds the queue until ThreadEnded, which clears
  // the pointer.
  t_queue = queue.get();
  return queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD thread) {
  Queues& queues = TheQueues();
  std::lock_guard lock(queues.mutex);
  auto it = queues.byThread.find(thread);
  return it == queues.byThread.end() ? nullptr : it->second;
}

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd) {
  DWORD thread = OwnerThreadOf(hwnd);
  return thread != 0 ? QueueOfThread(thread) : nullptr;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  m.pt = CursorPosition();
  return m;
}

POINT CursorPosition() { return POINT{g_cursorX.load(), g_cursorY.load()}; }

void SetCursorPosition(POINT pt) {
  g_cursorX.store(pt.x);
  g_cursorY.store(pt.y);
}

// An unknown window also sets the last error; an owner without an open queue just gives
// `fallback`.
LRESULT RunOnOwner(HWND hwnd, std::function<LRESULT()> work, LRESULT fallback) {
  DWORD owner = OwnerThreadOf(hwnd);
  if (owner == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return fallback;
  }
  if (owner == CurrentThreadId()) return work();
  std::shared_ptr<ThreadQueue> queue = QueueOfThread(owner);
  if (!queue) return fallback;
  auto call = std::make_shared<SentCall>();
  call->work = std::move(work);
  call->fallback = fallback;
  call->result = fallback;
  // The sender must be set before Send, because the owner may run and complete the call at once.
  call->sender = CurrentQueue();
  if (!queue->Send(call)) return fallback;
  call->sender->AwaitReply(call);
  // Reading without the lock is sound: AwaitReply saw `done` under the same mutex that Complete
  // held while writing the result.
  return call->result;
}

bool ThreadQueue::Post(const MSG& message) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    posted_.push_back(message);
  }
  // Wake locks mutex_ itself, so the lock above has to be released first.
  Wake();
  return true;
}

bool ThreadQueue::Send(const std::shared_ptr<SentCall>& call) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    sent_.push_back(call);
  }
  Wake();
  return true;
}

void ThreadQueue::RequestPaint(HWND hwnd) {
  {
    std::lock_guard lock(mutex_);
    // A window already waiting for WM_PAINT is not added again, so repeated requests merge into
    // one message.
    if (closed_ || std::find(paint_.begin(), paint_.end(), hwnd) != paint_.end()) return;
    paint_.push_back(hwnd);
  }
  Wake();
}

void ThreadQueue::Wake() {
  {
    std::lock_guard lock(mutex_);
    // The count changes under the mutex, so a waiter cannot miss it between testing its condition
    // and going to sleep.
    ++wakes_;
  }
  changed_.notify_all();
  // The main thread may be waiting inside SDL for input: an event of our own wakes it. One
  // such event in SDL's queue at a time is enough.
  if (isMain_ && VideoStarted() && !sdlWakePending_.exchange(true)) {
    SDL_Event event{};
    event.type = WakeEventType();
    // If the event was not queued, the flag must drop again, or later wakes would count on an
    // event that does not exist.
    if (SDL_PushEvent(&event) <= 0) sdlWakePending_.store(false);
  }
}

// Quitting is a flag and not a posted message, which lets TakeLocked deliver matching posted
// messages first. A second call before delivery replaces the exit code and still yields one
// WM_QUIT.
void ThreadQueue::PostQuit(int exitCode) {
  std::lock_guard lock(mutex_);
  quit_ = true;
  quitCode_ = exitCode;
}

// Locks the sender's mutex, not this queue's, because the sender sleeps on its own condition
// variable in AwaitReply.
void ThreadQueue::Complete(const std::shared_ptr<SentCall>& call, LRESULT result) {
  ThreadQueue& sender = *call->sender;
  {
    std::lock_guard lock(sender.mutex_);
    call->result = result;
    call->done = true;
    ++sender.wakes_;
  }
  sender.changed_.notify_all();
}

bool ThreadQueue::RunSentCalls() {
  bool ran = false;
  for (;;) {
    std::shared_ptr<SentCall> call;
    {
      std::lock_guard lock(mutex_);
      if (sent_.empty()) break;
      // Each call is taken out under the lock but run without it, so the work itself may post,
      // send or run further calls on this queue.
      call = sent_.front();
      sent_.pop_front();
    }
    Complete(call, call->work());
    ran = true;
  }
  return ran;
}

void ThreadQueue::AwaitReply(const std::shared_ptr<SentCall>& call) {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Wakes for the reply or for an incoming call. Once the reply is in, calls still queued are
      // left for a later RunSentCalls.
      changed_.wait(lock, [&] { return call->done || !sent_.empty(); });
      if (call->done) return;
    }
    // Another thread sends to this one while it waits: run that call, or both would wait.
    RunSentCalls();
  }
}

bool ThreadQueue::Take(MSG& message, HWND filter, UINT first, UINT last, bool remove) {
  std::lock_guard lock(mutex_);
  return TakeLocked(message, filter, first, last, remove);
}

// The caller holds mutex_. Sources are tried in a fixed order: posted messages, quit, paint, then
// timers, so a timer ticks only when nothing before it matches. Messages other than posted ones
// are built here and carry the time of retrieval.
bool ThreadQueue::TakeLocked(MSG& message, HWND filter, UINT first, UINT last, bool remove) {
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (!Matches(*it, filter, first, last)) continue;
    message = *it;
    if (remove) posted_.erase(it);
    return true;
  }
  if (quit_) {
    MSG quit = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0);
    if (Matches(quit, filter, first, last)) {
      message = quit;
      if (remove) quit_ = false;
      return true;
    }
  }
  for (auto it = paint_.begin(); it != paint_.end(); ++it) {
    MSG paint = MakeMessage(*it, WM_PAINT, 0, 0);
    if (!Matches(paint, filter, first, last)) continue;
    message = paint;
    // One WM_PAINT per invalidation: the layer has no update regions to validate later.
    if (remove) paint_.erase(it);
    return true;
  }
  auto now = std::chrono::steady_clock::now();
  for (Timer& timer : timers_) {
    if (timer.due > now) continue;
    MSG tick = MakeMessage(timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc));
    if (!Matches(tick, filter, first, last)) continue;
    message = tick;
    // The next tick counts from now, so missed ones collapse: a 100 ms timer due at 1000 and taken
    // at 1350 is next due at 1450.
    if (remove) timer.due = now + std::chrono::milliseconds(timer.elapse);
    return true;
  }
  return false;
}

std::uint64_t ThreadQueue::WakeCount() {
  std::lock_guard lock(mutex_);
  return wakes_;
}

void ThreadQueue::Wait(std::uint64_t seen, std::chrono::steady_clock::time_point lookedAt) {
  std::unique_lock lock(mutex_);
  auto next = std::chrono::steady_clock::time_point::max();
  for (const Timer& timer : timers_) {
    // Timers already due at `lookedAt` are left out, since they would end the wait at once and
    // make the caller spin. Looked at 500 with timers due at 480 and 620, the deadline is 620.
    if (timer.due > lookedAt) next = std::min(next, timer.due);
  }
  if (isMain_ && VideoStarted()) {
    // A wake before this test shows in the count; one after it pushes an SDL event that ends the
    // wait below.
    if (wakes_ != seen) return;
    lock.unlock();
    int timeout = 1000;
    if (next != std::chrono::steady_clock::time_point::max()) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now()).count();
      // The cast truncates, so 1 is added to avoid waking early: 4.6 ms left waits 5. An overdue
      // timer gives 0, and the cap is one second.
      timeout = static_cast<int>(std::clamp<long long>(ms + 1, 0, 1000));
    }
    // With a null event pointer SDL leaves the event in its queue for the pump to read.
    SDL_WaitEventTimeout(nullptr, timeout);
    return;
  }
  auto woken = [&] { return wakes_ != seen; };
  if (next == std::chrono::steady_clock::time_point::max()) {
    changed_.wait(lock, woken);
  } else {
    changed_.wait_until(lock, next, woken);
  }
}

// Setting a timer again with the same window and id restarts it in place. Without a window, an id
// that matches no existing timer is replaced by a fresh one. For a window timer with id 0 the
// result is 1, since 0 would read as failure, while the stored id stays 0.
UINT_PTR ThreadQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  std::lock_guard lock(mutex_);
  auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(elapse);
  for (Timer& timer : timers_) {
    if (timer.hwnd == hwnd && timer.id == id && (hwnd != nullptr || id != 0)) {
      timer.elapse = elapse;
      timer.proc = proc;
      timer.due = due;
      return hwnd != nullptr ? (id != 0 ? id : 1) : id;
    }
  }
  if (hwnd == nullptr) id = ++nextTimerId_;
  timers_.push_back(Timer{hwnd, id, elapse, proc, due});
  // Raising the count makes a Wait that holds an older one return, so the new due time is taken
  // into account.
  ++wakes_;
  return hwnd != nullptr ? (id != 0 ? id : 1) : id;
}

bool ThreadQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  // Ticks are built from this table on demand, so erasing the entry leaves no generated WM_TIMER
  // behind.
  timers_.erase(it);
  return true;
}

bool ThreadQueue::HasTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  std::lock_guard lock(mutex_);
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.proc == proc && proc != nullptr; });
}

// Sent calls are left alone, because their senders still wait for a reply.
void ThreadQueue::ForgetWindow(HWND hwnd) {
  std::lock_guard lock(mutex_);
  posted_.erase(std::remove_if(posted_.begin(), posted_.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                posted_.end());
  paint_.erase(std::remove(paint_.begin(), paint_.end(), hwnd), paint_.end());
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                timers_.end());
}

void ThreadQueue::Close() {
  std::deque<std::shared_ptr<SentCall>> waiting;
  {
    std::lock_guard lock(mutex_);
    // Closing and emptying happen under one lock, so a call is either swapped out here and
    // answered or refused by Send.
    closed_ = true;
    waiting.swap(sent_);
    posted_.clear();
    paint_.clear();
    timers_.clear();
  }
  // Runs after the lock is released because Complete takes each sender's mutex; no two queue
  // mutexes are held together.
  for (auto& call : waiting) Complete(call, call->fallback);
}

}  // namespace win32_internal
