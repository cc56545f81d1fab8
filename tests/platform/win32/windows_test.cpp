/*
 * Drives window creation, sizing, classes, text, fields and minimising through the Win32 calls,
 * and checks what the calls return as well as which messages the window procedure gets. The
 * helpers hand a MessageLog to the procedure, which keeps its address in GWLP_USERDATA, so a log
 * has to outlive its window. Creation itself logs messages such as WM_SIZE, so a test that counts
 * the messages of one later step clears the log first. The expected numbers rest on one frame, 3
 * pixels at the left, right and bottom and 27 at the top.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Windows, FrameOfTopLevelWindows) {
  struct Case {
    const char* what;
    DWORD style;
    int width, height;
    LONG clientWidth, clientHeight;
  };
  // The captioned rows lose 3 + 3 pixels of width and 27 + 3 of height: 896 - 6 = 890 and 600 - 30
  // = 570. In the last row the frame is larger than the window, 4 - 6 being negative, and the
  // client size stops at 0.
  const Case cases[] = {
      {"captioned", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 896, 600, 890, 570},
      {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, 896, 600, 890, 570},
      {"popup without caption", WS_POPUP, 200, 100, 200, 100},
      {"smaller than its frame", WS_OVERLAPPED, 4, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog log;
    HWND hwnd = MakeTopLevel(&log, c.width, c.height, c.style);
    ASSERT_NE(hwnd, nullptr);
    RECT client{}, outer{};
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    EXPECT_TRUE(Same(client, RECT{0, 0, c.clientWidth, c.clientHeight}));
    ASSERT_TRUE(GetWindowRect(hwnd, &outer));
    EXPECT_TRUE(Same(outer, RECT{0, 0, c.width, c.height}));
    DestroyWindow(hwnd);
  }
}

TEST(Windows, SetWindowPosGivesTheOuterSizeAndTellsTheClientSize) {
  MessageLog log;
  HWND hwnd = MakeTopLevel(&log, 300, 200);
  log.Clear();
  ASSERT_TRUE(SetWindowPos(hwnd, nullptr, 0, 0, 896, 600, SWP_NOZORDER));
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_TRUE(Same(client, RECT{0, 0, 890, 570}));
  // WM_SIZE carries the client size, not the outer size passed to SetWindowPos, with the width in
  // the low word of lParam and the height in the high word.
  auto sizes = log.Of(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(LOWORD(sizes[0].lParam), 890);
  EXPECT_EQ(HIWORD(sizes[0].lParam), 570);
  // Moving alone keeps the size and sends no WM_SIZE.
  log.Clear();
  // SWP_NOSIZE makes the two zero sizes ignored, so the right and bottom edges become 10 + 896 =
  // 906 and 20 + 600 = 620, and the client origin moves to (10 + 3, 20 + 27) = (13, 47).
  SetWindowPos(hwnd, nullptr, 10, 20, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  EXPECT_TRUE(log.Of(WM_SIZE).empty());
  RECT outer{};
  GetWindowRect(hwnd, &outer);
  EXPECT_TRUE(Same(outer, RECT{10, 20, 906, 620}));
  POINT p{0, 0};
  ClientToScreen(hwnd, &p);
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 47);
  ScreenToClient(hwnd, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  DestroyWindow(hwnd);
}

TEST(Windows, ChildWindowsAreRectanglesOfTheirParent) {
  MessageLog parentLog, childLog;
  HWND parent = MakeTopLevel(&parentLog);
  HWND child = MakeChild(&childLog, parent, 7, 0, 0, 794, 572);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  ASSERT_TRUE(MoveWindow(child, 5, 6, 890, 570, TRUE));
  RECT client{}, outer{};
  GetClientRect(child, &client);
  EXPECT_TRUE(Same(client, RECT{0, 0, 890, 570}));
  GetWindowRect(child, &outer);
  EXPECT_TRUE(Same(outer, RECT{8, 33, 898, 603}));  // parent's client starts at (3, 27)
  // Creation has already logged a size for the child, so the last entry is the one that MoveWindow
  // caused.
  auto sizes = childLog.Of(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(LOWORD(sizes.back().lParam), 890);
  EXPECT_EQ(HIWORD(sizes.back().lParam), 570);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
}

TEST(Windows, CreationAndDestructionMessagesInOrder) {
  MessageLog parentLog, childLog;
  HWND parent = MakeTopLevel(&parentLog);
  HWND child = MakeChild(&childLog, parent, 1, 0, 0, 10, 10);
  const std::vector<UINT> made = {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
  EXPECT_EQ(childLog.Messages(), made);
  // The creation parameter reached the procedure (it keeps it in GWLP_USERDATA).
  EXPECT_EQ(reinterpret_cast<MessageLog*>(GetWindowLongPtrW(child, GWLP_USERDATA)), &childLog);
  parentLog.Clear();
  childLog.Clear();
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(parentLog.Messages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_EQ(childLog.Messages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(parent));
  // The handle is stale by now, so the call has to fail; the error is read at once, before another
  // call can replace it.
  EXPECT_FALSE(DestroyWindow(parent));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(Windows, RefusedCreation) {
  MessageLog log;
  // A result of -1 from WM_CREATE refuses the window: creation gives null, yet the procedure still
  // gets one WM_DESTROY.
  log.createResult = -1;
  EXPECT_EQ(MakeTopLevel(&log), nullptr);
  EXPECT_EQ(log.Of(WM_DESTROY).size(), 1u);
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  EXPECT_EQ(CreateWindowExW(0, TestWindowClass(), L"", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
}

TEST(Windows, ClassesRegisterOnceAndCompareWithoutCase) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"OnceOnly";
  ATOM atom = RegisterClassExW(&wc);
  ASSERT_NE(atom, 0);
  wc.lpszClassName = L"onceONLY";
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  HWND byAtom = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(byAtom, nullptr);
  EXPECT_FALSE(UnregisterClassW(L"OnceOnly", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(byAtom);
  EXPECT_TRUE(UnregisterClassW(L"ONCEONLY", nullptr));
  // The name is free again after the unregistration, so this refusal comes from the wrong
  // structure size and not from a duplicate.
  wc.cbSize = 0;
  EXPECT_EQ(RegisterClassExW(&wc), 0);
}

TEST(Windows, TextAndFields) {
  MessageLog log;
  HWND hwnd = MakeTopLevel(&log);
  ASSERT_TRUE(SetWindowTextW(hwnd, L"Zindelo"));
  wchar_t text[16];
  EXPECT_EQ(GetWindowTextW(hwnd, text, 16), 7);
  EXPECT_STREQ(text, L"Zindelo");
  // The buffer size counts the terminator, so 4 leaves room for three characters, while the stored
  // text keeps its length of 7.
  EXPECT_EQ(GetWindowTextW(hwnd, text, 4), 3);
  EXPECT_STREQ(text, L"Zin");
  EXPECT_EQ(GetWindowTextLengthW(hwnd), 7);

  EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_ID, 12), 0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_ID), 12);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 99), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);

  // A new procedure takes the messages and can hand them on to the old one.
  static WNDPROC previous;
  // The lambda below captures nothing, which lets it convert to a plain WNDPROC, so its state sits
  // in statics. A static outlives one run of the test, hence the reset to 0.
  static int seen;
  seen = 0;
  auto subclass = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER + 5) ++seen;
    return CallWindowProcW(previous, h, m, w, l);
  };
  previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(static_cast<WNDPROC>(subclass))));
  ASSERT_NE(previous, nullptr);
  SendMessageW(hwnd, WM_USER + 5, 0, 0);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(log.Of(WM_USER + 5).size(), 1u);
  DestroyWindow(hwnd);
}

TEST(Windows, MinimiseAndRestore) {
  MessageLog log;
  HWND hwnd = MakeTopLevel(&log);
  EXPECT_FALSE(IsIconic(hwnd));
  log.Clear();
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(hwnd));
  auto sizes = log.Of(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_FALSE(IsIconic(hwnd));
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 890);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  // ShowWindow returns whether the window was visible before the call, hence true while hiding it.
  EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  DestroyWindow(hwnd);
}

}  // namespace
