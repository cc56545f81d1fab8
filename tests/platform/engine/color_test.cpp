/*
 * Checks the arithmetic of colours, boxes and vectors on plain values, without an engine. Colours
 * are packed as 0xAARRGGBB and unpacked to one float per channel, where 1.0 stands for 255.
 * Vectors live in screen space with y pointing down, so a positive angle turns from right towards
 * down.
 */
#include "engine/hge_color.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "engine/hge_rect.h"
#include "engine/hge_vector.h"

namespace {

TEST(ColorTest, EveryByteSurvivesTheRoundTrip) {
  for (DWORD v = 0; v < 256; ++v) {
    // Each of the four channels meets all 256 byte values, and red and blue run in a different
    // order from alpha and green.
    const DWORD col = (v << 24) | ((255 - v) << 16) | (v << 8) | (v ^ 0x5A);
    EXPECT_EQ(hgeColorRGB(col).GetHWColor(), col) << std::hex << col;
  }
  const hgeColorRGB c(0x30FFE060);
  EXPECT_FLOAT_EQ(c.a, 48.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 96.0f / 255.0f);
}

TEST(ColorTest, ArithmeticIsPerChannelAndOvershootTurnsIntoTheNearestByte) {
  const hgeColorRGB start(0x00FFE060), end(0xFFFFE060);
  const hgeColorRGB delta = end - start;
  // Half of the alpha step is 0.5 * 255 = 127.5, which is cut to 127 and not rounded up.
  EXPECT_EQ((start + delta * 0.5f).GetHWColor() >> 24, 127u);
  EXPECT_EQ((start + delta).GetHWColor(), 0xFFFFE060u);
  // Channels past either end, or not a number, give 0 or 255 and leave the others alone.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The arguments are red, green, blue, alpha, while the packed value has alpha on top.
  EXPECT_EQ(hgeColorRGB(1.5f, -0.2f, nan, 1.0f).GetHWColor(), 0xFFFF0000u);
  hgeColorRGB clamped(2.0f, -1.0f, 0.5f, 0.25f);
  clamped.Clamp();
  EXPECT_EQ(clamped, hgeColorRGB(1.0f, 0.0f, 0.5f, 0.25f));
}

TEST(RectTest, PointsOnTheLeftAndTopEdgesAreInsideRightAndBottomAreNot) {
  const hgeRect r(10, 20, 30, 40);
  EXPECT_TRUE(r.TestPoint(10, 20));
  EXPECT_TRUE(r.TestPoint(29.9f, 39.9f));
  EXPECT_FALSE(r.TestPoint(30, 25));
  EXPECT_FALSE(r.TestPoint(15, 40));
  EXPECT_FALSE(r.TestPoint(9.9f, 25));
  EXPECT_FALSE(hgeRect(5, 5, 5, 5).TestPoint(5, 5));  // an empty box holds nothing

  hgeRect grown;
  EXPECT_TRUE(grown.IsClean());
  // The first point sets both corners; growing from the origin would leave y1 at 0 instead of 4.
  grown.Encapsulate(3, 4);
  grown.Encapsulate(-1, 8);
  EXPECT_EQ(grown.x1, -1.0f);
  EXPECT_EQ(grown.y1, 4.0f);
  EXPECT_EQ(grown.x2, 3.0f);
  EXPECT_EQ(grown.y2, 8.0f);
  EXPECT_TRUE(r.Intersect(&grown) == false);
  const hgeRect overlapping(25, 35, 50, 50);
  EXPECT_TRUE(r.Intersect(&overlapping));
}

TEST(VectorTest, LengthNormalizeAngleAndRotate) {
  hgeVector v(3, 4);
  EXPECT_FLOAT_EQ(v.Length(), 5.0f);
  v.Normalize();
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  hgeVector zero;
  // A vector without length has no direction, so it must stay zero and not become NaN through a
  // division by zero.
  zero.Normalize();
  EXPECT_EQ(zero, hgeVector(0, 0));
  const hgeVector right(1, 0), down(0, 2);
  EXPECT_FLOAT_EQ(down.Angle(), std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(right.Angle(&down), std::numbers::pi_v<float> / 2);
  hgeVector r(1, 0);
  r.Rotate(std::numbers::pi_v<float> / 2);
  // The float nearest to a quarter turn has a cosine that is not exactly 0, hence the tolerance.
  EXPECT_NEAR(r.x, 0.0f, 1e-6f);
  EXPECT_NEAR(r.y, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ((hgeVector(1, 2) + hgeVector(3, 4) * 2.0f).y, 10.0f);
}

}  // namespace
