// The picture that the desktop shows for a top-level window (its title bar, the task bar).
// Platform layers only; the game's code sets icons with WM_SETICON.
#pragma once

#include <cstdint>

#include "win32/win_types.h"

// Gives the SDL window of `hwnd`'s top-level window the ARGB picture (row by row, copied).
// Only on the user-interface thread; false where the window has no SDL window or the picture
// no pixels.
bool Win32SetWindowIcon(HWND hwnd, const std::uint32_t* argb, int width, int height);
