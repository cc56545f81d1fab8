// InitCommonControlsEx: makes the control classes (static texts, push buttons, dialogs)
// available before any window of them is made.
#pragma once

#include "win32/windows.h"

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

// FALSE for a missing structure or one of the wrong size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
