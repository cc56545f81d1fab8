// The X display under SDL, when SDL runs on X11. Internal to the layer; main thread only.
#pragma once

union SDL_Event;
struct SDL_Window;

namespace win32_internal {

// Once SDL video runs on X11: X protocol errors are reported on stderr instead of ending the
// process (Xlib's default), and the display's own events reach the pump, so that a window
// destroyed by another client can be closed as its close box would close it.
void WatchX11Display();
// Whether the event tells that another client destroyed the X window behind `window`.
bool IsX11WindowDestroyed(const SDL_Event& event, SDL_Window* window);

}  // namespace win32_internal
