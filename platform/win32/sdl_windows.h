// The SDL windows behind top-level windows of the main thread. Internal to the layer; main
// thread only.
#pragma once

#include "win32/win_types.h"

struct SDL_Window;

namespace win32_internal {

// Gives a top-level window its SDL window at its client size, when SDL video can run.
void MakeSdlWindow(HWND hwnd);
// Brings the SDL window's size, position, title and visibility in line with the window.
void SyncSdlGeometry(HWND hwnd);
void SyncSdlTitle(HWND hwnd);
void SyncSdlShow(HWND hwnd, int command);
void DropSdlWindow(SDL_Window* window);
// Asks the desktop to raise the top-level window's SDL window and give it the keyboard. A
// display without a window manager gives a newly shown window nothing by itself.
void RequestSdlFocus(HWND hwnd);
// The SDL window that shows the window (its top-level window's), or null.
SDL_Window* SdlWindowOf(HWND hwnd);

}  // namespace win32_internal
