// GetTickCount and Sleep on the steady clock.
#include <chrono>
#include <thread>

#include "win32/win_base.h"

namespace {
const auto g_processStart = std::chrono::steady_clock::now();
}

DWORD GetTickCount() {
  auto elapsed = std::chrono::steady_clock::now() - g_processStart;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // The cast wraps after 2^32 ms, about 49.7 days; unsigned differences stay right across one
  // wrap.
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  if (milliseconds == INFINITE) {
    // INFINITE must not return; slept as a plain number it would end after about 49.7 days.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
