// Making, destroying, placing and naming windows, and the default window procedure.
#include <algorithm>
#include <cstring>

#include "win32/message_queue.h"
#include "win32/sdl_windows.h"
#include "win32/thread_state.h"
#include "win32/win_base.h"
#include "win32/win_user.h"
#include "win32/window_focus.h"
#include "win32/window_object.h"

using namespace win32_internal;

namespace {

// Both are outer sizes, and CreateWindowExW uses them as a pair: a default width replaces the
// height as well, whatever the caller passed for it.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The casts keep the low 16 bits of each value, so x = -5 travels as 0xFFFB and a receiver must
// sign-extend both halves to get negative positions back.
LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Client origin relative to the parent's client area (top-level: on the screen), for WM_MOVE.
POINT MovePointLocked(const Window& window) {
  // Both origins are screen positions, so their difference is the position within the parent: a
  // child origin of (110, 70) under a parent origin of (100, 50) gives (10, 20). Only `parent`
  // counts here; a top-level window that merely has an owner keeps its screen position.
  POINT p = ClientOriginLocked(window);
  if (Window* parent = FindWindowLocked(window.parent)) {
    POINT base = ClientOriginLocked(*parent);
    p.x -= base.x;
    p.y -= base.y;
  }
  return p;
}

// Runs on the window's owning thread, by way of SetWindowPos. All changes to the Window are made
// in one locked block that leaves its results in locals; the SDL calls and the window procedure
// follow once the lock is released, so a procedure can call back into these functions and other
// threads are not held up by it.
BOOL SetWindowPosHere(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  bool sized = false;
  bool moved = false;
  bool shown = false;
  bool hidden = false;
  SIZE client{};
  POINT movePoint{};
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    RECT r = window->rect;
    if (!(flags & SWP_NOMOVE)) {
      // The old size is taken before the left and top edges change, so a move keeps it: (10, 10,
      // 110, 60) moved to x = 30, y = 10 becomes (30, 10, 130, 60).
      LONG w = r.right - r.left, h = r.bottom - r.top;
      r.left = x;
      r.top = y;
      r.right = x + w;
      r.bottom = y + h;
    }
    if (!(flags & SWP_NOSIZE)) {
      // Measured from the left and top edges as the move above left them, so this step must come
      // second. A negative size is stored as zero.
      r.right = r.left + std::max(width, 0);
      r.bottom = r.top + std::max(height, 0);
    }
    // Widths and heights are compared, not edges, so a pure move does not count as a resize and
    // sends no WM_SIZE.
    sized = (r.right - r.left) != (window->rect.right - window->rect.left) ||
            (r.bottom - r.top) != (window->rect.bottom - window->rect.top);
    moved = r.left != window->rect.left || r.top != window->rect.top;
    window->rect = r;
    if (!(flags & SWP_NOZORDER) && window->parent != nullptr) {
      if (Window* parent = FindWindowLocked(window->parent)) {
        auto& order = parent->children;
        // Taking the window out first keeps it in the list just once. With children A, B, C,
        // placing C after B leaves A, B and then inserts before B, giving A, C, B. If
        // `insertAfter` is not a sibling, the search ends at the end of the list and the window
        // goes on top.
        order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
        // Children run bottom to top; the window goes just below `insertAfter`.
        auto at = order.end();
        if (insertAfter == HWND_BOTTOM) {
          at = order.begin();
        } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
          at = std::find(order.begin(), order.end(), insertAfter);
        }
        order.insert(at, hwnd);
      }
    }
    // Acts only on a real change, so showing a window that is already visible sends no second
    // WM_SHOWWINDOW.
    if ((flags & SWP_SHOWWINDOW) && !(window->style & WS_VISIBLE)) {
      window->style |= WS_VISIBLE;
      shown = true;
    }
    if ((flags & SWP_HIDEWINDOW) && (window->style & WS_VISIBLE)) {
      window->style &= ~WS_VISIBLE;
      hidden = true;
    }
    MarkComposeLocked(window);
    // The stored rectangle is the outer one, while WM_SIZE and WM_MOVE report the client area, so
    // both values are worked out here while the lock still protects the window.
    client = ClientSizeLocked(*window);
    movePoint = MovePointLocked(*window);
  }
  if (hidden) FocusLeaves(hwnd, false);
  SyncSdlGeometry(hwnd);
  if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) SyncSdlShow(hwnd, (flags & SWP_HIDEWINDOW) ? SW_HIDE : SW_SHOW);
  // From here on the window is reached by its handle alone, because each procedure call may
  // destroy it and leave the `window` pointer of the locked block dangling.
  if (shown && !(flags & SWP_NOACTIVATE)) ActivateShown(hwnd);
  if (shown) CallProc(hwnd, WM_SHOWWINDOW, TRUE, 0);
  if (sized) CallProc(hwnd, WM_SIZE, SIZE_RESTORED, PackPoint(client.cx, client.cy));
  if (moved) CallProc(hwnd, WM_MOVE, 0, PackPoint(movePoint.x, movePoint.y));
  if (!(flags & SWP_NOREDRAW) && (sized || moved || shown)) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// The answer is the visibility before the call, not success: FALSE also comes back for a window
// that was hidden and has now been shown. Like SetWindowPosHere, it changes state under the lock
// and notifies afterwards.
BOOL ShowWindowHere(HWND hwnd, int command) {
  bool wasVisible = false;
  bool visible = false;
  bool iconicBefore = false;
  bool iconic = false;
  SIZE client{};
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasVisible = (window->style & WS_VISIBLE) != 0;
    iconicBefore = window->iconic;
    const bool topLevel = window->parent == nullptr;
    switch (command) {
      case SW_HIDE: window->style &= ~WS_VISIBLE; break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
        window->style |= WS_VISIBLE;
        // Only a top-level window can become iconic; a child given a minimise command is merely
        // made visible.
        if (topLevel) window->iconic = true;
        break;
      case SW_RESTORE:
      case SW_SHOWNORMAL:
      case SW_SHOWMAXIMIZED:
        window->style |= WS_VISIBLE;
        window->iconic = false;
        break;
      // SW_SHOW and the other commands leave `iconic` alone, so a minimised window stays
      // minimised, and the test below then does not activate it.
      default: window->style |= WS_VISIBLE; break;
    }
    visible = (window->style & WS_VISIBLE) != 0;
    iconic = window->iconic;
    client = ClientSizeLocked(*window);
    MarkComposeLocked(window);
  }
  if (wasVisible && !visible) FocusLeaves(hwnd, false);
  SyncSdlShow(hwnd, command);
  const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_HIDE && !iconic;
  if (visible && activates) ActivateShown(hwnd);
  if (visible != wasVisible) CallProc(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  // WM_SIZE is sent only when the minimised state flips. Restoring a captioned window of 896 x 600
  // reports its client size, 890 x 570; minimising reports zero.
  if (iconic != iconicBefore) {
    CallProc(hwnd, WM_SIZE, iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
             iconic ? 0 : PackPoint(client.cx, client.cy));
  }
  if (visible && !wasVisible) InvalidateRect(hwnd, nullptr, TRUE);
  return wasVisible ? TRUE : FALSE;
}

}  // namespace

// The window is registered hidden and given its queue and, if top-level, its SDL window before its
// procedure hears of it. Then follow WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, and the showing
// comes last. Any of these calls may destroy the window, which is why its existence is tested
// again along the way. `parent` becomes the parent of a child but only the owner of a top-level
// window.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (className == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool child = (style & WS_CHILD) != 0;
  // x alone decides: when it is CW_USEDEFAULT, the given y is dropped too.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = kDefaultWidth;
    height = kDefaultHeight;
  }
  // Copied under the lock so that the name in CREATESTRUCTW stays valid during the creation
  // messages without reading the class record unlocked.
  std::wstring classNameCopy;
  HWND hwnd;
  {
    std::lock_guard lock(WindowsMutex());
    WindowClass* windowClass = FindClassLocked(className);
    if (windowClass == nullptr) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    Window* parentWindow = FindWindowLocked(parent);
    // A handle that is given but names no window is refused for every style; a null parent is
    // acceptable only without WS_CHILD.
    if (parent != nullptr && parentWindow == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if (child && parentWindow == nullptr) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    auto window = std::make_unique<Window>();
    // Ownership follows the calling thread, even when the parent belongs to another one.
    window->thread = CurrentThreadId();
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    window->instance = instance;
    window->style = style & ~WS_VISIBLE;  // shown below, once it exists
    window->exStyle = exStyle;
    window->text = windowName != nullptr ? windowName : L"";
    window->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (child) {
      window->parent = parent;
      window->id = static_cast<INT_PTR>(reinterpret_cast<std::uintptr_t>(menu));
    } else {
      window->owner = parent;
    }
    classNameCopy = windowClass->name;
    ++windowClass->windows;
    hwnd = AddWindowLocked(std::move(window));
    if (child) {
      // Children run bottom to top, so a new child starts above its siblings.
      parentWindow->children.push_back(hwnd);
      MarkComposeLocked(parentWindow);
    }
  }
  CurrentQueue();  // so that posts to the new window find its owner's queue
  if (!child) MakeSdlWindow(hwnd);

  CREATESTRUCTW create{};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cx = width;
  create.cy = height;
  create.x = x;
  create.y = y;
  // The procedure sees the style as requested, including WS_VISIBLE, although the stored style
  // does not have that bit yet.
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = classNameCopy.c_str();
  create.dwExStyle = exStyle;
  auto createParam = reinterpret_cast<LPARAM>(&create);
  // A zero from WM_NCCREATE ends the test at once, so WM_CREATE is not sent. Only -1 from
  // WM_CREATE means failure; zero is success.
  if (!CallProc(hwnd, WM_NCCREATE, 0, createParam) || CallProc(hwnd, WM_CREATE, 0, createParam) == -1) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    // Set after the cleanup, so that nothing DestroyWindow does can replace this error code.
    SetLastError(ERROR_INVALID_FUNCTION);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;  // destroyed by its own procedure while being made
  SIZE client;
  POINT movePoint;
  {
    std::lock_guard lock(WindowsMutex());
    // The lookup needs no null test: only this thread may destroy the window, and it runs no
    // procedure between the check above and this line.
    Window* window = FindWindowLocked(hwnd);
    client = ClientSizeLocked(*window);
    movePoint = MovePointLocked(*window);
  }
  CallProc(hwnd, WM_SIZE, SIZE_RESTORED, PackPoint(client.cx, client.cy));
  CallProc(hwnd, WM_MOVE, 0, PackPoint(movePoint.x, movePoint.y));
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  // The size, move and show handlers may have destroyed the window as well, so a dead handle is
  // not returned.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// WM_DESTROY reaches the window before its children are destroyed, and WM_NCDESTROY after. The
// Window object is removed only then, so its procedure can still read its user data and text
// during both messages.
BOOL DestroyWindow(HWND hwnd) {
  std::vector<HWND> children;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (window->thread != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A procedure that calls DestroyWindow again while handling WM_DESTROY gets FALSE here instead
    // of starting a second round.
    if (window->destroying) return FALSE;
    window->destroying = true;
    // A copy, because the children are destroyed without the lock, while the parent's own list may
    // change.
    children = window->children;
  }
  FocusLeaves(hwnd, true);
  CallProc(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : children) {
    // A child may belong to another thread, and DestroyWindow refuses any caller but the owner, so
    // the call is carried over to that thread.
    RunOnOwner(child, [child] { return static_cast<LRESULT>(DestroyWindow(child)); });
  }
  CallProc(hwnd, WM_NCDESTROY, 0, 0);
  SDL_Window* sdl = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    std::unique_ptr<Window> gone = RemoveWindowLocked(hwnd);
    // The SDL handle is saved before `gone` deletes the Window at the end of this block; the SDL
    // window itself is dropped after the lock is released.
    if (gone) sdl = gone->sdl;
  }
  // The thread check at the top guarantees that the current queue is the one that belongs to this
  // window.
  CurrentQueue()->ForgetWindow(hwnd);
  DropSdlWindow(sdl);
  return TRUE;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Calls the given procedure directly on the calling thread, without looking at the window's own.
  // This is how a replacement procedure passes messages on to the one SetWindowLongPtrW returned.
  // A null procedure yields 0.
  return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

// Text lives in the Window object and is read and written here under the lock, since
// GetWindowTextW and GetWindowTextLengthW also call this function from threads that do not own the
// window. The default answer of 0 lets WM_CREATE succeed.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Creation is abandoned on zero, so this message needs an answer of its own.
    case WM_NCCREATE: return TRUE;
    // A procedure that wants to keep its window open must handle WM_CLOSE itself and not pass it
    // on.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      auto text = reinterpret_cast<LPCWSTR>(lParam);
      {
        std::lock_guard lock(WindowsMutex());
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) return FALSE;
        window->text = text != nullptr ? text : L"";
      }
      SyncSdlTitle(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto buffer = reinterpret_cast<LPWSTR>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      std::lock_guard lock(WindowsMutex());
      Window* window = FindWindowLocked(hwnd);
      if (window == nullptr) return 0;
      // wParam counts the terminator: "Hello" with wParam 4 stores "Hel" plus the null and returns
      // 3. The zero test above keeps wParam - 1 from wrapping round.
      std::size_t n = std::min<std::size_t>(window->text.size(), wParam - 1);
      window->text.copy(buffer, n);
      buffer[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard lock(WindowsMutex());
      Window* window = FindWindowLocked(hwnd);
      return window != nullptr ? static_cast<LRESULT>(window->text.size()) : 0;
    }
    default: return 0;
  }
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  return FindWindowLocked(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  return window != nullptr && IsShownLocked(*window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  return window != nullptr && window->iconic ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A top-level window answers with its owner. Null without an error means it has neither.
  return window->parent != nullptr ? window->parent : window->owner;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  // Only windows with a parent have a control id; a top-level window is refused as if its handle
  // were invalid.
  if (window == nullptr || window->parent == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(window->id);
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A minimised window has no client area to speak of.
  SIZE size = window->iconic ? SIZE{0, 0} : ClientSizeLocked(*window);
  *rect = RECT{0, 0, size.cx, size.cy};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = window->rect;
  // A child's rectangle is stored relative to its parent's client area, so the parent's origin is
  // added: left 10 under an origin of 103 becomes 113. A top-level rectangle is already in screen
  // coordinates.
  if (Window* parent = FindWindowLocked(window->parent)) {
    POINT base = ClientOriginLocked(*parent);
    rect->left += base.x;
    rect->right += base.x;
    rect->top += base.y;
    rect->bottom += base.y;
  }
  return TRUE;
}

// Changes the point in place and is the exact inverse of ClientToScreen: with an origin of (103,
// 127), screen point (113, 147) becomes (10, 20). Neither sets an error code on failure.
BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (point == nullptr) return FALSE;
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr) return FALSE;
  POINT origin = ClientOriginLocked(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (point == nullptr) return FALSE;
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr) return FALSE;
  POINT origin = ClientOriginLocked(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // The null `insertAfter` equals HWND_TOP, but SWP_NOZORDER makes it ignored, so the stacking
  // order stays.
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  return static_cast<BOOL>(RunOnOwner(hwnd, [=] {
    return static_cast<LRESULT>(SetWindowPosHere(hwnd, insertAfter, x, y, width, height, flags));
  }));
}

BOOL ShowWindow(HWND hwnd, int command) {
  return static_cast<BOOL>(RunOnOwner(hwnd, [=] { return static_cast<LRESULT>(ShowWindowHere(hwnd, command)); }));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Sent as a message so that the window's procedure can see or change the text. The caller's
  // pointer can be passed as it is because SendMessageW waits for the answer; null becomes an
  // empty text.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  if (text == nullptr || maxCount <= 0) return 0;
  DWORD owner = OwnerThreadOf(hwnd);
  if (owner == 0) {
    // Leaves the caller a terminated string even when the window does not exist.
    text[0] = L'\0';
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (owner == CurrentThreadId()) {
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
  }
  // Another thread's window: read its text without bothering its owner.
  return static_cast<int>(DefWindowProcW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
  DWORD owner = OwnerThreadOf(hwnd);
  if (owner == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The same split as in GetWindowTextW: a procedure's own answer to WM_GETTEXTLENGTH counts only
  // on the owning thread, while others get the length of the stored text.
  if (owner == CurrentThreadId()) return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  return static_cast<int>(DefWindowProcW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_USERDATA:
      old = window->userData;
      window->userData = value;
      break;
    case GWLP_WNDPROC:
      // A null procedure is refused and the current one stays in place.
      if (value == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(window->proc);
      window->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      old = window->id;
      window->id = value;
      break;
    case GWL_STYLE:
      old = static_cast<LONG_PTR>(window->style);
      // Writes the bits only. Changing WS_VISIBLE this way sends no WM_SHOWWINDOW and moves no
      // focus; ShowWindow does that.
      window->style = static_cast<DWORD>(value);
      MarkComposeLocked(window);
      break;
    case GWL_EXSTYLE:
      old = static_cast<LONG_PTR>(window->exStyle);
      window->exStyle = static_cast<DWORD>(value);
      break;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  // The old value may itself be 0, so the cleared error code tells a caller that the call
  // succeeded. GetWindowLongPtrW does not clear it.
  SetLastError(ERROR_SUCCESS);
  return old;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_USERDATA: return window->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    // This index can be read but not set: SetWindowLongPtrW answers it with ERROR_INVALID_INDEX.
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(window->parent != nullptr ? window->parent : window->owner);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// The rectangle and the erase flag are ignored, so the whole window is repainted. The request goes
// to the owner's queue, which lets any thread call this.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  std::shared_ptr<ThreadQueue> queue = QueueOfWindow(hwnd);
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard lock(WindowsMutex());
    // Looked up again because the window may have been destroyed by its owner since its queue was
    // fetched.
    if (Window* window = FindWindowLocked(hwnd)) MarkComposeLocked(window);
  }
  queue->RequestPaint(hwnd);
  return TRUE;
}
