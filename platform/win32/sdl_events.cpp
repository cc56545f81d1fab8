// SDL's events become window messages, on the main thread. Mouse messages go to the deepest
// visible window under the pointer, in its client coordinates, and a press gives that window the
// focus; a window that the pointer leaves (for another window, or out of the SDL window) gets
// WM_MOUSELEAVE. Keys and characters go to the focused window of the top-level window that has
// the keyboard (while the top-level window itself holds the focus, to the window under the
// pointer in it). A disabled window, or one inside a disabled window, gets neither clicks nor
// keys. Size changes and closing are the top-level window's.
#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>

#include "win32/message_queue.h"
#include "win32/sdl_events.h"
#include "win32/sdl_host.h"
#include "win32/sdl_windows.h"
#include "win32/win_base.h"
#include "win32/win_user.h"
#include "win32/window_focus.h"
#include "win32/window_object.h"
#include "win32/x11_display.h"

namespace win32_internal {
namespace {

WPARAM g_buttons = 0;      // MK_ button flags held now
POINT g_lastMouse{};         // last pointer position, client of its top-level window
std::uint32_t g_lastMouseWindow = 0;  // the SDL window the pointer is in; 0 once it has left
HWND g_underMouse = nullptr;          // the window that had the last mouse message

LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

WPARAM KeyFlags() {
  WPARAM flags = g_buttons;
  SDL_Keymod mod = SDL_GetModState();
  if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
  if (mod & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// The deepest visible window at `p` (client coordinates of `window`), with `p` made relative
// to that window's client area.
HWND HitLocked(Window* window, POINT& p) {
  for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
    Window* child = FindWindowLocked(*it);
    if (child == nullptr || !(child->style & WS_VISIBLE)) continue;
    const RECT& r = child->rect;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
      p.x -= r.left;
      p.y -= r.top;
      return HitLocked(child, p);
    }
  }
  return window->handle;
}

// The window under a point of an SDL window's client area; null when the SDL window is not ours.
HWND WindowAt(std::uint32_t sdlId, POINT& p) {
  std::lock_guard lock(WindowsMutex());
  Window* top = FindWindowLocked(WindowOfSdlIdLocked(sdlId));
  if (top == nullptr) return nullptr;
  POINT origin = ClientOriginLocked(*top);
  SetCursorPosition(POINT{origin.x + p.x, origin.y + p.y});
  return HitLocked(top, p);
}

HWND TopLevelOfSdl(std::uint32_t sdlId) {
  std::lock_guard lock(WindowsMutex());
  return WindowOfSdlIdLocked(sdlId);
}

HWND KeyTarget(std::uint32_t sdlId) {
  HWND top = TopLevelOfSdl(sdlId);
  HWND target = KeyWindowOf(top);
  if (target == nullptr || target != top || g_lastMouseWindow != sdlId) return target;
  POINT p = g_lastMouse;
  HWND under = WindowAt(sdlId, p);
  return under != nullptr && TakesInput(under) ? under : target;
}

void MouseMessage(std::uint32_t sdlId, int x, int y, UINT message, WPARAM extra = 0) {
  g_lastMouse = POINT{x, y};
  g_lastMouseWindow = sdlId;
  POINT p{x, y};
  HWND target = WindowAt(sdlId, p);
  if (target == nullptr) return;
  if (target != g_underMouse) {
    if (g_underMouse != nullptr) PostMessageW(g_underMouse, WM_MOUSELEAVE, 0, 0);
    g_underMouse = target;
  }
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                     message == WM_LBUTTONDBLCLK;
  if (!TakesInput(target)) {
    // A press on a window that a modal box has disabled brings the box to the front.
    if (press) DesktopChoseWindow(TopLevelOfSdl(sdlId));
    return;
  }
  if (press) SetFocus(target);
  PostMessageW(target, message, KeyFlags() | extra, PackPoint(p.x, p.y));
}

bool WantsDoubleClicks(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  return window != nullptr && window->windowClass != nullptr && (window->windowClass->style & CS_DBLCLKS);
}

void MouseButton(const SDL_MouseButtonEvent& e) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  WPARAM flag = 0;
  UINT message = 0;
  switch (e.button) {
    case SDL_BUTTON_LEFT:
      flag = MK_LBUTTON;
      message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      break;
    case SDL_BUTTON_RIGHT:
      flag = MK_RBUTTON;
      message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      break;
    case SDL_BUTTON_MIDDLE:
      flag = MK_MBUTTON;
      message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      break;
    default: return;
  }
  if (down) {
    g_buttons |= flag;
  } else {
    g_buttons &= ~flag;
  }
  if (message == WM_LBUTTONDOWN && e.clicks >= 2) {
    POINT p{e.x, e.y};
    HWND target = WindowAt(e.windowID, p);
    if (target != nullptr && WantsDoubleClicks(target)) message = WM_LBUTTONDBLCLK;
  }
  MouseMessage(e.windowID, e.x, e.y, message);
}

void MouseWheel(const SDL_MouseWheelEvent& e) {
  if (g_lastMouseWindow != e.windowID) return;
  POINT p = g_lastMouse;
  HWND target = WindowAt(e.windowID, p);
  if (target == nullptr || !TakesInput(target)) return;
  int steps = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (steps == 0) return;
  POINT screen = CursorPosition();
  auto delta = static_cast<WORD>(static_cast<SHORT>(steps * WHEEL_DELTA));
  PostMessageW(target, WM_MOUSEWHEEL, (static_cast<WPARAM>(delta) << 16) | KeyFlags(), PackPoint(screen.x, screen.y));
}

bool IsExtendedKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: case SDLK_RIGHT: case SDLK_UP: case SDLK_DOWN:
    case SDLK_INSERT: case SDLK_DELETE: case SDLK_HOME: case SDLK_END:
    case SDLK_PAGEUP: case SDLK_PAGEDOWN: case SDLK_RCTRL: case SDLK_RALT:
    case SDLK_KP_ENTER: case SDLK_KP_DIVIDE:
      return true;
    default: return false;
  }
}

void Key(const SDL_KeyboardEvent& e) {
  int vk = VirtualKeyOf(e.keysym.sym, e.keysym.scancode);
  if (vk == 0) return;
  HWND target = KeyTarget(e.windowID);
  if (target == nullptr) return;
  const bool down = e.type == SDL_KEYDOWN;
  const bool alt = (e.keysym.mod & KMOD_ALT) != 0 || vk == VK_MENU;
  LPARAM lParam = 1;
  if (IsExtendedKey(e.keysym.sym)) lParam |= 1 << 24;
  if (alt) lParam |= 1 << 29;
  if (!down || e.repeat) lParam |= 1 << 30;
  if (!down) lParam |= static_cast<LPARAM>(1u << 31);
  UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  PostMessageW(target, message, static_cast<WPARAM>(vk), lParam);
  // SDL's text input leaves out the control characters that these keys type.
  if (down && !alt && (vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE)) {
    PostMessageW(target, WM_CHAR, static_cast<WPARAM>(vk), 1);
  }
}

void Text(const SDL_TextInputEvent& e) {
  HWND target = KeyTarget(e.windowID);
  if (target == nullptr || e.text[0] == '\0') return;
  wchar_t units[SDL_TEXTINPUTEVENT_TEXT_SIZE + 1];
  int n = MultiByteToWideChar(CP_UTF8, 0, e.text, -1, units, SDL_TEXTINPUTEVENT_TEXT_SIZE + 1);
  for (int i = 0; i + 1 < n; ++i) PostMessageW(target, WM_CHAR, static_cast<WPARAM>(units[i]), 1);
}

// The pointer has left an SDL window. The window that was under it hears WM_MOUSELEAVE, and the
// cursor position (GetMessagePos) leaves the window too: where the display says the pointer
// is, else just past the edge of the client area nearest to where it was last seen inside.
void PointerLeft(std::uint32_t sdlId) {
  if (g_lastMouseWindow != sdlId) return;
  g_lastMouseWindow = 0;
  POINT outside{};
  {
    std::lock_guard lock(WindowsMutex());
    Window* top = FindWindowLocked(WindowOfSdlIdLocked(sdlId));
    if (top == nullptr) return;
    const POINT origin = ClientOriginLocked(*top);
    const SIZE size = ClientSizeLocked(*top);
    const LONG x = g_lastMouse.x, y = g_lastMouse.y;
    const LONG toLeft = x + 1, toRight = size.cx - x, toTop = y + 1, toBottom = size.cy - y;
    const LONG nearest = std::min(std::min(toLeft, toRight), std::min(toTop, toBottom));
    outside = POINT{origin.x + x, origin.y + y};
    if (nearest == toLeft) {
      outside.x = origin.x - 1;
    } else if (nearest == toRight) {
      outside.x = origin.x + size.cx;
    } else if (nearest == toTop) {
      outside.y = origin.y - 1;
    } else {
      outside.y = origin.y + size.cy;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    int gx = 0, gy = 0;
    if (driver != nullptr && std::string(driver) != "dummy") {
      SDL_GetGlobalMouseState(&gx, &gy);
      if (gx < origin.x || gy < origin.y || gx >= origin.x + size.cx || gy >= origin.y + size.cy) outside = POINT{gx, gy};
    }
  }
  SetCursorPosition(outside);
  if (g_underMouse != nullptr) PostMessageW(g_underMouse, WM_MOUSELEAVE, 0, 0);
  g_underMouse = nullptr;
}

void WindowEvent(const SDL_WindowEvent& e) {
  HWND hwnd;
  SIZE client{};
  RECT outer{};
  POINT moved{};
  bool sizeChanged = false;
  bool wasIconic = false;
  bool isMoved = false;
  {
    std::lock_guard lock(WindowsMutex());
    hwnd = WindowOfSdlIdLocked(e.windowID);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) return;
    wasIconic = window->iconic;
    switch (e.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        SIZE now = ClientSizeLocked(*window);
        if (now.cx == e.data1 && now.cy == e.data2) break;
        const bool framed = HasFrameLocked(*window);
        window->rect.right = window->rect.left + e.data1 + (framed ? 2 * kFrameBorder : 0);
        window->rect.bottom = window->rect.top + e.data2 + (framed ? kFrameCaption + kFrameBorder : 0);
        window->composeNeeded = true;
        client = ClientSizeLocked(*window);
        outer = window->rect;
        sizeChanged = true;
        break;
      }
      case SDL_WINDOWEVENT_MOVED: {
        POINT origin = ClientOriginLocked(*window);
        if (origin.x == e.data1 && origin.y == e.data2) break;
        LONG dx = e.data1 - origin.x, dy = e.data2 - origin.y;
        window->rect.left += dx;
        window->rect.right += dx;
        window->rect.top += dy;
        window->rect.bottom += dy;
        moved = ClientOriginLocked(*window);
        isMoved = true;
        break;
      }
      case SDL_WINDOWEVENT_MINIMIZED: window->iconic = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        window->iconic = false;
        window->composeNeeded = true;
        client = ClientSizeLocked(*window);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN: window->composeNeeded = true; break;
      default: break;
    }
  }
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (sizeChanged) {
        CallProc(hwnd, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&outer));
        CallProc(hwnd, WM_SIZE, SIZE_RESTORED, PackPoint(client.cx, client.cy));
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      break;
    case SDL_WINDOWEVENT_MOVED:
      if (isMoved) CallProc(hwnd, WM_MOVE, 0, PackPoint(moved.x, moved.y));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!wasIconic) CallProc(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (wasIconic || e.event == SDL_WINDOWEVENT_MAXIMIZED) {
        WPARAM kind = e.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
        CallProc(hwnd, WM_SIZE, kind, PackPoint(client.cx, client.cy));
      }
      break;
    case SDL_WINDOWEVENT_CLOSE: PostMessageW(hwnd, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_LEAVE: PointerLeft(e.windowID); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: DesktopChoseWindow(hwnd); break;
    // SDL makes a window's X window anew at times, and the keyboard stays with the old one.
    case SDL_WINDOWEVENT_SHOWN:
      if (IsActive(hwnd)) RequestSdlFocus(hwnd);
      break;
    default: break;
  }
}

// A request from outside to end the program (SIGTERM or SIGINT, which SDL turns into
// SDL_QUIT) closes every top-level window of the thread, as their close boxes would. A box that
// its close box cannot end (a Yes/No question) would hold the program's modal loops open, so the
// thread is also asked to quit: the quit comes after the closes and ends every modal loop left.
void CloseTopLevelWindows() {
  std::vector<HWND> tops;
  {
    std::lock_guard lock(WindowsMutex());
    for (HWND hwnd : WindowsOfThreadLocked(GetCurrentThreadId())) {
      Window* window = FindWindowLocked(hwnd);
      if (window != nullptr && window->sdl != nullptr && !window->destroying) tops.push_back(hwnd);
    }
  }
  for (HWND hwnd : tops) PostMessageW(hwnd, WM_CLOSE, 0, 0);
  PostQuitMessage(0);
}

// Another client destroyed the X window of one of the thread's top-level windows: the window is
// closed as its close box would close it (the program's main window ends the program cleanly).
void CloseDestroyedWindows(const SDL_Event& event) {
  std::vector<HWND> gone;
  {
    std::lock_guard lock(WindowsMutex());
    for (HWND hwnd : WindowsOfThreadLocked(GetCurrentThreadId())) {
      Window* window = FindWindowLocked(hwnd);
      if (window != nullptr && !window->destroying && IsX11WindowDestroyed(event, window->sdl)) gone.push_back(hwnd);
    }
  }
  for (HWND hwnd : gone) PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

void PumpSdlEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == WakeEventType()) {
      CurrentQueue()->SdlWakeSeen();
      continue;
    }
    switch (event.type) {
      case SDL_MOUSEMOTION: MouseMessage(event.motion.windowID, event.motion.x, event.motion.y, WM_MOUSEMOVE); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: MouseButton(event.button); break;
      case SDL_MOUSEWHEEL: MouseWheel(event.wheel); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: Key(event.key); break;
      case SDL_TEXTINPUT: Text(event.text); break;
      case SDL_WINDOWEVENT: WindowEvent(event.window); break;
      case SDL_QUIT: CloseTopLevelWindows(); break;
      case SDL_SYSWMEVENT: CloseDestroyedWindows(event); break;
      default: break;
    }
  }
  ComposeScreens();
}

}  // namespace win32_internal
