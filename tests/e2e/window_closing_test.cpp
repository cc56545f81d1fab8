// The program's window closed from outside: a close request sent the moment the window first
// becomes viewable, and the window destroyed by another client, end the program with status 0.
// The tests run on an X server of their own, so beside the others.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "player_session_fixture.h"

namespace {

using namespace std::chrono_literals;

// How long the window may take to come up: starts of sanitized builds on a loaded machine take
// many seconds. The bound under test is the one from the close request to the end.
constexpr auto kStartLimit = 60s;

struct CloseRun {
  bool mapped = false;
  std::optional<int> status;
};

CloseRun CloseAtFirstMap(const std::string& display) {
  CloseRun run;
  PlayerSession session(display);
  if (!session.Launch()) return run;
  const std::optional<PlayerSession::Mapped> window = session.NextMap(PlayerSession::Clock::now() + kStartLimit);
  if (!window) return run;
  run.mapped = true;
  session.CloseWindow(window->id);
  run.status = session.WaitForExit(8s);
  return run;
}

TEST(CloseAtFirstMap, FiftyRunsEachEndWithStatusZeroWithinEightSeconds) {
  const std::string why = PlayerSession::WhyUnavailable();
  if (why.find("not built") != std::string::npos) GTEST_SKIP() << why;
  PrivateDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no private X server (Xvfb) could start";

  constexpr int kRuns = 50;
  constexpr int kAtOnce = 5;
  std::vector<CloseRun> runs(kRuns);
  std::vector<std::thread> workers;
  for (int w = 0; w < kAtOnce; ++w) {
    workers.emplace_back([&, w] {
      for (int i = w; i < kRuns; i += kAtOnce) runs[static_cast<std::size_t>(i)] = CloseAtFirstMap(display.name());
    });
  }
  for (std::thread& worker : workers) worker.join();

  std::string failed;
  for (int i = 0; i < kRuns; ++i) {
    const CloseRun& run = runs[static_cast<std::size_t>(i)];
    std::string why;
    if (!run.mapped) {
      why = "no window";
    } else if (!run.status) {
      why = "still running 8 s after the close request";
    } else if (*run.status != 0) {
      why = "status " + std::to_string(*run.status);
    }
    if (!why.empty()) failed += "\n  run " + std::to_string(i + 1) + ": " + why;
  }
  EXPECT_TRUE(failed.empty()) << "runs that did not end cleanly:" << failed;
}

TEST(WindowDestroyedByAnotherClient, EndsTheProgramWithStatusZero) {
  const std::string why = PlayerSession::WhyUnavailable();
  if (why.find("not built") != std::string::npos) GTEST_SKIP() << why;
  PrivateDisplay display;
  if (display.name().empty()) GTEST_SKIP() << "no private X server (Xvfb) could start";
  PlayerSession session(display.name());
  ASSERT_TRUE(session.Start(kStartLimit));
  session.DestroyWindowFromOutside();
  const std::optional<int> status = session.WaitForExit(8s);
  ASSERT_TRUE(status.has_value()) << "the program still runs 8 s after its window was destroyed";
  EXPECT_EQ(*status, 0);
}

}  // namespace
