/*
 * Runs the engine as a child window of a host window and checks how it starts, draws, resizes,
 * takes input and loses its window. Host sets the states that must be known before
 * System_Initiate, and each test adds its callbacks and then initiates. System_Start runs one
 * frame per call, so a test sends messages or resizes between calls and looks at the result after
 * the next one. The callbacks reach the engine and their call log through globals, which Host
 * resets for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_testing.h"
#include "engine_fixture.h"
#include "win32/window_frames.h"
#include "win32/windows.h"

namespace {
using engine_test::EngineRef;
using engine_test::ScratchFolder;

// The engine's callbacks take no arguments, so they find the engine here; it is valid only while a
// Host lives.
HGE* g_hge = nullptr;
std::vector<std::string> g_calls;

// The host: a top-level window of this (the user-interface) thread, and the engine as its child.
struct Host {
  // Declared before the engine, so it is destroyed after it: the folder still exists while the
  // engine reference is released.
  ScratchFolder folder;
  EngineRef hge;
  HWND parent = nullptr;
  Host() {
    // A window class can be registered only once per process, while a Host is made for each test.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"EngineTestHost";
      return RegisterClassExW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    parent = CreateWindowExW(0, L"EngineTestHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 896, 600, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    g_hge = hge.hge;
    g_calls.clear();
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateInt(HGE_SCREENWIDTH, 794);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, 572);
    hge->System_SetStateHwnd(HGE_HWNDPARENT, parent);
  }
  ~Host() {
    // The engine shuts down while its parent still exists; destroying the parent first would take
    // the child window with it.
    hge->System_Shutdown();
    if (parent) DestroyWindow(parent);
    g_hge = nullptr;
  }
  HWND Engine() { return hge->System_GetStateHwnd(HGE_HWND); }
};

bool RecordFrame() {
  g_calls.push_back("frame");
  return false;
}

bool RenderRed() {
  g_calls.push_back("render");
  // After a size change the frame is given up here, before a scene is opened.
  if (g_hge->System_IsBusy()) return true;
  if (!g_hge->Gfx_BeginScene(0)) return false;
  g_hge->Gfx_Clear(0xFFFF0000);
  g_hge->Gfx_EndScene();
  return true;
}

TEST(EngineWindow, StartRunsFrameThenRenderOnceInAChildAtTheScreenSize) {
  Host host;
  ASSERT_NE(host.parent, nullptr);
  // Setting the parent alone creates no window; that happens in System_Initiate.
  EXPECT_EQ(host.Engine(), nullptr);
  host.hge->System_SetStateFunc(HGE_FRAMEFUNC, RecordFrame);
  host.hge->System_SetStateFunc(HGE_RENDERFUNC, RenderRed);
  ASSERT_TRUE(host.hge->System_Initiate());
  HWND engine = host.Engine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(GetParent(engine), host.parent);
  EXPECT_EQ(host.hge->System_GetStateHwnd(HGE_HWNDPARENT), host.parent);
  RECT rc{};
  ASSERT_TRUE(GetClientRect(engine, &rc));
  EXPECT_EQ(rc.right, 794);
  EXPECT_EQ(rc.bottom, 572);

  ASSERT_TRUE(host.hge->System_Start());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"frame", "render"}));

  std::vector<std::uint32_t> argb;
  int w = 0, h = 0;
  ASSERT_TRUE(engine_testing::ReadLastFrame(argb, w, h));
  EXPECT_EQ(w, 794);
  EXPECT_EQ(h, 572);
  // Rows lie one after another, so this is the pixel at x 400, y 300.
  EXPECT_EQ(argb[300 * w + 400], 0xFFFF0000u);
  // The check above reads the engine's own frame; this one reads what the window was given to
  // show.
  ASSERT_TRUE(Win32ReadPresentedFrame(engine, argb, w, h));
  EXPECT_EQ(w, 794);
  EXPECT_EQ(argb[0], 0xFFFF0000u);

  host.hge->System_Shutdown();
  EXPECT_EQ(host.Engine(), nullptr);
  // The handle was kept from before, so this shows that the window itself is gone and not just the
  // engine's record of it.
  EXPECT_FALSE(IsWindow(engine));
}

TEST(EngineWindow, BusyFromASizeChangeDuringASceneUntilTheBufferMatches) {
  Host host;
  host.hge->System_SetStateFunc(HGE_FRAMEFUNC, RecordFrame);
  host.hge->System_SetStateFunc(HGE_RENDERFUNC, RenderRed);
  ASSERT_TRUE(host.hge->System_Initiate());
  HWND engine = host.Engine();
  EXPECT_FALSE(host.hge->System_IsBusy());

  ASSERT_TRUE(host.hge->Gfx_BeginScene(0));
  host.hge->Gfx_Clear(0xFF00FF00);
  ASSERT_TRUE(MoveWindow(engine, 0, 0, 890, 570, TRUE));
  // Asking has an effect: the first call answers true and brings the buffer to the new size, so
  // the second answers false. The order of these two lines matters.
  EXPECT_TRUE(host.hge->System_IsBusy());   // the scene was drawn for the old size
  EXPECT_FALSE(host.hge->System_IsBusy());  // the buffer has the new size now
  host.hge->Gfx_EndScene();                 // the dropped scene is not shown
  std::vector<std::uint32_t> argb;
  int w = 0, h = 0;
  // No scene has been completed since the start, so there is no frame to read.
  EXPECT_FALSE(engine_testing::ReadLastFrame(argb, w, h));

  ASSERT_TRUE(host.hge->System_Start());
  ASSERT_TRUE(engine_testing::ReadLastFrame(argb, w, h));
  EXPECT_EQ(w, 890);
  EXPECT_EQ(h, 570);
  // The bottom right pixel, which lies outside the old width of 794.
  EXPECT_EQ(argb.back(), 0xFFFF0000u);

  // A size change between frames is taken at the next frame without a busy answer.
  ASSERT_TRUE(MoveWindow(engine, 0, 0, 600, 400, TRUE));
  EXPECT_FALSE(host.hge->System_IsBusy());
  ASSERT_TRUE(host.hge->System_Start());
  ASSERT_TRUE(engine_testing::ReadLastFrame(argb, w, h));
  EXPECT_EQ(w, 600);
  EXPECT_EQ(h, 400);
}

TEST(EngineWindow, InputComesFromTheWindowsMessages) {
  Host host;
  // Static, so that the lambda needs no capture and can turn into the plain function pointer the
  // engine takes.
  static float mx, my;
  static int key;
  static bool down, over;
  host.hge->System_SetStateFunc(HGE_FRAMEFUNC, [] {
    g_hge->Input_GetMousePos(&mx, &my);
    key = g_hge->Input_GetKey();
    down = g_hge->Input_KeyDown(HGEK_LBUTTON);
    over = g_hge->Input_IsMouseOver();
    return false;
  });
  ASSERT_TRUE(host.hge->System_Initiate());
  HWND engine = host.Engine();
  // Two positions arrive before one frame; the frame sees the later one, 31, 41.
  SendMessageW(engine, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
  SendMessageW(engine, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(31, 41));
  SendMessageW(engine, WM_KEYDOWN, HGEK_DOWN, 0);
  ASSERT_TRUE(host.hge->System_Start());
  EXPECT_EQ(mx, 31.0f);
  EXPECT_EQ(my, 41.0f);
  EXPECT_EQ(key, HGEK_DOWN);
  EXPECT_TRUE(down);
  EXPECT_TRUE(over);
  // No messages came in between and no button release was sent, yet key and button are clear: both
  // hold for one frame only.
  ASSERT_TRUE(host.hge->System_Start());
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(down);
}

TEST(EngineWindow, AWindowGoneWithItsParentIsNoLongerNamed) {
  Host host;
  host.hge->System_SetStateFunc(HGE_FRAMEFUNC, RecordFrame);
  host.hge->System_SetStateFunc(HGE_RENDERFUNC, RenderRed);
  ASSERT_TRUE(host.hge->System_Initiate());
  ASSERT_NE(host.Engine(), nullptr);
  DestroyWindow(host.parent);
  // Keeps the destructor of Host from destroying the window a second time.
  host.parent = nullptr;
  EXPECT_EQ(host.Engine(), nullptr);
  EXPECT_TRUE(host.hge->System_Start());  // frames still run, into the back buffer only
  EXPECT_EQ(g_calls, (std::vector<std::string>{"frame", "render"}));
}

TEST(EngineWindow, AParentThatIsNoWindowFailsTheStart) {
  ScratchFolder folder;
  EngineRef hge;
  hge->System_SetStateBool(HGE_USESOUND, false);
  // A handle that CreateWindowExW did not return. Host is not used here because it always sets a
  // real parent.
  hge->System_SetStateHwnd(HGE_HWNDPARENT, reinterpret_cast<HWND>(0x1234));
  EXPECT_FALSE(hge->System_Initiate());
  EXPECT_NE(std::wstring(hge->System_GetErrorMessage()), L"");
  EXPECT_EQ(hge->System_GetStateHwnd(HGE_HWND), nullptr);
  EXPECT_FALSE(hge->System_Start());
}

}  // namespace
