// Windows and window classes as the layer keeps them. Internal to the layer.
//
// Every window and class lives in one table guarded by one mutex (WindowsMutex). Window
// procedures are never called with that mutex held: callers copy what they need, unlock, and
// then call. A window handle is a number that is never reused, so a stale handle finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/win_types.h"

struct SDL_Window;

namespace win32_internal {

constexpr int kFrameBorder = 3;    // left, right and bottom edge of a top-level window's frame
constexpr int kFrameCaption = 27;  // caption bar, top edge included

struct WindowClass {
  std::wstring name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  int windows = 0;  // windows of the class that still exist
};

struct Window {
  HWND handle = nullptr;
  DWORD thread = 0;  // the owning thread: the one that made the window
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows made with a parent
  std::vector<HWND> children;  // bottom to top
  INT_PTR id = 0;
  std::wstring text;
  // Outer rectangle: on the screen for a top-level window, in the parent's client area for a
  // child. A child has no frame; a top-level window has one unless it is a popup without
  // caption.
  RECT rect{};
  bool iconic = false;
  bool destroying = false;
  SDL_Window* sdl = nullptr;  // top-level windows of the main thread, while SDL video runs
  std::uint32_t sdlId = 0;
  // The last frame handed over with Win32PresentFrame, ARGB, row by row.
  std::vector<std::uint32_t> frame;
  int frameWidth = 0;
  int frameHeight = 0;
  bool composeNeeded = false;  // top-level windows: the whole screen is out of date
  RECT changed{};              // top-level windows: the part of the screen that new frames changed
  HWND lastFocus = nullptr;    // top-level windows: the window in it that had the focus last
};

std::mutex& WindowsMutex();

// All of these expect WindowsMutex to be held.
Window* FindWindowLocked(HWND hwnd);
Window* TopLevelOfLocked(Window* window);
HWND AddWindowLocked(std::unique_ptr<Window> window);
std::unique_ptr<Window> RemoveWindowLocked(HWND hwnd);
std::vector<HWND> WindowsOfThreadLocked(DWORD thread);
HWND WindowOfSdlIdLocked(std::uint32_t sdlId);
void RegisterSdlIdLocked(std::uint32_t sdlId, HWND hwnd);
std::vector<std::unique_ptr<WindowClass>>& ClassesLocked();
bool HasFrameLocked(const Window& window);
SIZE ClientSizeLocked(const Window& window);
// Screen position of the client area's top-left corner.
POINT ClientOriginLocked(const Window& window);
// Whether the window and all its parents are visible.
bool IsShownLocked(const Window& window);
void MarkComposeLocked(Window* window);
WindowClass* FindClassLocked(LPCWSTR nameOrAtom);

// Without the lock held.
DWORD OwnerThreadOf(HWND hwnd);  // 0 when there is no such window
// Calls the window's procedure on the calling thread; 0 when the window is gone.
LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win32_internal
