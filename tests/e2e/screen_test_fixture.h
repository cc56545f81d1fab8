// A test of the program as a player sees it: a session with the program started in SetUp, and
// waits on what its window shows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "player_session_fixture.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The program folder to start from; the staged one unless a test gives another.
  virtual std::string Folder() { return {}; }

  // A shot that the test waits for; kept as a file beside the test when it never came.
  Screenshot Expect(const char* what, const std::function<bool(const Screenshot&)>& test,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5));

  void ExpectEndsWithStatusZero(std::chrono::milliseconds timeout);

  PlayerSession session_;
};
