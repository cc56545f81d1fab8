// SDL under the layer: started lazily, by the first call that needs it, on the main thread.
// Internal to the layer.
#pragma once

struct SDL_Window;

namespace win32_internal {

// Starts SDL's video part when it has not started yet. Only on the main thread; false when
// called elsewhere or when SDL cannot start (no display and no dummy driver).
bool EnsureVideo();
// True once the video part runs.
bool VideoStarted();
// The SDL event type with which other threads wake the main thread.
unsigned WakeEventType();

}  // namespace win32_internal
