/*
 * Starts the program before each test, or skips the test where it cannot run. The test body then
 * polls that same session for a screen or for the exit.
 */
#include "screen_test_fixture.h"

void ScreenTest::SetUp() {
  const std::string why = PlayerSession::WhyUnavailable();
  if (!why.empty()) GTEST_SKIP() << why;
  const std::string folder = Folder();
  // A fatal assertion inside Folder() returns only from Folder(), so SetUp must stop here itself.
  if (HasFatalFailure()) return;
  if (!session_.Start(std::chrono::seconds(10), folder)) {
    // A zero timeout polls once without waiting; death by signal 15 would give 143.
    const std::optional<int> status = session_.WaitForExit(std::chrono::milliseconds(0));
    FAIL() << "no window titled \"Zindelo\" came up; the program "
           << (status ? "has ended with status " + std::to_string(*status) : std::string("still runs"));
  }
}

Screenshot ScreenTest::Expect(const char* what, const std::function<bool(const Screenshot&)>& test,
                              std::chrono::milliseconds timeout) {
  bool passed = false;
  Screenshot shot = session_.WaitForScreen(timeout, test, &passed);
  if (!passed) {
    const std::string file =
        std::string("e2e_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm";
    shot.WritePpm(file);
    // Not fatal: the test goes on with the last shot.
    ADD_FAILURE() << what << " not seen; last screen written to " << file;
  }
  return shot;
}

void ScreenTest::ExpectEndsWithStatusZero(std::chrono::milliseconds timeout) {
  const auto begin = PlayerSession::Clock::now();
  const std::optional<int> status = session_.WaitForExit(timeout);
  ASSERT_TRUE(status.has_value()) << "the program is still running after " << timeout.count() << " ms";
  EXPECT_EQ(*status, 0);
  // WaitForExit polls once more after its deadline, so a late exit can have a status yet fail
  // here.
  EXPECT_LT(PlayerSession::Clock::now() - begin, timeout);
}
