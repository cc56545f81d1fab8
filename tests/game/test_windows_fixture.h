// Stand-in windows for the game's tests: a top-level window in place of the main dialog and a
// child window in place of the engine's. Tests run headless (SDL's dummy drivers).
#pragma once

#include "win32/windows.h"

// A top-level window of this client size, made on the calling thread.
HWND MakeTopWindow(int width, int height);
// A child window of the parent at (0, 0) of this size, made on the calling thread.
HWND MakeChildWindow(HWND parent, int width, int height);
// Dispatches whatever waits in the calling thread's queue.
void PumpMessages();
