// Enabling, activation and the keyboard focus, and where SDL's keys and clicks go with them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "win32/sdl_windows.h"
#include "window_fixture.h"

namespace {

Uint32 SdlIdOf(HWND top) {
  SDL_Window* sdl = win32_internal::SdlWindowOf(top);
  return sdl != nullptr ? SDL_GetWindowID(sdl) : 0;
}

void PushKey(Uint32 windowId, SDL_Keycode sym) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
}

void PushClick(Uint32 windowId, int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

void PushFocusGained(Uint32 windowId) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
}

// A main window with two children and, when asked, a box that it owns, as a modal dialog has.
class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    main = MakeTopLevel(&mainLog);
    first = MakeChild(&firstLog, main, 1, 0, 0, 100, 100);
    second = MakeChild(&secondLog, main, 2, 200, 0, 100, 100);
    ASSERT_NE(second, nullptr);
    mainId = SdlIdOf(main);
    ASSERT_NE(mainId, 0u) << "SDL video did not start";
    PumpPending();
    Clear();
  }
  void TearDown() override {
    if (IsWindow(box)) DestroyWindow(box);
    DestroyWindow(main);
    PumpPending();
  }
  HWND OpenBox() {
    box = CreateWindowExW(0, TestWindowClass(), L"box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 200, 200, 100, main,
                          nullptr, nullptr, &boxLog);
    return box;
  }
  void Clear() {
    for (MessageLog* log : {&mainLog, &firstLog, &secondLog, &boxLog}) log->Clear();
  }
  std::size_t KeysOf(const MessageLog& log) const { return log.Of(WM_KEYDOWN).size(); }

  MessageLog mainLog, firstLog, secondLog, boxLog;
  HWND main = nullptr, first = nullptr, second = nullptr, box = nullptr;
  Uint32 mainId = 0;
};

TEST_F(Focus, SetFocusTellsBothWindowsAndActivatesTheTopLevelWindow) {
  EXPECT_EQ(GetActiveWindow(), main) << "shown, the window is the active one";
  EXPECT_EQ(GetFocus(), main);
  EXPECT_EQ(SetFocus(first), main);
  EXPECT_EQ(GetFocus(), first);
  ASSERT_EQ(mainLog.Of(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(mainLog.Of(WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(first));
  ASSERT_EQ(firstLog.Of(WM_SETFOCUS).size(), 1u);
  EXPECT_EQ(firstLog.Of(WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(main));
  EXPECT_EQ(SetFocus(first), first);  // no change: no messages
  EXPECT_EQ(firstLog.Of(WM_SETFOCUS).size(), 1u);
  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x7FFFFFF1)), nullptr);
  EXPECT_EQ(GetFocus(), first);
}

TEST_F(Focus, ADisabledWindowLosesAndRefusesTheFocus) {
  SetFocus(first);
  Clear();
  EXPECT_FALSE(EnableWindow(first, FALSE)) << "it was enabled";
  EXPECT_FALSE(IsWindowEnabled(first));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(firstLog.Of(WM_KILLFOCUS).size(), 1u);
  ASSERT_EQ(firstLog.Of(WM_ENABLE).size(), 1u);
  EXPECT_EQ(firstLog.Of(WM_ENABLE)[0].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_TRUE(EnableWindow(first, FALSE)) << "it was disabled";
  EXPECT_EQ(firstLog.Of(WM_ENABLE).size(), 1u) << "no change, no message";
  EXPECT_EQ(SetFocus(first), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(first, TRUE));
  EXPECT_EQ(SetFocus(first), nullptr);
  EXPECT_EQ(GetFocus(), first);

  // A window inside a disabled window is disabled with it, though its own flag is clear.
  EnableWindow(main, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(first));
  EXPECT_EQ(SetFocus(first), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(main, TRUE);
}

TEST_F(Focus, KeysGoToTheFocusedWindowAndClicksMoveTheFocus) {
  SetFocus(first);
  PushKey(mainId, SDLK_a);
  PushClick(mainId, 250, 50);  // on the second child
  PushKey(mainId, SDLK_b);
  PumpPending();
  ASSERT_EQ(KeysOf(firstLog), 1u);
  EXPECT_EQ(firstLog.Of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(GetFocus(), second);
  ASSERT_EQ(KeysOf(secondLog), 1u);
  EXPECT_EQ(secondLog.Of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('B'));
  EXPECT_EQ(KeysOf(mainLog), 0u);
}

TEST_F(Focus, ADisabledWindowGetsNoKeysAndNoClicks) {
  struct Case {
    const char* what;
    HWND disabled;
  } cases[] = {{"the child", first}, {"the top-level window", main}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFocus(first);
    EnableWindow(c.disabled, FALSE);
    Clear();
    PushClick(mainId, 50, 50);
    PushKey(mainId, SDLK_RETURN);
    PumpPending();
    EXPECT_TRUE(firstLog.Of(WM_LBUTTONDOWN).empty());
    EXPECT_EQ(KeysOf(firstLog), 0u);
    EXPECT_TRUE(firstLog.Of(WM_CHAR).empty());
    // The keys of the main window go to the window itself while it may take them.
    EXPECT_EQ(KeysOf(mainLog), c.disabled == main ? 0u : 1u);
    EnableWindow(c.disabled, TRUE);
  }
}

// The road of a modal box: its owner disabled, the box shown and active, keys to the box even
// when the desktop gives the keyboard back to the owner, then the owner enabled and active
// again with the focus where it was.
TEST_F(Focus, AnOwnedBoxTakesTheKeyboardFromItsDisabledOwnerAndGivesItBack) {
  SetFocus(second);
  EnableWindow(main, FALSE);
  ASSERT_NE(OpenBox(), nullptr);
  const Uint32 boxId = SdlIdOf(box);
  EXPECT_EQ(GetActiveWindow(), box);
  EXPECT_EQ(GetFocus(), box);

  PushFocusGained(mainId);  // the desktop hands the keyboard to the owner
  PushKey(mainId, SDLK_ESCAPE);
  PushKey(boxId, SDLK_RETURN);
  PumpPending();
  EXPECT_EQ(GetActiveWindow(), box);
  EXPECT_EQ(KeysOf(mainLog) + KeysOf(secondLog), 0u);
  ASSERT_EQ(KeysOf(boxLog), 1u);
  EXPECT_EQ(boxLog.Of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_RETURN));

  // Hidden while its owner is still disabled, the box leaves no window active.
  ShowWindow(box, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(main, TRUE);
  EXPECT_EQ(SetActiveWindow(main), nullptr);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), second);

  // Destroyed while the owner can take input, the box hands the activation back by itself.
  ShowWindow(box, SW_SHOW);
  EXPECT_EQ(GetFocus(), box);
  DestroyWindow(box);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), second);
}

TEST_F(Focus, WindowsShownWithoutActivationLeaveTheFocusAlone) {
  SetFocus(first);
  ASSERT_NE(OpenBox(), nullptr);
  ShowWindow(box, SW_HIDE);
  EXPECT_EQ(GetFocus(), first);
  ShowWindow(box, SW_SHOWNA);
  EXPECT_EQ(GetFocus(), first);
  SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
  SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  EXPECT_EQ(GetFocus(), first);
  SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
  SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE);
  EXPECT_EQ(GetFocus(), box);
}

}  // namespace
