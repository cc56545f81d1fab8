/*
 * Makes test windows and records what they receive. A window gets its MessageLog as the creation
 * parameter; RecordingProc stores the pointer in the window at WM_NCCREATE and from then on logs
 * messages before answering them. The log must therefore outlive the window. Readers get copies
 * made under the lock, so a log can be read while another thread adds to it.
 */
#include "window_fixture.h"

void MessageLog::Add(const Recorded& r) {
  std::lock_guard lock(mutex_);
  entries_.push_back(r);
}

std::vector<Recorded> MessageLog::All() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<UINT> MessageLog::Messages() const {
  std::vector<UINT> out;
  // All takes the lock itself; holding it here as well would lock a std::mutex twice.
  for (const Recorded& r : All()) out.push_back(r.message);
  return out;
}

std::vector<Recorded> MessageLog::Of(UINT message) const {
  std::vector<Recorded> out;
  for (const Recorded& r : All())
    if (r.message == message) out.push_back(r);
  return out;
}

void MessageLog::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

namespace {

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* log = reinterpret_cast<MessageLog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE find no log and go unrecorded.
  if (log != nullptr) {
    log->Add({hwnd, message, wParam, lParam, GetCurrentThreadId()});
    if (message == WM_CREATE) return log->createResult;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

LPCWSTR TestWindowClass() {
  // A static local runs this once, since registering the same class name again would fail.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = L"ZindeloTestWindow";
    return RegisterClassExW(&wc) != 0;
  }();
  return registered ? L"ZindeloTestWindow" : nullptr;
}

HWND MakeTopLevel(MessageLog* log, int width, int height, DWORD style) {
  return CreateWindowExW(0, TestWindowClass(), L"test", style, 0, 0, width, height, nullptr, nullptr, nullptr, log);
}

// For a child window the menu parameter carries its id.
HWND MakeChild(MessageLog* log, HWND parent, int id, int x, int y, int width, int height) {
  return CreateWindowExW(0, TestWindowClass(), L"child", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, log);
}

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}
