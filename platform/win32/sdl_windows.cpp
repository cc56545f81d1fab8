/*
 * Creates the SDL windows behind top-level windows and passes size, position, title, visibility
 * and focus on to them. A call looks up the window record under WindowsMutex, copies what it
 * needs, and makes most of its SDL calls after the lock is released. MakeSdlWindow has to run
 * first: it stores the SDL window in the record, and the sync calls return at once while that
 * pointer is null.
 */
#include "win32/sdl_windows.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "win32/sdl_host.h"
#include "win32/thread_state.h"
#include "win32/win_base.h"
#include "win32/window_object.h"

namespace win32_internal {
namespace {

// Converts in two passes, the first only for the size. The length is passed explicitly, so no
// terminator is counted: a single U+00E9 gives n = 2 and a string of two bytes. A failed size
// query gives an empty string.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

void MakeSdlWindow(HWND hwnd) {
  if (!IsMainThread() || !EnsureVideo()) return;
  std::string title;
  SIZE size;
  POINT origin;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    // A child window is shown through its top-level window and gets none of its own; a repeated
    // call leaves the existing SDL window in place.
    if (window == nullptr || window->parent != nullptr || window->sdl != nullptr) return;
    title = Utf8(window->text);
    size = ClientSizeLocked(*window);
    origin = ClientOriginLocked(*window);
    if (window->style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (!HasFrameLocked(*window)) flags |= SDL_WINDOW_BORDERLESS;
  }
  // Made hidden and at least 1 by 1, so a client area of 0 by 0 still gets a window.
  SDL_Window* sdl = SDL_CreateWindow(title.c_str(), origin.x, origin.y, std::max<int>(size.cx, 1),
                                     std::max<int>(size.cy, 1), flags);
  if (sdl == nullptr) {
    SDL_Log("win32: cannot make a window: %s", SDL_GetError());
    return;
  }
  bool show = false;
  SDL_Window* ownerSdl = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    // The lock was free while SDL made the window, so the record is looked up again; if it has
    // gone meanwhile, nothing else would own the new SDL window.
    if (window == nullptr) {
      SDL_DestroyWindow(sdl);
      return;
    }
    window->sdl = sdl;
    window->sdlId = SDL_GetWindowID(sdl);
    // SDL events carry only the window's id; this entry leads from it back to the HWND.
    RegisterSdlIdLocked(window->sdlId, hwnd);
    window->composeNeeded = true;
    show = (window->style & WS_VISIBLE) != 0;
    if (Window* owner = FindWindowLocked(window->owner)) ownerSdl = owner->sdl;
  }
  // An owned window stays in front of its owner where a window manager keeps the order.
  if (ownerSdl != nullptr) SDL_SetWindowModalFor(sdl, ownerSdl);
  // Shown last, when the record already points to it and its owner is set.
  if (show) SDL_ShowWindow(sdl);
}

void SyncSdlGeometry(HWND hwnd) {
  SDL_Window* sdl = nullptr;
  SIZE size;
  POINT origin;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->sdl == nullptr) return;
    sdl = window->sdl;
    size = ClientSizeLocked(*window);
    origin = ClientOriginLocked(*window);
  }
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  // Compares with the same minimum of 1 as at creation; otherwise a client width of 0 would never
  // match and would ask for a resize on every call.
  if (w != std::max<int>(size.cx, 1) || h != std::max<int>(size.cy, 1))
    SDL_SetWindowSize(sdl, std::max<int>(size.cx, 1), std::max<int>(size.cy, 1));
  SDL_GetWindowPosition(sdl, &x, &y);
  if (x != origin.x || y != origin.y) SDL_SetWindowPosition(sdl, origin.x, origin.y);
}

void SyncSdlTitle(HWND hwnd) {
  SDL_Window* sdl = nullptr;
  std::string title;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->sdl == nullptr) return;
    sdl = window->sdl;
    title = Utf8(window->text);
  }
  SDL_SetWindowTitle(sdl, title.c_str());
}

void SyncSdlShow(HWND hwnd, int command) {
  SDL_Window* sdl = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->sdl == nullptr) return;
    sdl = window->sdl;
  }
  switch (command) {
    case SW_HIDE: SDL_HideWindow(sdl); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      // The SDL window may still be hidden, as it was created, so it is shown before its state
      // changes. SW_SHOWMAXIMIZED has the value of SW_MAXIMIZE and takes that case below.
      SDL_ShowWindow(sdl);
      SDL_MinimizeWindow(sdl);
      break;
    case SW_MAXIMIZE:
      SDL_ShowWindow(sdl);
      SDL_MaximizeWindow(sdl);
      break;
    case SW_RESTORE:
      SDL_ShowWindow(sdl);
      SDL_RestoreWindow(sdl);
      break;
    default: SDL_ShowWindow(sdl); break;
  }
}

void RequestSdlFocus(HWND hwnd) {
  if (!IsMainThread()) return;
  SDL_Window* sdl = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->sdl == nullptr || !(window->style & WS_VISIBLE) || window->iconic) return;
    sdl = window->sdl;
  }
  // The style can already say visible while SDL has not shown its window yet.
  if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN) return;
  SDL_RaiseWindow(sdl);
  SDL_SetWindowInputFocus(sdl);
}

// Takes the SDL pointer rather than the HWND, so it needs neither a window record nor the lock.
void DropSdlWindow(SDL_Window* window) {
  if (window != nullptr && IsMainThread()) SDL_DestroyWindow(window);
}

}  // namespace win32_internal

namespace win32_internal {

// A child is resolved to its top-level window first, since only that one holds an SDL window.
SDL_Window* SdlWindowOf(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* top = TopLevelOfLocked(FindWindowLocked(hwnd));
  return top != nullptr ? top->sdl : nullptr;
}

}  // namespace win32_internal
