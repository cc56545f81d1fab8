// How pictures reach the screen. Any thread hands a window a finished frame (ARGB pixels, row by
// row); the layer copies it and wakes the user-interface thread, whose next message call draws
// the frames of a top-level window and of its visible children, each at its place and cut to its
// client area, into the SDL window and shows it. Platform layers only; the game's code never
// includes this.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/win_types.h"

// False for a window that does not exist or a picture without pixels.
bool Win32PresentFrame(HWND hwnd, const std::uint32_t* argb, int width, int height);
// The last frame handed to the window; false when it has none.
bool Win32ReadPresentedFrame(HWND hwnd, std::vector<std::uint32_t>& argb, int& width, int& height);
// What the screen shows of a top-level window of the user-interface thread (its SDL window's
// picture as last composed); false elsewhere or without an SDL window.
bool Win32ReadComposedWindow(HWND hwnd, std::vector<std::uint32_t>& argb, int& width, int& height);
