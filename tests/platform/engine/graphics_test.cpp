/*
 * Checks the engine's drawing and textures pixel by pixel, with no window. Most tests make a
 * Screen, draw quads between Gfx_BeginScene and Gfx_EndScene, and read the finished frame back as
 * rows of 0xAARRGGBB, where the pixel x, y is at y * kW + x. Rect builds upright quads and Filled
 * builds small textures with known texels, so the expected colours can be worked out by hand. The
 * scene tests use the count of frames handed over to tell a drawn scene from a skipped one, and
 * the last test covers loading and freeing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/engine_testing.h"
#include "engine_fixture.h"

namespace {
using engine_test::EngineRef;
using engine_test::ScratchFolder;

constexpr int kW = 64, kH = 48;

// An engine on its own (no window), with a back buffer of kW x kH.
struct Screen {
  // The members are destroyed in reverse order, after the body of the destructor: shutdown first,
  // then the engine reference, then the folder.
  ScratchFolder folder;
  EngineRef hge;
  Screen() {
    hge->System_SetStateBool(HGE_USESOUND, false);
    hge->System_SetStateInt(HGE_SCREENWIDTH, kW);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, kH);
    EXPECT_TRUE(hge->System_Initiate());
  }
  ~Screen() { hge->System_Shutdown(); }
  std::vector<std::uint32_t> Frame() {
    // Reads the last completed scene, so it is called after Gfx_EndScene; a wrong size is reported
    // here, before a test computes indices from kW.
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    EXPECT_TRUE(engine_testing::ReadLastFrame(argb, w, h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    return argb;
  }
};

// Corners run clockwise from the top left. Swapping u0 and u1 mirrors the picture, and a narrower
// range stretches a part of the texture.
hgeQuad Rect(float x0, float y0, float x1, float y1, HTEXTURE tex, DWORD col, int blend, float u0 = 0, float v0 = 0,
             float u1 = 1, float v1 = 1) {
  hgeQuad q{};
  q.v[0] = {x0, y0, 0.5f, col, u0, v0};
  q.v[1] = {x1, y0, 0.5f, col, u1, v0};
  q.v[2] = {x1, y1, 0.5f, col, u1, v1};
  q.v[3] = {x0, y1, 0.5f, col, u0, v1};
  q.tex = tex;
  q.blend = blend;
  return q;
}

HTEXTURE Filled(HGE* hge, int w, int h, const std::vector<DWORD>& pixels) {
  HTEXTURE tex = hge->Texture_Create(w, h);
  // The pointer addresses the texels row by row without padding, so pixels must not hold more than
  // w * h values. The lock is for writing, and the new texels count from the unlock on.
  DWORD* p = hge->Texture_Lock(tex, false, 0, 0, 0, 0);
  for (size_t i = 0; i < pixels.size(); ++i) p[i] = pixels[i];
  hge->Texture_Unlock(tex);
  return tex;
}

// Allows each channel, alpha included, to differ by one step, since blending may round either way.
bool Near(DWORD got, DWORD want) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1) return false;
  }
  return true;
}

TEST(Graphics, EachBlendModeOverTheClearedFrame) {
  // Texel: half transparent orange; vertex colour opaque grey; frame opaque 40 80 C0.
  struct Case {
    int blend;
    // Worked for the first row: texel times grey is 80 40 00, and with alpha one half over 40 80
    // C0 each channel becomes 60. COLORADD adds the grey instead, cut off at FF: FF FF 80.
    // ALPHAADD adds the half to the full frame colour, so the third row is 40+40, 20+80, 00+C0.
    DWORD want;
  } cases[] = {
      {BLEND_COLORMUL | BLEND_ALPHABLEND, 0xFF606060},
      {BLEND_COLORADD | BLEND_ALPHABLEND, 0xFFA0C0A0},
      {BLEND_COLORMUL | BLEND_ALPHAADD, 0xFF80A0C0},
      {BLEND_COLORADD | BLEND_ALPHAADD, 0xFFC0FFFF},
  };
  Screen screen;
  HTEXTURE tex = Filled(screen.hge.hge, 1, 1, {0x80FF8000});
  for (const Case& c : cases) {
    ASSERT_TRUE(screen.hge->Gfx_BeginScene(0));
    screen.hge->Gfx_Clear(0xFF4080C0);
    hgeQuad q = Rect(10, 10, 20, 20, tex, 0xFF808080, c.blend);
    screen.hge->Gfx_RenderQuad(&q);
    screen.hge->Gfx_EndScene();
    std::vector<std::uint32_t> frame = screen.Frame();
    EXPECT_TRUE(Near(frame[15 * kW + 15], c.want)) << std::hex << c.blend << ": " << frame[15 * kW + 15];
    // Exactly the pixels whose centres lie inside: 10..19 in both directions.
    EXPECT_TRUE(Near(frame[10 * kW + 10], c.want));
    EXPECT_TRUE(Near(frame[19 * kW + 19], c.want));
    // The pixels just above, below and to the right keep the clear colour, so the far edges at 20
    // are not part of the quad.
    EXPECT_EQ(frame[9 * kW + 15], 0xFF4080C0u);
    EXPECT_EQ(frame[20 * kW + 15], 0xFF4080C0u);
    EXPECT_EQ(frame[15 * kW + 20], 0xFF4080C0u);
  }
  screen.hge->Texture_Free(tex);
}

TEST(Graphics, NearestTexelsFollowTheTextureCoordinates) {
  Screen screen;
  const DWORD red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  // The texels go in row by row: red and green on top, blue and white below. Over 20 pixels each
  // texel covers a square of 10.
  HTEXTURE tex = Filled(screen.hge.hge, 2, 2, {red, green, blue, white});
  ASSERT_TRUE(screen.hge->Gfx_BeginScene(0));
  screen.hge->Gfx_Clear(0xFF000000);
  hgeQuad q = Rect(0, 0, 20, 20, tex, 0xFFFFFFFF, BLEND_DEFAULT);
  screen.hge->Gfx_RenderQuad(&q);
  // The same texture mirrored left to right, and only its right column stretched.
  hgeQuad mirrored = Rect(30, 0, 50, 20, tex, 0xFFFFFFFF, BLEND_DEFAULT, 1, 0, 0, 1);
  screen.hge->Gfx_RenderQuad(&mirrored);
  // With u from 0.5 to 1 only the right column is seen, green above white.
  hgeQuad column = Rect(0, 30, 10, 40, tex, 0xFFFFFFFF, BLEND_DEFAULT, 0.5f, 0, 1, 1);
  screen.hge->Gfx_RenderQuad(&column);
  screen.hge->Gfx_EndScene();
  std::vector<std::uint32_t> f = screen.Frame();
  EXPECT_EQ(f[5 * kW + 5], red);
  EXPECT_EQ(f[5 * kW + 15], green);
  EXPECT_EQ(f[15 * kW + 5], blue);
  EXPECT_EQ(f[15 * kW + 15], white);
  EXPECT_EQ(f[5 * kW + 35], green);
  EXPECT_EQ(f[5 * kW + 45], red);
  EXPECT_EQ(f[32 * kW + 2], green);
  EXPECT_EQ(f[38 * kW + 8], white);
}

TEST(Graphics, UntintedTexelsOneToOneAreCopiedOrBlendedByTheirAlpha) {
  Screen screen;
  const std::vector<DWORD> texels = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC,
                                     0xFF010203, 0x80FFFFFF, 0xFF040506, 0x00FFFFFF, 0xFF070809};
  HTEXTURE tex = Filled(screen.hge.hge, 9, 1, texels);
  ASSERT_TRUE(screen.hge->Gfx_BeginScene(0));
  screen.hge->Gfx_Clear(0xFF000000);
  // Nine pixels for nine texels at whole positions, so texel i lands on pixel 3 + i.
  hgeQuad q = Rect(3, 40, 12, 41, tex, 0xFFFFFFFF, BLEND_DEFAULT);
  screen.hge->Gfx_RenderQuad(&q);
  screen.hge->Gfx_EndScene();
  std::vector<std::uint32_t> f = screen.Frame();
  for (int i = 0; i < 9; ++i) {
    // Opaque texels arrive unchanged, half transparent white over black gives 80 grey, and a fully
    // transparent texel leaves the black, whatever its colour says.
    DWORD want = texels[i] >> 24 == 0xFF ? texels[i] : texels[i] >> 24 == 0x80 ? 0xFF808080 : 0xFF000000;
    EXPECT_TRUE(Near(f[40 * kW + 3 + i], want)) << i << ": " << std::hex << f[40 * kW + 3 + i];
  }
  EXPECT_EQ(f[40 * kW + 12], 0xFF000000u);
}

TEST(Graphics, SlantedQuadsCoverEachPixelOnce) {
  Screen screen;
  ASSERT_TRUE(screen.hge->Gfx_BeginScene(0));
  screen.hge->Gfx_Clear(0xFF000000);
  // A parallelogram of 20 x 20 pixels' area, added with a quarter alpha: a pixel drawn twice, on
  // the line where its two triangles meet, would show twice the value.
  hgeQuad q{};
  // The lower edge is shifted right by 10, so each of the 20 rows is still 20 pixels wide, which
  // makes the 400 expected below.
  const float xs[4] = {10, 30, 40, 20}, ys[4] = {10, 10, 30, 30};
  for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, 0x40FFFFFF, 0, 0};
  q.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
  screen.hge->Gfx_RenderQuad(&q);
  screen.hge->Gfx_EndScene();
  int covered = 0;
  for (std::uint32_t p : screen.Frame()) {
    if (p == 0xFF000000u) continue;
    // White with alpha 40 added to black gives 40; a second hit would give 80.
    EXPECT_EQ(p, 0xFF404040u);
    ++covered;
  }
  EXPECT_EQ(covered, 400);
}

TEST(Graphics, TurnedQuadsThatShareAnEdgeDrawNoPixelTwice) {
  Screen screen;
  // Two squares turned by the same angle, side by side, at positions between pixels.
  const float c = std::cos(0.37f), s = std::sin(0.37f), half = 7.3f;
  // Turns the four corners about the centre cx, cy by the common angle.
  auto turned = [&](float cx, float cy) {
    hgeQuad q{};
    const float dx[4] = {-half, half, half, -half}, dy[4] = {-half, -half, half, half};
    for (int i = 0; i < 4; ++i) q.v[i] = {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c, 0.5f, 0x40FFFFFF, 0, 0};
    q.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
    return q;
  };
  const hgeQuad left = turned(20.3f, 22.7f);
  // Moved by one full side, 2 * half, along the turned x axis, so its left edge falls on the right
  // edge of the other square.
  const hgeQuad right = turned(20.3f + 2 * half * c, 22.7f + 2 * half * s);
  auto draw = [&](std::vector<const hgeQuad*> quads) {
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this lambda
    // returns a count.
    EXPECT_TRUE(screen.hge->Gfx_BeginScene(0));
    screen.hge->Gfx_Clear(0xFF000000);
    for (const hgeQuad* q : quads) screen.hge->Gfx_RenderQuad(q);
    screen.hge->Gfx_EndScene();
    int covered = 0;
    for (std::uint32_t p : screen.Frame()) {
      if (p == 0xFF000000u) continue;
      EXPECT_EQ(p, 0xFF404040u);
      ++covered;
    }
    return covered;
  };
  int a = draw({&left}), b = draw({&right});
  // The area is 14.6 * 14.6, about 213; the number of pixel centres inside may differ a little
  // from that.
  EXPECT_NEAR(a, (2 * half) * (2 * half), 6);
  // A pixel claimed by both squares would count in a and in b but only once in the pair, and its
  // doubled colour would fail the check inside draw.
  EXPECT_EQ(draw({&left, &right}), a + b);
}

TEST(Graphics, VertexColoursBlendAcrossTheQuad) {
  Screen screen;
  ASSERT_TRUE(screen.hge->Gfx_BeginScene(0));
  screen.hge->Gfx_Clear(0xFF000000);
  hgeQuad q = Rect(0, 0, 40, 10, 0, 0xFFFF0000, BLEND_DEFAULT);
  // The two right corners turn blue while the left ones stay red; without a texture the vertex
  // colours show as they are.
  q.v[1].col = q.v[2].col = 0xFF0000FF;
  screen.hge->Gfx_RenderQuad(&q);
  screen.hge->Gfx_EndScene();
  std::vector<std::uint32_t> f = screen.Frame();
  auto red = [&](int x) { return int((f[5 * kW + x] >> 16) & 0xFF); };
  auto blue = [&](int x) { return int(f[5 * kW + x] & 0xFF); };
  EXPECT_GT(red(0), 240);
  EXPECT_LT(blue(0), 15);
  EXPECT_GT(blue(39), 240);
  // The centre of pixel 20 lies at 20.5 of 40, so red is 255 * 0.4875, about 124, and blue about
  // 131.
  EXPECT_NEAR(red(20), 125, 8);
  EXPECT_NEAR(blue(20), 130, 8);
}

TEST(Graphics, FarOffAndBrokenCornersAreCutOrSkipped) {
  Screen screen;
  HTEXTURE tex = Filled(screen.hge.hge, 1, 1, {0xFF00FF00});
  ASSERT_TRUE(screen.hge->Gfx_BeginScene(0));
  screen.hge->Gfx_Clear(0xFF000000);
  // The corners are far beyond what an int can hold, so they must be cut to the screen before they
  // become pixel positions.
  hgeQuad huge = Rect(-1e20f, -1e20f, 1e20f, 1e20f, tex, 0xFFFFFFFF, BLEND_DEFAULT, -1e30f, 0, 1e30f, 1);
  screen.hge->Gfx_RenderQuad(&huge);
  hgeQuad turned = huge;
  turned.v[1].y = -2e20f;  // no longer upright: drawn as triangles
  screen.hge->Gfx_RenderQuad(&turned);
  hgeQuad broken = Rect(0, 0, 10, 10, tex, 0xFFFF0000, BLEND_DEFAULT);
  // One corner that is not a number makes the whole quad drop out. Had it been drawn, its red tint
  // over the green texel would turn the first pixel black.
  broken.v[2].x = std::nanf("");
  screen.hge->Gfx_RenderQuad(&broken);
  screen.hge->Gfx_EndScene();
  std::vector<std::uint32_t> f = screen.Frame();
  EXPECT_EQ(f[0], 0xFF00FF00u);
  EXPECT_EQ(f[kW * kH - 1], 0xFF00FF00u);
}

TEST(Graphics, NoSceneNoDrawing) {
  ScratchFolder folder;
  // Screen is not used because its constructor initiates the engine, and the first check needs one
  // that is not initiated yet.
  EngineRef hge;
  EXPECT_FALSE(hge->Gfx_BeginScene(0));  // not initiated
  hge->System_SetStateBool(HGE_USESOUND, false);
  ASSERT_TRUE(hge->System_Initiate());
  EXPECT_FALSE(hge->Gfx_BeginScene(1));  // no render targets
  hgeQuad q = Rect(0, 0, 10, 10, 0, 0xFFFFFFFF, BLEND_DEFAULT);
  hge->Gfx_RenderQuad(&q);  // outside a scene: nothing
  ASSERT_TRUE(hge->Gfx_BeginScene(0));
  hge->Gfx_Clear(0);
  hge->Gfx_EndScene();
  std::vector<std::uint32_t> f;
  int w = 0, h = 0;
  ASSERT_TRUE(engine_testing::ReadLastFrame(f, w, h));
  // The clear colour is kept with its alpha, so the pixel is 0 and not opaque black.
  EXPECT_EQ(f[5 * w + 5], 0u);
  hge->System_Shutdown();
}

// A scene is drawn when it ends. One that repeats the last, over textures that did not change,
// is not drawn or handed over again; any change of a command or of a texture's pixels is.
TEST(Scenes, OnlyAChangedSceneIsDrawnAgain) {
  Screen s;
  HTEXTURE tex = Filled(s.hge.hge, 2, 2, std::vector<DWORD>(4, 0xFFFF0000));
  // Sends the same commands each time except for the right edge, so a repeat is exact when the
  // argument is the same.
  auto scene = [&](float right) {
    ASSERT_TRUE(s.hge->Gfx_BeginScene(0));
    s.hge->Gfx_Clear(0xFF000000);
    hgeQuad q = Rect(0, 0, right, kH, tex, 0xFFFFFFFF, BLEND_DEFAULT);
    s.hge->Gfx_RenderQuad(&q);
    s.hge->Gfx_EndScene();
  };
  scene(kW);
  // Later checks compare with this count, so frames handed over by earlier tests do not matter.
  const int first = engine_testing::FramesHandedOver();
  scene(kW);
  scene(kW);
  EXPECT_EQ(engine_testing::FramesHandedOver(), first);
  // The skipped repeats leave the last frame readable.
  EXPECT_EQ(s.Frame()[5], 0xFFFF0000u);

  // Read without writing: still a repeat. Written: drawn anew with the new pixels.
  s.hge->Texture_Lock(tex, true, 0, 0, 0, 0);
  s.hge->Texture_Unlock(tex);
  scene(kW);
  EXPECT_EQ(engine_testing::FramesHandedOver(), first);
  DWORD* p = s.hge->Texture_Lock(tex, false, 0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) p[i] = 0xFF00FF00;
  s.hge->Texture_Unlock(tex);
  scene(kW);
  // The commands are the same as before; the written texels alone make the scene count as changed.
  EXPECT_EQ(engine_testing::FramesHandedOver(), first + 1);
  EXPECT_EQ(s.Frame()[5], 0xFF00FF00u);

  // Another quad: drawn anew; the cleared part shows again.
  scene(kW / 2);
  EXPECT_EQ(engine_testing::FramesHandedOver(), first + 2);
  const std::vector<std::uint32_t> half = s.Frame();
  EXPECT_EQ(half[5], 0xFF00FF00u);
  // The quad now ends at x 32, so the last column shows the clear colour and nothing of the
  // earlier, wider quad.
  EXPECT_EQ(half[kW - 1], 0xFF000000u);
  s.hge->Texture_Free(tex);
}

// A texture written or freed in the middle of a scene: what the scene drew with it before shows
// the pixels it had then.
TEST(Scenes, ATextureChangedOrFreedDuringASceneKeepsWhatWasDrawnBefore) {
  Screen s;
  HTEXTURE tex = Filled(s.hge.hge, 1, 1, {0xFFFF0000});
  HTEXTURE gone = Filled(s.hge.hge, 1, 1, {0xFF0000FF});
  ASSERT_TRUE(s.hge->Gfx_BeginScene(0));
  s.hge->Gfx_Clear(0xFF000000);
  hgeQuad left = Rect(0, 0, kW / 2, kH / 2, tex, 0xFFFFFFFF, BLEND_DEFAULT);
  s.hge->Gfx_RenderQuad(&left);
  // Written after the left quad was queued but before anything is drawn; the left half must stay
  // red while the right half, queued later, is green.
  s.hge->Texture_Lock(tex, false, 0, 0, 0, 0)[0] = 0xFF00FF00;
  s.hge->Texture_Unlock(tex);
  hgeQuad right = Rect(kW / 2, 0, kW, kH / 2, tex, 0xFFFFFFFF, BLEND_DEFAULT);
  s.hge->Gfx_RenderQuad(&right);
  hgeQuad below = Rect(0, kH / 2, kW, kH, gone, 0xFFFFFFFF, BLEND_DEFAULT);
  s.hge->Gfx_RenderQuad(&below);
  // The quad that uses this texture is still waiting for Gfx_EndScene, so its pixels have to
  // outlive the free.
  s.hge->Texture_Free(gone);
  s.hge->Gfx_EndScene();
  const std::vector<std::uint32_t> f = s.Frame();
  EXPECT_EQ(f[0], 0xFFFF0000u);
  EXPECT_EQ(f[kW - 1], 0xFF00FF00u);
  // The first pixel of the bottom row, drawn from the texture that was already freed.
  EXPECT_EQ(f[(kH - 1) * kW], 0xFF0000FFu);
  s.hge->Texture_Free(tex);
}

TEST(Textures, LoadFromPackAndDiskCreateLockAndFree) {
  ScratchFolder folder;
  const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00000000, 0xFFFFFFFF, 0xFF808080};
  std::string png = engine_test::MakePng(3, 2, pixels);
  ASSERT_FALSE(png.empty());
  std::string jpeg = engine_test::MakeJpeg(8, 8, std::vector<std::uint32_t>(64, 0xFF2080F0));
  ASSERT_FALSE(jpeg.empty());
  ASSERT_TRUE(engine_test::MakePack(folder.Path() / "p.dat", "pw", {{"Images/tile.png", png}}));
  folder.Write("back.JPG", jpeg);
  // Twenty bytes hold the PNG signature and the beginning of the header chunk, so the file is
  // recognisable but cannot be decoded.
  folder.Write("broken.png", png.substr(0, 20));

  EngineRef hge;
  hge->System_SetStateString(HGE_LOGFILE, L"engine.log");
  ASSERT_TRUE(hge->Resource_AttachPack(L"p.dat", L"pw"));
  // The entry is stored as Images/tile.png: the lookup must ignore case and accept a backslash as
  // separator.
  HTEXTURE tile = hge->Texture_Load(L"images\\TILE.png", 0, false);
  ASSERT_NE(tile, 0u);
  EXPECT_EQ(hge->Texture_GetWidth(tile, false), 3);
  EXPECT_EQ(hge->Texture_GetHeight(tile, false), 2);
  DWORD* p = hge->Texture_Lock(tile, true, 0, 0, 0, 0);
  ASSERT_NE(p, nullptr);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // For a fully transparent pixel only the alpha is compared, since its colour is never seen and
    // need not be preserved.
    if (pixels[i] >> 24) EXPECT_EQ(p[i], pixels[i]) << i;
    else EXPECT_EQ(p[i] >> 24, 0u) << i;
  }
  // Row 1 of a texture 3 wide plus column 1 is texel 4.
  EXPECT_EQ(hge->Texture_Lock(tile, true, 1, 1, 0, 0), p + 4);  // a rectangle starts at its corner
  // Columns run from 0 to 2, so a rectangle that starts at 3 is outside and gives no pointer.
  EXPECT_EQ(hge->Texture_Lock(tile, true, 3, 0, 0, 0), nullptr);
  hge->Texture_Unlock(tile);

  HTEXTURE back = hge->Texture_Load(L"back.jpg", 0, false);
  ASSERT_NE(back, 0u);
  DWORD* b = hge->Texture_Lock(back, true, 0, 0, 0, 0);
  // The texel at 3, 3 of the 8 x 8 picture; JPEG is lossy, so it is compared with Near.
  EXPECT_TRUE(Near(b[27], 0xFF2080F0)) << std::hex << b[27];
  // From bytes in memory, with their size.
  HTEXTURE memory = hge->Texture_Load(reinterpret_cast<const wchar_t*>(png.data()), static_cast<DWORD>(png.size()), false);
  EXPECT_NE(memory, 0u);

  EXPECT_EQ(hge->Texture_Load(L"broken.png", 0, false), 0u);
  EXPECT_EQ(hge->Texture_Load(L"missing.png", 0, false), 0u);
  EXPECT_EQ(hge->Texture_Create(0, 5), 0u);
  HTEXTURE made = hge->Texture_Create(4, 5);
  EXPECT_EQ(hge->Texture_GetWidth(made, false), 4);
  EXPECT_EQ(hge->Texture_GetWidth(0, false), 0);

  // The textures tile, back, memory and made; the failed loads and the zero-sized create leave
  // nothing behind.
  EXPECT_EQ(engine_testing::Live().textures, 4);
  hge->Texture_Free(tile);
  hge->Texture_Free(tile);   // twice
  hge->Texture_Free(99999);  // never made
  hge->Texture_Free(0);      // nothing
  hge->Texture_Free(back);
  hge->Texture_Free(memory);
  engine_testing::LiveCounts live = engine_testing::Live();
  EXPECT_EQ(live.textures, 1);
  // The second free of tile and the unknown handle count as bad, while freeing 0 is allowed and
  // does not.
  EXPECT_EQ(live.badFrees, 2);
  EXPECT_EQ(hge->Texture_GetWidth(tile, false), 0);
  // Read while the engine is still held, so the failed loads must have reached the file by now.
  std::string log = folder.Read("engine.log");
  EXPECT_NE(log.find("broken.png"), std::string::npos) << log;
  EXPECT_NE(log.find("missing.png"), std::string::npos) << log;
  hge->Texture_Free(made);
}

}  // namespace
