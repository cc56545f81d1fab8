/*
 * Makes plain windows of one shared class whose messages all get the default handling, and empties
 * the calling thread's message queue on request. The SDL drivers are chosen during static
 * initialisation, before main, and the class is registered by whichever window maker is called
 * first.
 */
#include "test_windows_fixture.h"

#include <cstdlib>

namespace {

// Before anything of SDL starts: no display, no sound device.
const bool g_headless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

const wchar_t kClassName[] = L"ZindeloTestWindow";

LRESULT WINAPI TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterOnce() {
  // A static local runs its initialiser once per process; registering the same class name again
  // would fail.
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

HWND MakeTopWindow(int width, int height) {
  (void)g_headless;
  RegisterOnce();
  HWND hwnd = CreateWindowExW(0, kClassName, L"Zindelo test", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hwnd == nullptr) return nullptr;
  // The client area is what the game lays itself out in; make it exactly the size asked for.
  RECT client = {};
  RECT outer = {};
  GetClientRect(hwnd, &client);
  GetWindowRect(hwnd, &outer);
  // The client rectangle starts at 0, so right is its width: 800 asked and 784 got gives dw = 16,
  // and the outer width grows by 16.
  const int dw = width - client.right;
  const int dh = height - client.bottom;
  if (dw != 0 || dh != 0) {
    MoveWindow(hwnd, outer.left, outer.top, (outer.right - outer.left) + dw, (outer.bottom - outer.top) + dh, TRUE);
  }
  return hwnd;
}

HWND MakeChildWindow(HWND parent, int width, int height) {
  RegisterOnce();
  return CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}
