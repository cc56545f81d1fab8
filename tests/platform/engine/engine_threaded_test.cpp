#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_testing.h"
#include "engine_fixture.h"
#include "win32/windows.h"

namespace {
using engine_test::EngineRef;
using engine_test::ScratchFolder;

// Headless even under Xvfb: the software OpenGL that draws real windows there runs threads of
// its own that ThreadSanitizer cannot follow, and would report their locks as races.
const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "dummy", 1) == 0; }();

HGE* g_hge = nullptr;
HTEXTURE g_tex = 0;
HEFFECT g_click = 0;
HCHANNEL g_channel = 0;
std::atomic<int> g_renders{0};
int g_framesSeen = 0;  // the game thread's own

bool Frame() {
  float x, y;
  g_hge->Input_GetMousePos(&x, &y);
  g_hge->Timer_GetDelta();
  if (++g_framesSeen % 10 == 1) g_channel = g_hge->Effect_Play(g_click);
  g_hge->Channel_IsPlaying(g_channel);
  return false;
}

bool Render() {
  if (g_hge->System_IsBusy()) return true;
  if (!g_hge->Gfx_BeginScene(0)) return false;
  g_hge->Gfx_Clear(0xFF000000);
  for (int i = 0; i < 20; ++i) {
    hgeQuad q{};
    float x = 10.0f * i, y = 5.0f * i;
    const float xs[4] = {x, x + 40, x + 40, x}, ys[4] = {y, y, y + 40, y + 40}, us[4] = {0, 1, 1, 0},
                vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) q.v[k] = {xs[k], ys[k], 0.5f, 0xFFFFFFFF, us[k], vs[k]};
    q.tex = g_tex;
    q.blend = BLEND_DEFAULT;
    g_hge->Gfx_RenderQuad(&q);
  }
  if (!g_hge->System_IsBusy()) g_hge->Gfx_EndScene();
  ++g_renders;
  return true;
}

// Frames (with sounds) on a second thread while the user-interface thread pumps the window's messages, feeds
// it mouse moves and changes its size: the engine hands everything over without a data race, and
// the frames follow the new size.
TEST(EngineThreads, FramesOnAGameThreadWhileTheWindowGetsMessagesAndANewSize) {
  ASSERT_TRUE(kHeadless);
  ScratchFolder folder;
  EngineRef hge;
  g_hge = hge.hge;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"EngineThreadHost";
  RegisterClassExW(&wc);
  HWND parent = CreateWindowExW(0, L"EngineThreadHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 896, 600,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  hge->System_SetStateHwnd(HGE_HWNDPARENT, parent);
  hge->System_SetStateInt(HGE_SCREENWIDTH, 400);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, 300);
  hge->System_SetStateFunc(HGE_FRAMEFUNC, Frame);
  hge->System_SetStateFunc(HGE_RENDERFUNC, Render);
  ASSERT_TRUE(hge->System_Initiate());
  const std::string click = engine_test::MakeWav(30);
  g_tex = hge->Texture_Create(8, 8);
  g_click = hge->Effect_Load(reinterpret_cast<const wchar_t*>(click.data()), static_cast<DWORD>(click.size()));
  ASSERT_NE(g_click, 0u);
  HWND engine = hge->System_GetStateHwnd(HGE_HWND);

  constexpr int kFrames = 40;
  std::atomic<bool> done{false};
  std::thread game([&] {
    for (int i = 0; i < kFrames; ++i) {
      hge->System_Start();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    done = true;
  });
  int pass = 0;
  while (!done) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    SendMessageW(engine, WM_MOUSEMOVE, 0, MAKELPARAM(pass % 300, pass % 200));
    if (++pass == 5) MoveWindow(engine, 0, 0, 320, 240, TRUE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  game.join();
  if (pass < 5) MoveWindow(engine, 0, 0, 320, 240, TRUE);
  EXPECT_EQ(g_framesSeen, kFrames);
  EXPECT_GE(g_renders.load(), kFrames - 1);  // one render may meet the size change and end nothing

  hge->System_Start();  // a last frame after the size change has surely arrived
  std::vector<std::uint32_t> argb;
  int w = 0, h = 0;
  ASSERT_TRUE(engine_testing::ReadLastFrame(argb, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_NE(g_channel, 0u);
  hge->Texture_Free(g_tex);
  hge->Effect_Free(g_click);
  hge->System_Shutdown();
  DestroyWindow(parent);
}

}  // namespace
