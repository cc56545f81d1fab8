// The shell's tests run headless: SDL, once started, uses its dummy drivers.
#include <cstdlib>

namespace {
struct Headless {
  Headless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
} g_headless;
}  // namespace
