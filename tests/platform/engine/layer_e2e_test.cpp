// The engine layer as the game uses it, without game code: a host window on this (the
// user-interface) thread, the engine window as its child, and frames run on a second thread that
// draw sprites and a GUI control and play a sound, while this thread pumps the messages and shows
// the frames. Once headless, and once in a real window when an X display is there.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_testing.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "engine_fixture.h"
#include "win32/window_frames.h"
#include "win32/windows.h"

namespace {
using engine_test::EngineRef;
using engine_test::ScratchFolder;

// The colours have full alpha, because At sets the alpha of each pixel it reads to FF.
constexpr DWORD kBackground = 0xFF203040;
constexpr DWORD kSpriteColour = 0xFFE0C020;
constexpr DWORD kControlColour = 0xFF30B060;

// Holds a copy of the sprite and takes its size from it, so the 24x10 face at (100, 60) covers x
// 100 to 124 and y 60 to 70.
class BlockControl : public hgeGUIObject {
 public:
  BlockControl(int ctrlId, const hgeSprite& face, float x, float y) : face_(face) {
    id = ctrlId;
    rect.Set(x, y, x + face.GetWidth(), y + face.GetHeight());
  }
  void Render() override { face_.Render(rect.x1, rect.y1); }

 private:
  hgeSprite face_;
};

// Global because the frame and render functions take no arguments. The pointers are set before the
// second thread starts. The counters are atomic, while channel is a plain value that may be read
// only after that thread has been joined.
struct Scene {
  HGE* hge = nullptr;
  hgeSprite* sprite = nullptr;
  hgeGUI* gui = nullptr;
  HEFFECT click = 0;
  HCHANNEL channel = 0;
  std::atomic<int> frames{0};
  std::atomic<int> renders{0};
} g_scene;

bool Frame() {
  g_scene.gui->Update(g_scene.hge->Timer_GetDelta());
  // The old value of the counter is tested, so the sound plays in the first frame only.
  if (g_scene.frames++ == 0) g_scene.channel = g_scene.hge->Effect_Play(g_scene.click);
  return false;
}

bool Render() {
  HGE* hge = g_scene.hge;
  // A busy engine skips the drawing and is not counted, so a full count of renders at the end also
  // proves that no frame was skipped.
  if (hge->System_IsBusy()) return true;
  if (!hge->Gfx_BeginScene(0)) return false;
  hge->Gfx_Clear(kBackground);
  g_scene.sprite->Render(20, 30);
  g_scene.gui->Render();
  hge->Gfx_EndScene();
  ++g_scene.renders;
  return true;
}

// Fills the pixels as one run of w * h values. If locking fails, the handle comes back with the
// texture unfilled.
HTEXTURE SolidTexture(HGE* hge, int w, int h, DWORD colour) {
  const HTEXTURE tex = hge->Texture_Create(w, h);
  DWORD* pixels = tex ? hge->Texture_Lock(tex, false) : nullptr;
  if (!pixels) return tex;
  for (int i = 0; i < w * h; ++i) pixels[i] = colour;
  hge->Texture_Unlock(tex);
  return tex;
}

std::uint32_t At(const std::vector<std::uint32_t>& frame, int width, int x, int y) {
  return frame[static_cast<std::size_t>(y) * width + x] | 0xFF000000u;
}

// The parameter is the name of the SDL video driver.
class EngineLayer : public ::testing::TestWithParam<const char*> {};

TEST_P(EngineLayer, FramesOnASecondThreadDrawSpritesAndAControlPlayASoundAndReachTheWindow) {
  const std::string driver = GetParam();
  if (driver == "x11" && getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  // Each test runs in a process of its own, before anything has started SDL.
  setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  // The dummy driver lets the sound play on a machine without an audio device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  ScratchFolder folder;
  EngineRef hge;
  g_scene.hge = hge.hge;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"EngineLayerHost";
  RegisterClassExW(&wc);
  HWND parent = CreateWindowExW(0, L"EngineLayerHost", L"Engine layer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 896,
                                600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  hge->System_SetStateBool(HGE_WINDOWED, true);
  // The parent window and the size are set before System_Initiate, which creates the engine window
  // from them.
  hge->System_SetStateHwnd(HGE_HWNDPARENT, parent);
  hge->System_SetStateInt(HGE_SCREENWIDTH, 320);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, 200);
  hge->System_SetStateFunc(HGE_FRAMEFUNC, Frame);
  hge->System_SetStateFunc(HGE_RENDERFUNC, Render);
  ASSERT_TRUE(hge->System_Initiate());
  HWND engine = hge->System_GetStateHwnd(HGE_HWND);
  ASSERT_NE(engine, nullptr);

  const HTEXTURE spriteTex = SolidTexture(hge.hge, 16, 12, kSpriteColour);
  const HTEXTURE controlTex = SolidTexture(hge.hge, 24, 10, kControlColour);
  const std::string wav = engine_test::MakeWav(40);
  // With a size given, the first argument is the address of the sound data in memory and not a
  // file name, hence the cast.
  g_scene.click = hge->Effect_Load(reinterpret_cast<const wchar_t*>(wav.data()), static_cast<DWORD>(wav.size()));
  ASSERT_NE(g_scene.click, 0u);
  {
    // This block ends the sprites and the GUI before their textures are freed below.
    hgeSprite sprite(spriteTex, 0, 0, 0, 0);
    hgeSprite controlFace(controlTex, 0, 0, 0, 0);
    hgeGUI gui;
    gui.AddCtrl(new BlockControl(1, controlFace, 100, 60));
    g_scene.sprite = &sprite;
    g_scene.gui = &gui;

    constexpr int kFrames = 12;
    std::atomic<bool> done{false};
    // Each System_Start call runs one frame and returns, so 12 calls must give exactly 12 frames
    // and 12 renders.
    std::thread game([&] {
      for (int i = 0; i < kFrames; ++i) {
        hge->System_Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      done = true;
    });
    // Ends the message loop after 20 seconds even if the second thread has not reported that it is
    // done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      // Short enough to keep up with the frames, which are at least 5 ms apart, without spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    game.join();
    // Handles what was posted between the last pass of the loop and the end of the second thread.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

    EXPECT_EQ(g_scene.frames.load(), kFrames);
    EXPECT_EQ(g_scene.renders.load(), kFrames);
    EXPECT_NE(g_scene.channel, 0u);

    std::vector<std::uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(engine_testing::ReadLastFrame(frame, w, h));
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 200);
    EXPECT_EQ(At(frame, w, 25, 35), kSpriteColour);    // the sprite at (20, 30), 16 x 12
    // The sprite covers x 20 up to 36, so 37 is already background.
    EXPECT_EQ(At(frame, w, 37, 35), kBackground);       // right of it
    EXPECT_EQ(At(frame, w, 110, 65), kControlColour);  // the GUI control at (100, 60), 24 x 10
    EXPECT_EQ(At(frame, w, 110, 72), kBackground);     // below it

    // The same frame went to the engine window for the user-interface thread to show.
    std::vector<std::uint32_t> shown;
    int sw = 0, sh = 0;
    // Reads the engine window's own copy, so this also fails if a frame was drawn but never passed
    // on.
    ASSERT_TRUE(Win32ReadPresentedFrame(engine, shown, sw, sh));
    ASSERT_EQ(sw, w);
    ASSERT_EQ(sh, h);
    EXPECT_EQ(At(shown, sw, 25, 35), kSpriteColour);
    EXPECT_EQ(At(shown, sw, 110, 65), kControlColour);
    // Both objects die at the end of this block, so the global pointers must not keep their
    // addresses.
    g_scene.sprite = nullptr;
    g_scene.gui = nullptr;
  }
  hge->Texture_Free(spriteTex);
  hge->Texture_Free(controlTex);
  hge->Effect_Free(g_scene.click);
  hge->System_Shutdown();
  DestroyWindow(parent);
  // Counted after the shutdown: each texture and effect must have been freed, and none of the
  // frees may have been given a bad handle.
  const engine_testing::LiveCounts live = engine_testing::Live();
  EXPECT_EQ(live.textures, 0);
  EXPECT_EQ(live.effects, 0);
  EXPECT_EQ(live.badFrees, 0);
}

// The same test runs once for each driver, and the x11 run is skipped when DISPLAY is not set.
INSTANTIATE_TEST_SUITE_P(Drivers, EngineLayer, ::testing::Values("dummy", "x11"));

}  // namespace
