// The message calls: posting, sending, peeking, waiting and dispatching, and timers.
#include <chrono>
#include <memory>

#include "win32/message_queue.h"
#include "win32/sdl_events.h"
#include "win32/sdl_host.h"
#include "win32/thread_state.h"
#include "win32/win_base.h"
#include "win32/win_user.h"
#include "win32/window_object.h"

using namespace win32_internal;

namespace {

bool IsOwnFilter(HWND hwnd) {
  if (hwnd == nullptr || hwnd == reinterpret_cast<HWND>(-1)) return true;
  return OwnerThreadOf(hwnd) == CurrentThreadId();
}

}  // namespace

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ThreadQueue> queue = hwnd == nullptr ? CurrentQueue() : QueueOfWindow(hwnd);
  if (!queue || !queue->Post(MakeMessage(hwnd, message, wParam, lParam))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunOnOwner(hwnd, [=] { return CallProc(hwnd, message, wParam, lParam); });
}

void PostQuitMessage(int exitCode) { CurrentQueue()->PostQuit(exitCode); }

BOOL PeekMessageW(LPMSG message, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (message == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  if (queue->isMain() && VideoStarted()) PumpSdlEvents();
  queue->RunSentCalls();
  // Another thread's window has no messages in this thread's queue.
  if (!IsOwnFilter(hwnd)) return FALSE;
  return queue->Take(*message, hwnd, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG message, HWND hwnd, UINT first, UINT last) {
  if (message == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (!IsOwnFilter(hwnd)) {
    // Windows would wait for ever here; a clear error is kinder.
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  for (;;) {
    if (!IsOwnFilter(hwnd)) {  // the window went while this thread waited for it
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    std::uint64_t seen = queue->WakeCount();
    auto lookedAt = std::chrono::steady_clock::now();
    if (PeekMessageW(message, hwnd, first, last, PM_REMOVE)) return message->message == WM_QUIT ? FALSE : TRUE;
    queue->Wait(seen, lookedAt);
  }
}

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (message->message == WM_TIMER && message->lParam != 0) {
    // Only a procedure that SetTimer was given is called: a WM_TIMER that anyone may post must
    // not make this thread jump to an address of the poster's choosing.
    auto proc = reinterpret_cast<TIMERPROC>(message->lParam);
    if (CurrentQueue()->HasTimerProc(message->hwnd, message->wParam, proc)) {
      proc(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
      return 0;
    }
    if (message->hwnd == nullptr) return 0;
  }
  if (message->hwnd == nullptr) return 0;
  // Only the owner runs a window's procedure; another thread's window is left alone.
  if (OwnerThreadOf(message->hwnd) != CurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return CallProc(message->hwnd, message->message, message->wParam, message->lParam);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd != nullptr) {
    DWORD owner = OwnerThreadOf(hwnd);
    if (owner == 0 || owner != CurrentThreadId()) {
      SetLastError(owner == 0 ? ERROR_INVALID_WINDOW_HANDLE : ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  return CurrentQueue()->SetTimer(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (!CurrentQueue()->KillTimer(hwnd, id)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
