// Waiting for what another thread does, and finding lines in an engine's record of calls.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

// Waits up to the time given for the condition; true when it came.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline int IndexOf(const std::vector<std::string>& calls, const std::string& line) {
  auto it = std::find(calls.begin(), calls.end(), line);
  return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

inline int LastIndexOf(const std::vector<std::string>& calls, const std::string& line) {
  auto it = std::find(calls.rbegin(), calls.rend(), line);
  return it == calls.rend() ? -1 : static_cast<int>(calls.rend() - it) - 1;
}
