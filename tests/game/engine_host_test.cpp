// The layout of the game for a client size, and the shutdown of a game object without engine.
#include <gtest/gtest.h>

#include "game/engine_host.h"
#include "game/link_game.h"
#include "test_engine_fixture.h"
#include "test_windows_fixture.h"
#include "win32/windows.h"

namespace {

// Gives ResizeGame real windows: the engine's window is a child of a top-level one, so its place
// can be measured against the parent.
class ResizeGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeTopWindow(1024, 768);
    ASSERT_NE(parent_, nullptr);
    child_ = MakeChildWindow(parent_, 794, 572);
    ASSERT_NE(child_, nullptr);
    engine_.controlWindow = true;
    engine_.window = child_;
    game_.m_pHGE = &engine_;
  }
  void TearDown() override {
    // Destroying the parent first would take the child with it and leave a dead handle here.
    DestroyWindow(child_);
    DestroyWindow(parent_);
  }

  HWND parent_ = nullptr;
  HWND child_ = nullptr;
  TestEngine engine_;
  CLinkGame game_{nullptr};
};

struct Origin {
  int w, h, x, y;
};

// The expected origins equal w / 2 - 480 and h / 2 - 240 in whole numbers, but at least -30 and 0.
// So 902 by 482 gives 451 - 480 = -29 and 241 - 240 = 1, while 890 would give -35 and is held at
// -30.
TEST_F(ResizeGameTest, BoardOriginFollowsTheClientSize) {
  const Origin cases[] = {
      {900, 480, -30, 0}, {901, 481, -30, 0}, {902, 482, -29, 1}, {300, 200, -30, 0},
      {890, 570, -30, 45}, {1000, 480, 20, 0}, {960, 600, 0, 60}, {1920, 1080, 480, 300},
  };
  for (const Origin& c : cases) {
    // A successful call leaves FRAME_RESIZING behind, and the next case would be refused in that
    // state.
    game_.m_nFrameState = FRAME_IDLE;  // the game thread's part, which no thread plays here
    ASSERT_TRUE(game_.ResizeGame(c.w, c.h)) << c.w << "x" << c.h;
    EXPECT_EQ(g_nBoardX, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(g_nBoardY, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(game_.m_nFrameState.load(), FRAME_RESIZING);
  }
}

TEST_F(ResizeGameTest, EngineWindowCoversTheClientArea) {
  ASSERT_TRUE(game_.ResizeGame(896, 560));
  RECT rc = {};
  ASSERT_TRUE(GetWindowRect(child_, &rc));
  // GetWindowRect answers in screen coordinates, so the parent's client origin is converted to
  // them before subtracting.
  POINT origin = {0, 0};
  ClientToScreen(parent_, &origin);
  EXPECT_EQ(rc.left - origin.x, 0);
  EXPECT_EQ(rc.top - origin.y, 0);
  EXPECT_EQ(rc.right - rc.left, 896);
  EXPECT_EQ(rc.bottom - rc.top, 560);
}

TEST_F(ResizeGameTest, RefusedWithoutEngineWindowOrWhileResizing) {
  // A marker: an accepted width of 1000 would set 20 instead.
  g_nBoardX = 12345;
  game_.m_nFrameState = FRAME_RESIZING;
  EXPECT_FALSE(game_.ResizeGame(1000, 600));
  EXPECT_EQ(g_nBoardX, 12345);

  // Idle again, so that only the null window can cause this refusal, which must leave the state
  // idle too.
  game_.m_nFrameState = FRAME_IDLE;
  engine_.window = nullptr;
  EXPECT_FALSE(game_.ResizeGame(1000, 600));
  EXPECT_EQ(game_.m_nFrameState.load(), FRAME_IDLE);

  CLinkGame noEngine(nullptr);
  EXPECT_FALSE(noEngine.ResizeGame(1000, 600));
  EXPECT_EQ(g_nBoardX, 12345);
}

TEST(ShutdownGameTest, WithoutEngineReleasesNothing) {
  CLinkGame game(nullptr);
  game.m_pszText = new wchar_t[255]();
  // Kept to show that the pointer is untouched, and to free the text, which stays the test's own.
  wchar_t* text = game.m_pszText;
  g_pGame = &game;
  EXPECT_TRUE(ShutdownGame());
  EXPECT_EQ(game.m_pszText, text);
  EXPECT_EQ(game.m_nStop.load(), 0);
  g_pGame = nullptr;
  delete[] text;

  EXPECT_TRUE(ShutdownGame());  // no game object at all
}

}  // namespace
