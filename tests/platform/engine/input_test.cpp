/*
 * Feeds window messages straight into InputState, with no window, and checks what a frame then
 * sees. Messages gather until BeginFrame, which turns them into the state for that frame, so each
 * check follows such a call. Edges and wheel movement last one frame, while a held button stays
 * down.
 */
#include <gtest/gtest.h>

#include "engine/hge.h"
#include "engine/input_state.h"

namespace {

// The client size sent along with each message.
constexpr int kW = 100, kH = 80;

struct Input {
  InputState state;
  void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { state.OnMessage(message, wParam, lParam, kW, kH); }
};

TEST(Input, MousePositionAndWhetherItIsOverTheWindow) {
  Input in;
  in.Send(WM_MOUSEMOVE, 0, MAKELPARAM(12, 34));
  in.state.BeginFrame();
  float x = 0, y = 0;
  in.state.MousePos(&x, &y);
  EXPECT_EQ(x, 12.0f);
  EXPECT_EQ(y, 34.0f);
  EXPECT_TRUE(in.state.MouseOver());

  // As a WORD, -5 is 65531, so the position must be read back as a signed 16-bit value.
  in.Send(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-5), 3));  // captured, left of the window
  in.state.BeginFrame();
  in.state.MousePos(&x, &y);
  EXPECT_EQ(x, -5.0f);
  EXPECT_FALSE(in.state.MouseOver());

  in.Send(WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
  // The last position is still inside, so only this message can make MouseOver false.
  in.Send(WM_MOUSELEAVE);
  in.state.BeginFrame();
  EXPECT_FALSE(in.state.MouseOver());
}

TEST(Input, ButtonsAndKeysGoDownAndUpOncePerFrame) {
  Input in;
  in.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  in.state.BeginFrame();
  EXPECT_TRUE(in.state.KeyDown(HGEK_LBUTTON));
  EXPECT_TRUE(in.state.KeyState(HGEK_LBUTTON));
  EXPECT_FALSE(in.state.KeyUp(HGEK_LBUTTON));

  in.state.BeginFrame();  // held
  EXPECT_FALSE(in.state.KeyDown(HGEK_LBUTTON));
  EXPECT_TRUE(in.state.KeyState(HGEK_LBUTTON));

  in.Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  in.state.BeginFrame();
  EXPECT_TRUE(in.state.KeyUp(HGEK_LBUTTON));
  EXPECT_FALSE(in.state.KeyState(HGEK_LBUTTON));

  // A press and its release between two frames: both are seen in the next frame.
  in.Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  in.Send(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  in.Send(WM_KEYDOWN, HGEK_SPACE);
  in.state.BeginFrame();
  EXPECT_TRUE(in.state.KeyDown(HGEK_RBUTTON));
  EXPECT_TRUE(in.state.KeyUp(HGEK_RBUTTON));
  EXPECT_FALSE(in.state.KeyState(HGEK_RBUTTON));
  EXPECT_TRUE(in.state.KeyState(HGEK_SPACE));
  EXPECT_FALSE(in.state.KeyDown(0x1FF));  // outside the key range
}

TEST(Input, OneKeyAndOneCharacterPerFrameInTheirOrder) {
  Input in;
  in.Send(WM_KEYDOWN, 'A');
  in.Send(WM_CHAR, 'a');
  in.Send(WM_KEYDOWN, HGEK_ENTER);
  in.Send(WM_CHAR, 0x4F60);
  in.Send(WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(0, WHEEL_DELTA * 2)));
  // The wheel delta sits in the high word; two notches forward and one back add up to 1.
  in.Send(WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(0, static_cast<WORD>(-WHEEL_DELTA))));
  in.state.BeginFrame();
  EXPECT_EQ(in.state.Key(), 'A');
  EXPECT_EQ(in.state.Char(), 'a');
  EXPECT_EQ(in.state.MouseWheel(), 1);
  // No new messages came in: the second key and character had been waiting for this frame.
  in.state.BeginFrame();
  EXPECT_EQ(in.state.Key(), HGEK_ENTER);
  EXPECT_EQ(in.state.Char(), 0x4F60);
  EXPECT_EQ(in.state.MouseWheel(), 0);
  // With nothing left waiting, both give 0.
  in.state.BeginFrame();
  EXPECT_EQ(in.state.Key(), 0);
  EXPECT_EQ(in.state.Char(), 0);
}

}  // namespace
