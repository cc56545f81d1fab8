/*
 * Draws sprites through a fake engine that records their quads, then checks the corners, texture
 * coordinates, colours and depths that were recorded. Drawn empties engine.quads, renders at (0,
 * 0) and hands back the recorded quad for ExpectTexRect or ExpectCorners to measure. Tests that
 * place a sprite elsewhere call a render method themselves and read engine.quads directly. The
 * engine is made before the sprites that draw into it, and no test shares one, so quads and
 * reference counts start afresh.
 */
#include "engine/hge_sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "helper_fake_engine.h"

namespace {

struct Corner {
  float x, y;
};

// Corners run clockwise on the screen from the top left: top-left, top-right, bottom-right,
// bottom-left. The tolerance leaves room for the rounding of sine and cosine in a turned quad.
void ExpectCorners(const hgeQuad& q, std::array<Corner, 4> want) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.v[i].x, want[i].x, 1e-4f) << "corner " << i;
    EXPECT_NEAR(q.v[i].y, want[i].y, 1e-4f) << "corner " << i;
  }
}

// Texture coordinates of the top-left and bottom-right corners.
void ExpectTexRect(const hgeQuad& q, float left, float top, float right, float bottom) {
  // A flipped picture is described by passing left greater than right, or top greater than bottom.
  EXPECT_FLOAT_EQ(q.v[0].tx, left);
  EXPECT_FLOAT_EQ(q.v[0].ty, top);
  EXPECT_FLOAT_EQ(q.v[1].tx, right);
  EXPECT_FLOAT_EQ(q.v[1].ty, top);
  EXPECT_FLOAT_EQ(q.v[2].tx, right);
  EXPECT_FLOAT_EQ(q.v[2].ty, bottom);
  EXPECT_FLOAT_EQ(q.v[3].tx, left);
  EXPECT_FLOAT_EQ(q.v[3].ty, bottom);
}

// The result refers into engine.quads, so it must be used before the next Drawn call empties the
// list. If nothing was drawn, at(0) throws and the test fails there.
const hgeQuad& Drawn(HelperFakeEngine& engine, hgeSprite& spr) {
  engine.quads.clear();
  spr.Render(0, 0);
  return engine.quads.at(0);
}

struct SizeCase {
  const char* name;
  int texW, texH;  // 0: no texture
  float x, y, w, h;
  float wantW, wantH;
  // Texture coordinates as fractions of the texture's size; they may go past 1.
  float left, top, right, bottom;
};

TEST(SpriteTest, ConstructorTakesTheTextureSizeForSizesOfZeroOrLess) {
  // A size of zero or less takes the full texture size, not what is left after the offset: with x
  // = 16 on a 64-pixel texture the right edge is (16 + 64) / 64 = 1.25. Without a texture the
  // sprite counts as 1 x 1.
  const SizeCase cases[] = {
      {"whole picture", 256, 128, 0, 0, 0, 0, 256, 128, 0, 0, 1, 1},
      {"negative width", 256, 128, 0, 0, -5, 0, 256, 128, 0, 0, 1, 1},
      {"no texture", 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1},
      {"offset past the edge", 64, 64, 16, 0, 0, 20, 64, 20, 0.25f, 0, 1.25f, 20.0f / 64},
      {"plain rectangle", 64, 32, 8, 4, 16, 8, 16, 8, 0.125f, 0.125f, 0.375f, 0.375f},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    HelperFakeEngine engine;
    const HTEXTURE tex = c.texW ? engine.AddTexture(c.texW, c.texH) : 0;
    hgeSprite spr(tex, c.x, c.y, c.w, c.h);
    EXPECT_EQ(spr.GetWidth(), c.wantW);
    EXPECT_EQ(spr.GetHeight(), c.wantH);
    ExpectTexRect(Drawn(engine, spr), c.left, c.top, c.right, c.bottom);
  }
}

TEST(SpriteTest, NewSpriteIsWhiteHalfDepthDefaultBlendAtTopLeftHotSpot) {
  HelperFakeEngine engine;
  hgeSprite spr(0, 0, 0, 0, 0);
  const hgeQuad& q = Drawn(engine, spr);
  for (const hgeVertex& v : q.v) {
    EXPECT_EQ(v.col, 0xFFFFFFFFu);
    EXPECT_EQ(v.z, 0.5f);
  }
  EXPECT_EQ(q.blend, 2);
  EXPECT_EQ(q.tex, 0u);
  // Started at -1 so that a GetHotSpot that wrote nothing would fail the test.
  float hx = -1, hy = -1;
  spr.GetHotSpot(&hx, &hy);
  EXPECT_EQ(hx, 0.0f);
  EXPECT_EQ(hy, 0.0f);
  ExpectCorners(q, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}

TEST(SpriteTest, RenderStretchIsPlacedByTheHotSpot) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(32, 32), 0, 0, 0, 0);
  spr.RenderStretch(10, 20, 110, 40);
  spr.SetHotSpot(5, 2);
  // The last two arguments are the far corner, not a size. The hot spot (5, 2) is taken off both
  // corners: (10, 20) becomes (5, 18) and (110, 40) becomes (105, 38), so the size stays 100 x 20.
  spr.RenderStretch(10, 20, 110, 40);
  ASSERT_EQ(engine.quads.size(), 2u);
  ExpectCorners(engine.quads[0], {{{10, 20}, {110, 20}, {110, 40}, {10, 40}}});
  ExpectCorners(engine.quads[1], {{{5, 18}, {105, 18}, {105, 38}, {5, 38}}});
}

TEST(SpriteTest, RenderPutsTheHotSpotOnThePoint) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(64, 64), 0, 0, 20, 10);
  spr.SetHotSpot(4, 3);
  // The top-left corner lands at 100 - 4 = 96 and 50 - 3 = 47; the size of 20 x 10 is added from
  // there.
  spr.Render(100, 50);
  ExpectCorners(engine.quads.at(0), {{{96, 47}, {116, 47}, {116, 57}, {96, 57}}});
}

TEST(SpriteTest, RenderExTurnsAndScalesAroundTheHotSpot) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(64, 64), 0, 0, 20, 10);
  spr.SetHotSpot(10, 5);
  // The hot spot's offset is scaled too: the left edge is 100 - 10 * 2 = 80 and the top edge 100 -
  // 5 * 2 = 90.
  spr.RenderEx(100, 100, 0.0f, 2.0f);  // vscale 0 takes hscale
  ExpectCorners(engine.quads.at(0), {{{80, 90}, {120, 90}, {120, 110}, {80, 110}}});

  engine.quads.clear();
  // With y pointing down, a positive angle turns clockwise on the screen.
  spr.RenderEx(100, 100, std::numbers::pi_v<float> / 2, 1.0f, 1.0f);
  // A quarter turn takes the top-left corner (-10, -5) to (5, -10) around the hot spot.
  ExpectCorners(engine.quads.at(0), {{{105, 90}, {105, 110}, {95, 110}, {95, 90}}});
}

TEST(SpriteTest, SetTextureRectWithSizeTakesTheTextureSizeForZero) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(16, 32), 0, 0, 4, 4);
  spr.SetTextureRect(0, 0, 0, 12, true);
  EXPECT_EQ(spr.GetWidth(), 16.0f);
  EXPECT_EQ(spr.GetHeight(), 12.0f);
  ExpectTexRect(Drawn(engine, spr), 0, 0, 1, 12.0f / 32);
}

TEST(SpriteTest, SetTextureRectWithoutSizeKeepsTheSizeAndIgnoresWidthAndHeight) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(64, 64), 0, 0, 20, 10);
  // The texture edges follow from the kept size of 20 x 10: (8 + 20) / 64 = 0.4375 and (8 + 10) /
  // 64 = 0.28125.
  spr.SetTextureRect(8, 8, 100, 100, false);
  EXPECT_EQ(spr.GetWidth(), 20.0f);
  EXPECT_EQ(spr.GetHeight(), 10.0f);
  float x, y, w, h;
  spr.GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 8.0f);
  EXPECT_EQ(y, 8.0f);
  ExpectTexRect(Drawn(engine, spr), 0.125f, 0.125f, 0.4375f, 0.28125f);
}

TEST(SpriteTest, FlipsSurviveANewTextureRect) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(64, 64), 0, 0, 16, 16);
  // A flip swaps texture coordinates and leaves the corners of the quad where they are.
  spr.SetFlip(true, false);
  ExpectTexRect(Drawn(engine, spr), 0.25f, 0, 0, 0.25f);

  spr.SetTextureRect(16, 32, 32, 16, true);
  // Both start as the opposite of what is expected, so GetFlip has to write both.
  bool bx = false, by = true;
  spr.GetFlip(&bx, &by);
  EXPECT_TRUE(bx);
  EXPECT_FALSE(by);
  ExpectTexRect(Drawn(engine, spr), 0.75f, 0.5f, 0.25f, 0.75f);

  // SetFlip replaces both flags rather than toggling them: left and right go back to normal order
  // while top and bottom swap.
  spr.SetFlip(false, true);
  ExpectTexRect(Drawn(engine, spr), 0.25f, 0.75f, 0.75f, 0.5f);
}

TEST(SpriteTest, MirroredHotSpotFollowsTheCurrentWidth) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(64, 64), 0, 0, 20, 10);
  spr.SetHotSpot(4, 0);
  // The third argument mirrors the hot spot with the picture: it lies 20 - 4 = 16 from the left,
  // so the left edge is drawn at 100 - 16 = 84. At width 30 it is worked out again as 26, which
  // gives 74.
  spr.SetFlip(true, false, true);
  spr.Render(100, 0);  // the hot spot now lies 4 pixels from the right edge
  spr.SetTextureRect(0, 0, 30, 10, true);
  spr.Render(100, 0);
  ASSERT_EQ(engine.quads.size(), 2u);
  EXPECT_FLOAT_EQ(engine.quads[0].v[0].x, 84.0f);
  EXPECT_FLOAT_EQ(engine.quads[1].v[0].x, 74.0f);
}

TEST(SpriteTest, SetTextureKeepsTheTexelsOfTheRectangle) {
  HelperFakeEngine engine;
  hgeSprite spr(engine.AddTexture(64, 64), 16, 16, 16, 16);
  // The rectangle stays at texels 16 to 32 both ways and is divided by the new size: 16 / 128 =
  // 0.125 and 16 / 32 = 0.5.
  spr.SetTexture(engine.AddTexture(128, 32));
  ExpectTexRect(Drawn(engine, spr), 0.125f, 0.5f, 0.25f, 1.0f);
  EXPECT_EQ(engine.quads.at(0).tex, 2u);

  spr.SetTexture(0);  // against a 1x1 texture
  ExpectTexRect(Drawn(engine, spr), 16, 16, 32, 32);
}

TEST(SpriteTest, ColourAndDepthForOneOrAllCorners) {
  HelperFakeEngine engine;
  hgeSprite spr(0, 0, 0, 0, 0);
  // Without a corner number the colour goes to all four corners; with one, as for corner 2 below,
  // the others keep theirs. SetZ works the same way.
  spr.SetColor(0xFF102030);
  spr.SetColor(0x80FFFFFF, 2);
  spr.SetColor(0x12345678, 4);   // no such corner
  spr.SetColor(0x12345678, -2);  // nor this
  spr.SetZ(0.1f);
  spr.SetZ(0.9f, 0);
  spr.SetBlendMode(BLEND_COLORADD);
  const hgeQuad& q = Drawn(engine, spr);
  EXPECT_EQ(q.v[0].col, 0xFF102030u);
  EXPECT_EQ(q.v[1].col, 0xFF102030u);
  EXPECT_EQ(q.v[2].col, 0x80FFFFFFu);
  EXPECT_EQ(q.v[3].col, 0xFF102030u);
  EXPECT_EQ(q.v[0].z, 0.9f);
  EXPECT_EQ(q.v[3].z, 0.1f);
  EXPECT_EQ(q.blend, BLEND_COLORADD);
}

TEST(SpriteTest, EverySpriteTakesAndGivesBackOneEngineReference) {
  HelperFakeEngine engine;
  {
    hgeSprite a(engine.AddTexture(8, 8), 0, 0, 0, 0);
    a.SetColor(0xFF00FF00);
    // A copy must take a reference of its own, because its destructor gives one back.
    hgeSprite b(a);
    EXPECT_EQ(engine.takes, 2);
    EXPECT_EQ(b.GetColor(3), 0xFF00FF00u);
    EXPECT_EQ(b.GetWidth(), 8.0f);
  }
  // The inner block has ended both sprites while the engine is still there to count their
  // releases.
  EXPECT_EQ(engine.releases, 2);
}

}  // namespace
