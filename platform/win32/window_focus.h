// What the window calls and SDL's events need of enabling, activation and the focus. Internal
// to the layer; the calls run on the window's owning thread.
#pragma once

#include "win32/win_types.h"

namespace win32_internal {

// Whether the window exists and neither it nor any of its parents is disabled.
bool TakesInput(HWND hwnd);
// Where the keys that reach a top-level window go: its focused window, else the window itself;
// null when the top-level window takes no input.
HWND KeyWindowOf(HWND topLevel);
// The desktop gave a top-level window the keyboard, or a click landed on it. An enabled window
// becomes the active one; a disabled one (the owner of an open modal box) hands the keyboard to
// the enabled window that it owns, as the box in front.
void DesktopChoseWindow(HWND topLevel);
// After ShowWindow or SetWindowPos made a top-level window visible.
void ActivateShown(HWND hwnd);
// When a window is hidden or destroyed: the focus leaves it and its children (WM_KILLFOCUS,
// unless they are going), and the active window's owner is activated in its place.
void FocusLeaves(HWND hwnd, bool destroyed);
// Whether the window is its thread's active window.
bool IsActive(HWND hwnd);

}  // namespace win32_internal
