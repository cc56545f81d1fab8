#include "win32/sdl_host.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <SDL.h>

#include "win32/thread_state.h"
#include "win32/x11_display.h"

namespace win32_internal {
namespace {
std::atomic<bool> g_videoStarted{false};
std::atomic<unsigned> g_wakeEvent{0};
bool g_videoFailed = false;  // main thread only

// Where an X display is named and no driver is asked for, SDL is held to X11, and the display
// is waited for a while. SDL otherwise settles on the next driver that starts, its offscreen
// one, and the program runs without a window: an X server without other clients resets itself
// when the last one leaves (SDL's own probe of the display is such a client) and refuses
// connections meanwhile.
bool StartVideo() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  if ((asked != nullptr && *asked != '\0') || display == nullptr || *display == '\0') {
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  constexpr int kAttempts = 100;  // 5 s in all
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (attempt == kAttempts) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
}  // namespace

bool EnsureVideo() {
  if (g_videoStarted.load()) return true;
  if (!IsMainThread() || g_videoFailed) return false;
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!StartVideo()) {
    std::fprintf(stderr, "win32: cannot start SDL video: %s\n", SDL_GetError());
    g_videoFailed = true;
    return false;
  }
  // On X11 windows show their pictures as plain images in shared memory. The accelerated
  // stand-in would draw them through OpenGL (a software one, with a thread per core, where there
  // is no GPU) and make each window anew when its picture is first asked for, so that requests
  // sent to the first window, a close among them, were lost. Drivers without such images keep
  // SDL's choice.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  WatchX11Display();
  Uint32 wake = SDL_RegisterEvents(1);
  g_wakeEvent.store(wake == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : wake);
  g_videoStarted.store(true);
  return true;
}

bool VideoStarted() { return g_videoStarted.load(); }

unsigned WakeEventType() { return g_wakeEvent.load(); }

}  // namespace win32_internal
