// "trail.psi": the engine's 136-byte particle description, a short-lived sparkle.

#include <gtest/gtest.h>

#include <cstring>

#include "built_files_fixture.h"

using namespace resbuilder_test;

TEST(ParticleDescription, TrailIsAShortLivedSparkleInTheEngineFormat) {
  Bytes b = ReadRaw("trail.psi");
  ASSERT_EQ(b.size(), 136u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ZPSI");
  auto field = [&](int index) {
    float f;
    std::memcpy(&f, b.data() + 8 + 4 * index, 4);
    return f;
  };
  auto integer = [&](int index) {
    std::int32_t v;
    std::memcpy(&v, b.data() + 8 + 4 * index, 4);
    return v;
  };
  EXPECT_EQ(integer(-1), 1) << "version";
  EXPECT_GT(integer(0), 0) << "particles per second";
  const float life_min = field(2), life_max = field(3);
  EXPECT_GT(life_min, 0);
  EXPECT_LE(life_min, life_max);
  EXPECT_LE(life_max, 1.0f) << "particles live briefly";
  EXPECT_TRUE(integer(6) == 0 || integer(6) == 1) << "bRelative";
  EXPECT_LE(field(7), field(8)) << "speed range";
  EXPECT_GT(field(15), field(16)) << "particles shrink as they fade";
  for (int i = 21; i <= 28; ++i) {
    EXPECT_GE(field(i), 0.0f) << "colour field " << i;
    EXPECT_LE(field(i), 1.0f) << "colour field " << i;
  }
  EXPECT_GT(field(24), field(28)) << "the colour fades out";
  const std::int32_t blend = integer(31);
  EXPECT_TRUE(blend == -1 || (blend >= 0 && blend <= 7));
}
