// Enabling, the active window and the keyboard focus. Each thread has one active top-level
// window and one focused window (the active one or a window inside it), as on Windows; the
// desktop is asked to give the active window's SDL window the keyboard, so that keys typed on a
// display without a window manager reach it too.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "win32/message_queue.h"
#include "win32/sdl_windows.h"
#include "win32/thread_state.h"
#include "win32/win_base.h"
#include "win32/win_user.h"
#include "win32/window_focus.h"
#include "win32/window_object.h"

using namespace win32_internal;

namespace {

// These are handles, not pointers, so a window that has gone is simply not found at the next
// lookup. The focus can be null while a window is active, as after EnableWindow disables the
// focused control.
struct FocusState {
  HWND active = nullptr;
  HWND focus = nullptr;
};

// Guarded by WindowsMutex.
FocusState& StateLocked(DWORD thread) {
  // A thread's first request creates an empty entry. References stay valid while other threads are
  // added, since unordered_map does not move its elements.
  static auto* states = new std::unordered_map<DWORD, FocusState>;
  return (*states)[thread];
}

// Climbs from the window to its top-level window; one disabled window on the way blocks input. A
// null window, a parent that no longer exists or a chain of 256 windows without a top also gives
// false.
bool TakesInputLocked(const Window* window) {
  for (int depth = 0; window != nullptr && depth < 256; ++depth) {
    if (window->style & WS_DISABLED) return false;
    if (window->parent == nullptr) return true;
    window = FindWindowLocked(window->parent);
  }
  return false;
}

// Whether `inner` is `outer` or lies inside it.
bool InsideLocked(HWND inner, HWND outer) {
  for (Window* w = FindWindowLocked(inner); w != nullptr; w = FindWindowLocked(w->parent)) {
    if (w->handle == outer) return true;
  }
  return false;
}

bool CanActivateLocked(const Window* window) {
  return window != nullptr && window->parent == nullptr && !window->destroying && (window->style & WS_VISIBLE) &&
         TakesInputLocked(window);
}

// The enabled visible top-level window that `owner` owns, directly or through disabled ones in
// between (a box opened over a box): the thread's active window when it is one of them, else the
// newest of the nearest.
HWND EnabledPopupLocked(Window* owner) {
  // The active window is tried first, by climbing its owners, so a box already in use keeps its
  // place even if a newer one exists.
  Window* active = FindWindowLocked(StateLocked(owner->thread).active);
  if (CanActivateLocked(active)) {
    Window* w = FindWindowLocked(active->owner);
    for (int depth = 0; w != nullptr && depth < 64; ++depth, w = FindWindowLocked(w->owner)) {
      if (w == owner) return active->handle;
    }
  }
  // The search goes down one level of ownership at a time, eight at most. If A owns the disabled B
  // and B owns the enabled C, the first round finds nothing and leaves {B}, and the second returns
  // C.
  std::vector<HWND> level{owner->handle};
  for (int depth = 0; depth < 8 && !level.empty(); ++depth) {
    std::vector<HWND> next;
    HWND found = nullptr;
    for (HWND candidate : WindowsOfThreadLocked(owner->thread)) {
      Window* w = FindWindowLocked(candidate);
      if (w == nullptr || w->parent != nullptr || !(w->style & WS_VISIBLE)) continue;
      if (std::find(level.begin(), level.end(), w->owner) == level.end()) continue;
      next.push_back(candidate);
      // Handles only grow, so the larger one belongs to the newer window.
      if (CanActivateLocked(w) && (found == nullptr || candidate > found)) found = candidate;
    }
    if (found != nullptr) return found;
    level = std::move(next);
  }
  return nullptr;
}

}  // namespace

namespace win32_internal {

bool TakesInput(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  return TakesInputLocked(FindWindowLocked(hwnd));
}

HWND KeyWindowOf(HWND topLevel) {
  std::lock_guard lock(WindowsMutex());
  Window* top = FindWindowLocked(topLevel);
  if (top == nullptr || top->parent != nullptr || !TakesInputLocked(top)) return nullptr;
  const FocusState& state = StateLocked(top->thread);
  // The thread's focus may lie in another top-level window, so a candidate counts only if it
  // belongs to this one. lastFocus covers the time when the window is not active.
  for (HWND candidate : {state.focus, top->lastFocus}) {
    Window* w = FindWindowLocked(candidate);
    if (w != nullptr && TopLevelOfLocked(w) == top && TakesInputLocked(w)) return candidate;
  }
  return topLevel;
}

void DesktopChoseWindow(HWND topLevel) {
  HWND popup = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    Window* top = FindWindowLocked(topLevel);
    if (top == nullptr || top->parent != nullptr || top->thread != CurrentThreadId()) return;
    if (!TakesInputLocked(top)) {
      popup = EnabledPopupLocked(top);
      if (popup == nullptr) return;
    }
  }
  // The choice is made under the lock and carried out after it, because SetActiveWindow takes the
  // same non-recursive mutex and runs window procedures.
  if (popup == nullptr) {
    if (!IsActive(topLevel)) SetActiveWindow(topLevel);
    return;
  }
  // When the box is already active, SetFocus makes no request to SDL, so the one below is needed
  // in that case.
  SetActiveWindow(popup);
  // The desktop gave the keyboard to the disabled window: it goes back to the box.
  RequestSdlFocus(popup);
}

void ActivateShown(HWND hwnd) {
  {
    std::lock_guard lock(WindowsMutex());
    if (!CanActivateLocked(FindWindowLocked(hwnd))) return;
  }
  SetActiveWindow(hwnd);
}

// Must run while the window is still in the table, because the tests look it up there. lastFocus
// is kept, so a hidden window can get its old focus back when it is activated again.
void FocusLeaves(HWND hwnd, bool destroyed) {
  HWND lostFocus = nullptr;
  HWND successor = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) return;
    FocusState& state = StateLocked(window->thread);
    if (state.focus != nullptr && InsideLocked(state.focus, hwnd)) {
      lostFocus = state.focus;
      state.focus = nullptr;
    }
    if (state.active == hwnd) {
      state.active = nullptr;
      Window* owner = FindWindowLocked(window->owner);
      // An owner that is still disabled is passed over and the thread is left with no active
      // window, so a modal box's owner has to be enabled before the box goes.
      if (CanActivateLocked(owner)) successor = owner->handle;
    }
  }
  // The stored focus is already null here, so the activation below finds no old focus and does not
  // send WM_KILLFOCUS a second time.
  if (lostFocus != nullptr && !destroyed) CallProc(lostFocus, WM_KILLFOCUS, 0, 0);
  if (successor != nullptr) SetActiveWindow(successor);
}

bool IsActive(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  return window != nullptr && StateLocked(window->thread).active == hwnd;
}

}  // namespace win32_internal

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled = false;
  HWND lostFocus = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasDisabled = (window->style & WS_DISABLED) != 0;
    // Nothing changes and no message is sent when the state is already as asked: enabling an
    // enabled window compares false with false and returns FALSE.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
      window->style &= ~WS_DISABLED;
    } else {
      window->style |= WS_DISABLED;
      // Only the focus is dropped. The window stays active and lastFocus stays set, so a later
      // SetActiveWindow can return to the same control once it is enabled.
      FocusState& state = StateLocked(window->thread);
      if (state.focus != nullptr && InsideLocked(state.focus, hwnd)) {
        lostFocus = state.focus;
        state.focus = nullptr;
      }
    }
  }
  if (lostFocus != nullptr) SendMessageW(lostFocus, WM_KILLFOCUS, 0, 0);
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  return window != nullptr && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
  const DWORD me = CurrentThreadId();
  HWND old = nullptr;
  HWND activated = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    FocusState& state = StateLocked(me);
    old = state.focus;
    if (hwnd == nullptr) {
      if (old == nullptr) return nullptr;
      state.focus = nullptr;
    } else {
      Window* window = FindWindowLocked(hwnd);
      if (window == nullptr || window->thread != me) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      if (!TakesInputLocked(window)) return nullptr;
      Window* top = TopLevelOfLocked(window);
      // Stored before the test for a hidden window, so that SetActiveWindow can pick this control
      // later.
      top->lastFocus = hwnd;
      // A hidden window's turn comes when it is shown.
      if (!CanActivateLocked(top)) return old;
      if (hwnd == old) return old;
      state.focus = hwnd;
      // Focusing a control in another top-level window of the thread also makes that window the
      // active one.
      if (state.active != top->handle) {
        state.active = top->handle;
        activated = top->handle;
      }
    }
  }
  if (activated != nullptr) RequestSdlFocus(activated);
  // The state is already updated, so GetFocus inside either handler gives the new window. The
  // loser hears first, and each message names the other window.
  if (old != nullptr) CallProc(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd != nullptr) CallProc(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  std::lock_guard lock(WindowsMutex());
  return StateLocked(CurrentThreadId()).focus;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND previous = nullptr;
  HWND target = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    const FocusState& state = StateLocked(CurrentThreadId());
    previous = state.active;
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->thread != CurrentThreadId() || !CanActivateLocked(window)) return nullptr;
    target = hwnd;
    Window* last = FindWindowLocked(window->lastFocus);
    // The remembered control may have been destroyed, moved to another window or disabled since;
    // then the top-level window takes the focus itself.
    if (last != nullptr && TopLevelOfLocked(last) == window && TakesInputLocked(last)) target = last->handle;
  }
  SetFocus(target);
  return previous;
}

HWND GetActiveWindow() {
  std::lock_guard lock(WindowsMutex());
  return StateLocked(CurrentThreadId()).active;
}
