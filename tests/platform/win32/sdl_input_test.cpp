// SDL's events, pushed as a display would send them, reach the windows as messages.
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "win32/sdl_windows.h"
#include "window_fixture.h"

namespace {

// The events carry the id of the top-level window's SDL window, even those meant for the child,
// and their coordinates are relative to its client area. They only wait in SDL's queue until the
// test takes messages. With one log for each window a test can tell who got what.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    top = MakeTopLevel(&topLog);
    // In the client area of the parent the child covers x from 100 to 299 and y from 50 to 149.
    child = MakeChild(&childLog, top, 3, 100, 50, 200, 100);
    ASSERT_NE(child, nullptr);
    sdl = win32_internal::SdlWindowOf(top);
    ASSERT_NE(sdl, nullptr) << "SDL video did not start";
    windowId = SDL_GetWindowID(sdl);
    // Creating and showing the windows sends messages too. They are taken and forgotten here, so
    // that the counts in the tests start at zero.
    PumpPending();
    topLog.Clear();
    childLog.Clear();
  }
  void TearDown() override {
    DestroyWindow(top);
    // Whatever still waits is taken now, so that the next test does not find it.
    PumpPending();
  }
  void PushButton(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // For a size change a and b are the new width and height; the other events used here leave them
  // at zero.
  void PushWindowEvent(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    SDL_PushEvent(&e);
  }
  // The windows hold pointers to the logs and still record while TearDown destroys them, so the
  // logs must live as long as the fixture.
  MessageLog topLog, childLog;
  HWND top = nullptr;
  HWND child = nullptr;
  SDL_Window* sdl = nullptr;
  Uint32 windowId = 0;
};

TEST_F(SdlInput, TheRealWindowHasTheClientSize) {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  // MakeTopLevel asks for 896 by 600 with the frame. The frame takes 3 on the left, right and
  // bottom and 27 at the top, which leaves 890 by 570.
  EXPECT_EQ(w, 890);
  EXPECT_EQ(h, 570);
  SetWindowTextW(top, L"Zindelo \u5b66");
  // SDL titles are UTF-8: the one character U+5B66 becomes three bytes.
  EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Zindelo \xE5\xAD\xA6");
}

TEST_F(SdlInput, MouseGoesToTheWindowUnderItInClientCoordinates) {
  PushMotion(150, 70);             // on the child, at (50, 20) of its client area
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 70);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);  // on the top-level window itself
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 299, 149, 2);  // the child's last pixel, twice
  PumpPending();
  auto moves = childLog.Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 50);
  EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 20);
  // The button flags tell the state after the event: clear in a move before the press, set in the
  // press itself, clear again in the release.
  EXPECT_EQ(moves[0].wParam & MK_LBUTTON, 0u);
  auto downs = childLog.Of(WM_LBUTTONDOWN);
  // The press with two clicks is not counted here: it arrives as WM_LBUTTONDBLCLK, which the
  // window class asks for with CS_DBLCLKS.
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
  auto ups = topLog.Of(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), 10);
  EXPECT_EQ(ups[0].wParam & MK_LBUTTON, 0u);
  auto doubles = childLog.Of(WM_LBUTTONDBLCLK);
  ASSERT_EQ(doubles.size(), 1u);
  // 299 - 100 = 199 and 149 - 50 = 99, the last column and row of a child of 200 by 100.
  EXPECT_EQ(GET_X_LPARAM(doubles[0].lParam), 199);
  EXPECT_EQ(GET_Y_LPARAM(doubles[0].lParam), 99);
  // Releases the button that the double click left down.
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 70);
  PumpPending();
}

TEST_F(SdlInput, WheelAndShiftReachTheWindowUnderThePointer) {
  // The wheel event below is given no position, so this move decides which window is under the
  // pointer.
  PushMotion(150, 70);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = windowId;
  wheel.wheel.y = -2;  // towards the user
  SDL_PushEvent(&wheel);
  PumpPending();
  // The modifier state belongs to SDL as a whole and not to the mouse event. So the first move is
  // pumped before Shift is set, and the state is cleared before an assertion can end the test.
  SDL_SetModState(KMOD_LSHIFT);
  PushMotion(151, 70);
  PumpPending();
  SDL_SetModState(KMOD_NONE);
  auto wheels = childLog.Of(WM_MOUSEWHEEL);
  ASSERT_EQ(wheels.size(), 1u);
  // HIWORD is unsigned: without the cast the -240 for two notches towards the user would read as
  // 65296.
  EXPECT_EQ(static_cast<SHORT>(HIWORD(wheels[0].wParam)), -2 * WHEEL_DELTA);
  EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 3 + 150);  // screen coordinates, as on Windows
  EXPECT_EQ(GET_Y_LPARAM(wheels[0].lParam), 27 + 70);
  auto moves = childLog.Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].wParam & MK_SHIFT, 0u);
  EXPECT_EQ(moves[1].wParam & MK_SHIFT, MK_SHIFT);
}

// The window that the pointer leaves hears it, and the cursor position that messages carry
// (GetMessagePos) is no longer the last one inside.
TEST_F(SdlInput, LeavingThePointerIsHeardAndMovesTheCursorOutside) {
  PushMotion(150, 70);  // on the child
  PushMotion(20, 20);   // on the top-level window itself: the child is left
  PumpPending();
  EXPECT_EQ(childLog.Of(WM_MOUSELEAVE).size(), 1u);
  EXPECT_TRUE(topLog.Of(WM_MOUSELEAVE).empty());

  // Coming back onto the child leaves the top-level window, which is the one WM_MOUSELEAVE counted
  // for it below. The leave event that follows goes to the child, the window then under the
  // pointer.
  PushMotion(150, 70);
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  PumpPending();
  EXPECT_EQ(childLog.Of(WM_MOUSELEAVE).size(), 2u);
  EXPECT_EQ(topLog.Of(WM_MOUSELEAVE).size(), 1u);
  // A message carries the cursor position in its pt, so a posted one is enough to read it.
  PostMessageW(top, WM_USER, 0, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageW(&m, top, WM_USER, WM_USER, PM_REMOVE));
  RECT client{};
  GetClientRect(top, &client);
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  // The client rectangle starts at 0, 0, so right and bottom are its width and height. Both edges
  // there are already outside.
  const bool inside = m.pt.x >= origin.x && m.pt.y >= origin.y && m.pt.x < origin.x + client.right &&
                      m.pt.y < origin.y + client.bottom;
  EXPECT_FALSE(inside) << "cursor at " << m.pt.x << ", " << m.pt.y;

  // Once out, the window is not left again; the next move in is heard as before.
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  PushMotion(151, 70);
  PumpPending();
  EXPECT_EQ(childLog.Of(WM_MOUSELEAVE).size(), 2u);
  // Two moves to (150, 70) and one to (151, 70).
  EXPECT_EQ(childLog.Of(WM_MOUSEMOVE).size(), 3u);
}

TEST_F(SdlInput, HiddenChildrenAreNotHit) {
  ShowWindow(child, SW_HIDE);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 150, 70);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 150, 70);
  PumpPending();
  EXPECT_TRUE(childLog.Of(WM_RBUTTONDOWN).empty());
  auto downs = topLog.Of(WM_RBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  // The hidden child is passed over and its parent gets the click in its own coordinates: 150,
  // where the child would have had 50.
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 150);
}

TEST_F(SdlInput, KeysAndTextGoToTheClickedWindow) {
  // The click gives the child the keyboard focus; the key events themselves name only the
  // top-level window.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 70);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 70);
  struct Key {
    SDL_Keycode sym;
    int vk;
  };
  // SDL's code for a letter is the lower-case character, while the virtual key is the upper-case
  // one. Left Shift arrives as the general VK_SHIFT.
  const Key keys[] = {{SDLK_a, 'A'}, {SDLK_7, '7'}, {SDLK_UP, VK_UP}, {SDLK_RETURN, VK_RETURN}, {SDLK_SPACE, VK_SPACE},
                      {SDLK_F1, VK_F1}, {SDLK_LSHIFT, VK_SHIFT}};
  for (const Key& k : keys) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = windowId;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = k.sym;
      SDL_PushEvent(&e);
    }
  }
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = windowId;
  std::strcpy(text.text.text, "a\xE5\xAD\xA6\xF0\x9F\x98\x80");  // a, 学, U+1F600
  SDL_PushEvent(&text);
  PumpPending();
  auto downs = childLog.Of(WM_KEYDOWN);
  auto ups = childLog.Of(WM_KEYUP);
  ASSERT_EQ(downs.size(), std::size(keys));
  ASSERT_EQ(ups.size(), std::size(keys));
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(downs[i].wParam, static_cast<WPARAM>(keys[i].vk));
    EXPECT_EQ(ups[i].wParam, static_cast<WPARAM>(keys[i].vk));
    // Bit 31 of lParam is set when a key is released.
    EXPECT_NE(ups[i].lParam & static_cast<LPARAM>(1u << 31), 0);
  }
  std::vector<WPARAM> chars;
  for (const Recorded& r : childLog.Of(WM_CHAR)) chars.push_back(r.wParam);
  // Return gives its character from the key press, while the letter, digit and space keys give
  // none: their text comes with SDL_TEXTINPUT. U+1F600 does not fit into 16 bits: less 0x10000 it
  // is 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
  EXPECT_EQ(chars, (std::vector<WPARAM>{VK_RETURN, 'a', 0x5B66, 0xD83D, 0xDE00}));
  EXPECT_TRUE(topLog.Of(WM_KEYDOWN).empty());
}

TEST_F(SdlInput, ResizeAndClose) {
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 700);
  PumpPending();
  std::vector<UINT> order;
  for (UINT m : topLog.Messages())
    if (m == WM_SIZING || m == WM_SIZE) order.push_back(m);
  // WM_SIZING must come first, while the new size is still only proposed.
  EXPECT_EQ(order, (std::vector<UINT>{WM_SIZING, WM_SIZE}));
  auto sizes = topLog.Of(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(LOWORD(sizes[0].lParam), 1000);
  EXPECT_EQ(HIWORD(sizes[0].lParam), 700);
  RECT client{}, outer{};
  GetClientRect(top, &client);
  GetWindowRect(top, &outer);
  EXPECT_EQ(client.right, 1000);
  EXPECT_EQ(client.bottom, 700);
  // SDL reports the client size, and the frame adds 6 to the width and 30 to the height.
  EXPECT_EQ(outer.right - outer.left, 1006);
  EXPECT_EQ(outer.bottom - outer.top, 730);

  // The same size again is no change.
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 700);
  PumpPending();
  EXPECT_EQ(topLog.Of(WM_SIZE).size(), 1u);

  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PumpPending();
  // The test's procedure leaves WM_CLOSE to DefWindowProcW, which destroys the window, and the
  // child goes with its parent.
  EXPECT_EQ(topLog.Of(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
}

// A termination request (SIGTERM or SIGINT reach the program as SDL_QUIT) closes the windows as
// their close boxes do, so that the program ends cleanly instead of ignoring it.
TEST_F(SdlInput, QuitRequestClosesTheTopLevelWindows) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The thread is asked to quit as well, after the closes, so that a box its close box cannot
  // end (Yes/No) does not hold the modal loops open.
  bool quitAfterTheClose = false;
  MSG msg{};
  // PumpPending would take WM_QUIT without telling, so the test runs a loop of its own. Looking at
  // the log the moment WM_QUIT arrives proves the order, which the counts after the loop could
  // not.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quitAfterTheClose = topLog.Of(WM_CLOSE).size() == 1u;
    } else {
      DispatchMessageW(&msg);
    }
  }
  EXPECT_TRUE(quitAfterTheClose);
  EXPECT_EQ(topLog.Of(WM_CLOSE).size(), 1u);
  EXPECT_TRUE(childLog.Of(WM_CLOSE).empty());
  EXPECT_FALSE(IsWindow(top));
}

}  // namespace
