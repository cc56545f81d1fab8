// "trail.psi": the engine's 136-byte particle description, a short-lived sparkle.

#include <gtest/gtest.h>

#include "built_files_fixture.h"
#include "engine/hge_particle_info.h"

using namespace resbuilder_test;

// The size, the reader's result and then the fields are checked in that order. The two ASSERTs end
// the test early, so no field of `info` is looked at unless hgeParticleInfoRead has accepted all
// 136 bytes.
TEST(ParticleDescription, TrailIsAShortLivedSparkleThatTheEngineReads) {
  Bytes b = ReadRaw("trail.psi");
  ASSERT_EQ(b.size(), 136u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ZPSI");
  hgeParticleSystemInfo info;
  ASSERT_TRUE(hgeParticleInfoRead(b.data(), b.size(), info));
  EXPECT_GT(info.nEmission, 0);
  EXPECT_GT(info.fParticleLifeMin, 0.0f);
  EXPECT_LE(info.fParticleLifeMin, info.fParticleLifeMax);
  EXPECT_LE(info.fParticleLifeMax, 1.0f) << "particles live briefly";
  EXPECT_LE(info.fSpeedMin, info.fSpeedMax);
  EXPECT_GT(info.fSizeStart, info.fSizeEnd) << "particles shrink as they fade";
  // Colour parts are floats on a scale of 0 to 1, not bytes: 255 would fail here. Both ends of the
  // fade are checked, alpha included.
  for (float c : {info.colColorStart.r, info.colColorStart.g, info.colColorStart.b, info.colColorStart.a,
                  info.colColorEnd.r, info.colColorEnd.g, info.colColorEnd.b, info.colColorEnd.a}) {
    EXPECT_GE(c, 0.0f);
    EXPECT_LE(c, 1.0f);
  }
  EXPECT_GT(info.colColorStart.a, info.colColorEnd.a) << "the colour fades out";
  EXPECT_EQ(info.blend, -1) << "the game's own blending of the particle sprite stays";
}
