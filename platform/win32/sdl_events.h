// SDL's events on the main thread, and the screen. Internal to the layer.
#pragma once

#include "win32/win_types.h"

namespace win32_internal {

// Main thread only: turns every pending SDL event into the messages of the window under it,
// then shows the frames of windows whose picture has changed.
void PumpSdlEvents();
// Main thread only: redraws each top-level window whose frames or layout changed.
void ComposeScreens();
// The virtual-key code of an SDL key (0 when there is none).
int VirtualKeyOf(int sdlKeycode, int sdlScancode);

}  // namespace win32_internal
