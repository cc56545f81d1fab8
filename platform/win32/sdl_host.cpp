#include "win32/sdl_host.h"

#include <atomic>
#include <cstdio>

#include <SDL.h>

#include "win32/thread_state.h"
#include "win32/x11_display.h"

namespace win32_internal {
namespace {
std::atomic<bool> g_videoStarted{false};
std::atomic<unsigned> g_wakeEvent{0};
bool g_videoFailed = false;  // main thread only
}  // namespace

bool EnsureVideo() {
  if (g_videoStarted.load()) return true;
  if (!IsMainThread() || g_videoFailed) return false;
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Windows show their pictures as plain images in shared memory. The accelerated stand-in
  // would draw them through OpenGL (a software one, with a thread per core, where there is no
  // GPU) and on X11 make each window anew when its picture is first asked for, so that requests
  // sent to the first window, a close among them, were lost.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "win32: cannot start SDL video: %s\n", SDL_GetError());
    g_videoFailed = true;
    return false;
  }
  WatchX11Display();
  Uint32 wake = SDL_RegisterEvents(1);
  g_wakeEvent.store(wake == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : wake);
  g_videoStarted.store(true);
  return true;
}

bool VideoStarted() { return g_videoStarted.load(); }

unsigned WakeEventType() { return g_wakeEvent.load(); }

}  // namespace win32_internal
