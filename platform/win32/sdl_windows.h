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
// The SDL window that shows the window (its top-level window's), or null.
SDL_Window* SdlWindowOf(HWND hwnd);

}  // namespace win32_internal
