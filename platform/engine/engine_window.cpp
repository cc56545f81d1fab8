/*
 * Makes a child window inside the host's window and routes its messages to an Engine. The engine
 * pointer travels as the creation parameter of CreateWindowExW, is put into the window's user data
 * by the creation messages, and is read back from there for later ones. Forwarded messages still
 * go on to DefWindowProcW.
 */
#include "engine/engine_window.h"

#include <mutex>

#include "engine/engine.h"
#include "win32/windows.h"

namespace {
constexpr wchar_t kClassName[] = L"ZindeloEngineWindow";
}

HWND EngineWindow::Create(Engine* engine, HWND parent, int width, int height, const std::wstring& title) {
  if (!parent || !IsWindow(parent)) return nullptr;
  static std::once_flag registered;
  // A window class name can be registered once per process, so later windows reuse the first
  // registration.
  std::call_once(registered, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &EngineWindow::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
  });
  return CreateWindowExW(0, kClassName, title.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), engine);
}

LRESULT CALLBACK EngineWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE || message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (create && create->lpCreateParams) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
  }
  auto* engine = reinterpret_cast<Engine*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Null until the creation message has stored the pointer; until then messages get the default
  // handling alone.
  if (engine) {
    switch (message) {
      case WM_SIZE:
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MOUSEWHEEL:
      case WM_MOUSELEAVE:
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
      case WM_CHAR:
      case WM_KILLFOCUS: engine->OnWindowMessage(message, wParam, lParam); break;
      // The last message of a window: the engine hears of it first, then the pointer is cleared so
      // that nothing reaches the engine through this handle again.
      case WM_NCDESTROY:
        engine->OnWindowMessage(message, wParam, lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
      default: break;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
