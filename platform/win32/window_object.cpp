/*
 * Holds the table of windows and classes and answers questions about a window's ancestors, place
 * and visibility. Windows refer to each other by handle, so each step up to a parent is a new
 * lookup, which gives null once that window is removed. The functions ending in Locked rely on the
 * caller to hold the mutex; OwnerThreadOf and CallProc take it themselves and must be called
 * without it.
 */
#include "win32/window_object.h"

#include <algorithm>
#include <cwctype>
#include <unordered_map>

#include "win32/win_base.h"

namespace win32_internal {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::unordered_map<std::uint32_t, HWND> bySdlId;
  std::uintptr_t nextHandle = 0x10000;
  std::vector<std::unique_ptr<WindowClass>> classes;
};

Table& TheTable() {
  static auto* table = new Table;  // outlives every thread, also at exit
  return *table;
}

bool SameClassName(const std::wstring& a, LPCWSTR b) {
  // A shorter `b` fails at its terminator before anything beyond it is read, and the last test
  // rejects a longer one: "Edit" against "EDITOR" stops at the O.
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == L'\0' || std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return b[i] == L'\0';
}

}  // namespace

std::mutex& WindowsMutex() { return TheTable().mutex; }

Window* FindWindowLocked(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  auto& windows = TheTable().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

Window* TopLevelOfLocked(Window* window) {
  while (window != nullptr && window->parent != nullptr) window = FindWindowLocked(window->parent);
  return window;
}

HWND AddWindowLocked(std::unique_ptr<Window> window) {
  Table& table = TheTable();
  // The first handle is 0x10002, and the counter never goes back when a window is removed.
  table.nextHandle += 2;
  HWND hwnd = reinterpret_cast<HWND>(table.nextHandle);
  window->handle = hwnd;
  table.windows.emplace(hwnd, std::move(window));
  return hwnd;
}

// Undoes the window's links to its SDL id, its parent and its class, and hands the object to the
// caller. AddWindowLocked makes none of these links, so whoever adds a window must keep the
// parent's list and the class count in step.
std::unique_ptr<Window> RemoveWindowLocked(HWND hwnd) {
  Table& table = TheTable();
  auto it = table.windows.find(hwnd);
  if (it == table.windows.end()) return nullptr;
  std::unique_ptr<Window> window = std::move(it->second);
  table.windows.erase(it);
  if (window->sdlId != 0) table.bySdlId.erase(window->sdlId);
  if (Window* parent = FindWindowLocked(window->parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    MarkComposeLocked(parent);
  }
  if (window->windowClass != nullptr) --window->windowClass->windows;
  return window;
}

std::vector<HWND> WindowsOfThreadLocked(DWORD thread) {
  std::vector<HWND> result;
  for (auto& [hwnd, window] : TheTable().windows) {
    if (window->thread == thread) result.push_back(hwnd);
  }
  return result;
}

void RegisterSdlIdLocked(std::uint32_t sdlId, HWND hwnd) { TheTable().bySdlId[sdlId] = hwnd; }

HWND WindowOfSdlIdLocked(std::uint32_t sdlId) {
  auto& map = TheTable().bySdlId;
  auto it = map.find(sdlId);
  return it == map.end() ? nullptr : it->second;
}

bool HasFrameLocked(const Window& window) {
  // WS_CAPTION is made of two bits, so both must be set; a popup with just a border has no frame.
  if (window.parent != nullptr) return false;
  return (window.style & WS_POPUP) == 0 || (window.style & WS_CAPTION) == WS_CAPTION;
}

SIZE ClientSizeLocked(const Window& window) {
  LONG w = window.rect.right - window.rect.left;
  LONG h = window.rect.bottom - window.rect.top;
  // A framed 200 by 100 window has a client area of 194 by 70. The limit at 0 covers windows
  // smaller than their frame.
  if (HasFrameLocked(window)) {
    w -= 2 * kFrameBorder;
    h -= kFrameCaption + kFrameBorder;
  }
  return SIZE{std::max<LONG>(w, 0), std::max<LONG>(h, 0)};
}

POINT ClientOriginLocked(const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  if (HasFrameLocked(window)) {
    origin.x += kFrameBorder;
    origin.y += kFrameCaption;
  }
  // Each level adds its own offset: a framed window at (100,100) has its client origin at
  // (103,127), and a child at (10,20) in it starts at (113,147).
  if (Window* parent = FindWindowLocked(window.parent)) {
    POINT base = ClientOriginLocked(*parent);
    origin.x += base.x;
    origin.y += base.y;
  }
  return origin;
}

bool IsShownLocked(const Window& window) {
  const Window* w = &window;
  while (w != nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    w = FindWindowLocked(w->parent);
  }
  return true;
}

void MarkComposeLocked(Window* window) {
  if (Window* top = TopLevelOfLocked(window)) top->composeNeeded = true;
}

WindowClass* FindClassLocked(LPCWSTR nameOrAtom) {
  // Values below 0x10000 are atoms and must not be read as text. Null counts as atom 0, which
  // RegisterClassExW never gives out.
  auto value = reinterpret_cast<std::uintptr_t>(nameOrAtom);
  for (auto& c : TheTable().classes) {
    if (value < 0x10000 ? c->atom == value : SameClassName(c->name, nameOrAtom)) return c.get();
  }
  return nullptr;
}

std::vector<std::unique_ptr<WindowClass>>& ClassesLocked() { return TheTable().classes; }

DWORD OwnerThreadOf(HWND hwnd) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  return window != nullptr ? window->thread : 0;
}

LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    // Only the procedure's address is taken under the lock. The procedure may call functions that
    // lock the mutex again, which would deadlock if it were still held.
    if (window != nullptr) proc = window->proc;
  }
  if (proc == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return proc(hwnd, message, wParam, lParam);
}

}  // namespace win32_internal
