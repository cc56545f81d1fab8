#include "win32/x11_display.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>

namespace win32_internal {
namespace {

std::atomic<int> g_reported{0};

// A request about a window that another client has just destroyed fails with BadWindow or
// BadDrawable; the program goes on and closes that window when the pump sees it go. Other
// errors are reported too and do not end the program either.
int ReportXError(Display* display, XErrorEvent* error) {
  if (g_reported.fetch_add(1) < 20) {
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "win32: X error ignored: %s (request %d, resource 0x%lx)\n", text, error->request_code,
                 error->resourceid);
  }
  return 0;
}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

}  // namespace

void WatchX11Display() {
  if (!OnX11()) return;
  XSetErrorHandler(ReportXError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsX11WindowDestroyed(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || window == nullptr) return false;
  const SDL_SysWMmsg& msg = *event.syswm.msg;
  if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != DestroyNotify) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  return info.info.x11.window == msg.msg.x11.event.xdestroywindow.window;
}

}  // namespace win32_internal
