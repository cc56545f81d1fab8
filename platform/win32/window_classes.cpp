// RegisterClassExW and UnregisterClassW.
#include <cstring>

#include "win32/win_base.h"
#include "win32/win_user.h"
#include "win32/window_object.h"

using namespace win32_internal;

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  // The order of the tests matters: a name below 0x10000 is an atom in pointer form, so its first
  // character is read only after that case is ruled out.
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr ||
      reinterpret_cast<std::uintptr_t>(windowClass->lpszClassName) < 0x10000 || windowClass->lpszClassName[0] == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard lock(WindowsMutex());
  // Names compare without regard to case, so "Main" blocks "MAIN". The lock is held from here to
  // push_back, so two threads cannot both add one name.
  if (FindClassLocked(windowClass->lpszClassName) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto& classes = ClassesLocked();
  ATOM atom = 0xC000;
  for (auto& c : classes) atom = std::max<ATOM>(atom, static_cast<ATOM>(c->atom + 1));
  if (atom == 0) {  // every atom is taken
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto c = std::make_unique<WindowClass>();
  c->name = windowClass->lpszClassName;
  c->atom = atom;
  c->style = windowClass->style;
  c->proc = windowClass->lpfnWndProc;
  c->instance = windowClass->hInstance;
  classes.push_back(std::move(c));
  return atom;
}

// The instance is ignored: the class is found by name or atom alone.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  if (className == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(WindowsMutex());
  WindowClass* c = FindClassLocked(className);
  if (c == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows keep a raw pointer to their class, and RemoveWindowLocked counts down through it, so a
  // class in use must stay in the table.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& classes = ClassesLocked();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->get() == c) {
      classes.erase(it);
      break;
    }
  }
  return TRUE;
}
