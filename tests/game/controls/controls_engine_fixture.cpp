/*
 * Supplies a headless SDL setup, a plain window for receiving messages, and a counter that drains
 * its speech requests.
 */
#include <cstdlib>

#include "controls_engine.h"

namespace {

// The tests run headless: SDL, once started, uses its dummy drivers.
struct Headless {
  // Runs during static initialisation, before any test body can start SDL; the final 1 replaces
  // values inherited from the environment.
  Headless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
} g_headless;

}  // namespace

namespace {

const wchar_t kClassName[] = L"ZindeloControlsTest";

LRESULT WINAPI TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

HWND MakeTestWindow(int width, int height) {
  // A class name can be registered only once per process, so later windows reuse it.
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, kClassName, L"Zindelo test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

int TakeSpeakMessages(HWND hwnd, std::vector<WPARAM>* wParams) {
  int count = 0;
  MSG msg;
  // Equal bounds take out this one message and leave others queued.
  while (PeekMessageW(&msg, hwnd, WM_USER + 200, WM_USER + 200, PM_REMOVE)) {
    ++count;
    if (wParams != nullptr) wParams->push_back(msg.wParam);
  }
  return count;
}
