// Starts the staged program and closes it, again and again, on an X server of its own: each
// cycle waits for the program's window to be mapped, sends the close request at once (or after
// --delay-ms), and waits up to 8 s for the program to end. Prints how each cycle ended and the
// times. The exit status is 0 when every cycle ended with status 0.
//
//   close_cycles [--cycles N] [--delay-ms MS] [--parallel P]
//
// ZINDELO_STAGE picks another staged folder than the build's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "player_session_fixture.h"

namespace {

using Clock = PlayerSession::Clock;
using namespace std::chrono_literals;

struct Cycle {
  bool mapped = false;
  std::optional<int> status;
  double toMapMs = 0;
  double toExitMs = 0;
  int laterMaps = 0;  // windows of the program mapped after the first, before it ended
  double secondMapMs = 0;  // from the first map to the next one
};

// Adds up windows that appear after the first until NextMap has none to give by the deadline.
// RunCycle may call it twice for one cycle, before and after the close request. The count carries
// over, so only the very first later window sets secondMapMs.
void CountLaterMaps(PlayerSession& session, const PlayerSession::Mapped& first, Clock::time_point until, Cycle& cycle) {
  while (const std::optional<PlayerSession::Mapped> later = session.NextMap(until)) {
    if (cycle.laterMaps++ == 0)
      cycle.secondMapMs = std::chrono::duration<double, std::milli>(later->sinceLaunch - first.sinceLaunch).count();
  }
}

// One full run of the program. A launch that fails leaves the defaults, and a run without a window
// leaves mapped false, with a status only if the program has ended by then. Once mapped is true,
// an empty status means the program outlived the wait after the close request.
Cycle RunCycle(const std::string& display, int delayMs) {
  Cycle cycle;
  PlayerSession session(display);
  if (!session.Launch()) return cycle;
  const std::optional<PlayerSession::Mapped> first = session.NextMap(Clock::now() + 15s);
  if (!first) {
    cycle.status = session.WaitForExit(0ms);
    return cycle;
  }
  cycle.mapped = true;
  cycle.toMapMs = std::chrono::duration<double, std::milli>(first->sinceLaunch).count();
  // A window that comes up during the delay is counted too, so the delay is spent listening rather
  // than sleeping.
  if (delayMs > 0) CountLaterMaps(session, *first, Clock::now() + std::chrono::milliseconds(delayMs), cycle);
  session.CloseWindow(first->id);
  // The clock starts once the request has been sent, so toExitMs leaves out the time that sending
  // took.
  const auto closed = Clock::now();
  CountLaterMaps(session, *first, closed + 8s, cycle);
  // Zero milliseconds, because the waiting was done while counting windows; this only collects the
  // status if there is one.
  cycle.status = session.WaitForExit(0ms);
  cycle.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - closed).count();
  return cycle;
}

// Nearest rank, with p from 0 to 1; the values come by copy because they are sorted here. For 200
// values and p 0.95, 0.95 * 199 + 0.5 = 189.55, so the value at index 189 is taken. An empty list
// gives 0, which the summary prints when no cycle supplied a time.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

// A decimal number from 0 to 100000, else the fallback. Trailing text as in "12x" is refused,
// since strtol then stops before the end; a null text leaves end null and is refused too.
int Number(const char* text, int fallback) {
  char* end = nullptr;
  const long value = text != nullptr ? std::strtol(text, &end, 10) : -1;
  return end != nullptr && *end == '\0' && value >= 0 && value <= 100000 ? static_cast<int>(value) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  int cycles = 200, delayMs = 0, parallel = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    int* target = arg == "--cycles" ? &cycles : arg == "--delay-ms" ? &delayMs : arg == "--parallel" ? &parallel : nullptr;
    // A missing value arrives as null and is caught here with the malformed ones: -1 can't be a
    // valid number, so it marks the failure.
    if (target == nullptr || Number(value, -1) < 0) {
      std::fprintf(stderr, "usage: close_cycles [--cycles N] [--delay-ms MS] [--parallel P]\n");
      return 2;
    }
    *target = Number(value, 0);
    ++i;
  }
  // The lower bound matters: parallel is the step of the workers' loops below, and a step of 0
  // would never end.
  parallel = std::clamp(parallel, 1, 16);
  const std::string why = PlayerSession::WhyUnavailable();
  if (why.find("not built") != std::string::npos) {
    std::fprintf(stderr, "close_cycles: %s\n", why.c_str());
    return 2;
  }
  // One display serves all workers, and it must outlive them; they are joined before main returns.
  PrivateDisplay display;
  if (display.name().empty()) {
    std::fprintf(stderr, "close_cycles: no X server of its own could start (is Xvfb installed?)\n");
    return 2;
  }

  // Sized before the threads start, so each one writes to elements of its own and no lock is
  // needed.
  std::vector<Cycle> results(static_cast<std::size_t>(cycles));
  std::vector<std::thread> workers;
  for (int w = 0; w < parallel; ++w) {
    workers.emplace_back([&, w] {
      // Worker w takes every parallel-th cycle from w on: with 10 cycles and 3 workers, worker 1
      // runs 1, 4 and 7.
      for (int i = w; i < cycles; i += parallel) results[static_cast<std::size_t>(i)] = RunCycle(display.name(), delayMs);
    });
  }
  for (std::thread& worker : workers) worker.join();

  // Each cycle lands in exactly one of the first four counts; remapped is counted beside them and
  // may overlap with any.
  int clean = 0, lost = 0, noWindow = 0, otherStatus = 0, remapped = 0;
  std::vector<double> toMap, toExit, secondMap;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Cycle& c = results[i];
    if (c.laterMaps > 0) {
      ++remapped;
      secondMap.push_back(c.secondMapMs);
    }
    if (!c.mapped) {
      ++noWindow;
      if (c.status) {
        std::printf("cycle %zu: ended with status %d before any window was mapped\n", i + 1, *c.status);
      } else {
        std::printf("cycle %zu: no window within 15 s\n", i + 1);
      }
      continue;
    }
    // A lost cycle still has a valid start time, so toMap can hold more values than toExit.
    toMap.push_back(c.toMapMs);
    if (!c.status) {
      ++lost;
      std::printf("cycle %zu: still running 8 s after the close request (lost)\n", i + 1);
      continue;
    }
    toExit.push_back(c.toExitMs);
    if (*c.status == 0) {
      ++clean;
    } else {
      ++otherStatus;
      std::printf("cycle %zu: ended with status %d\n", i + 1, *c.status);
    }
  }
  std::printf("cycles %d (close %d ms after the first map, %d at once)\n", cycles, delayMs, parallel);
  std::printf("ended_with_0 %d\nlost %d\nno_window %d\nother_status %d\n", clean, lost, noWindow, otherStatus);
  std::printf("window_mapped_again %d (median %.0f ms, max %.0f ms after the first map)\n", remapped,
              Percentile(secondMap, 0.5), Percentile(secondMap, 1.0));
  std::printf("start_to_map_ms median %.0f p95 %.0f max %.0f\n", Percentile(toMap, 0.5), Percentile(toMap, 0.95),
              Percentile(toMap, 1.0));
  std::printf("close_to_exit_ms median %.0f p95 %.0f max %.0f\n", Percentile(toExit, 0.5), Percentile(toExit, 0.95),
              Percentile(toExit, 1.0));
  return clean == cycles ? 0 : 1;
}
