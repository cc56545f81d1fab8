/*
 * Checks the particle system against a fake engine, so files, random numbers and drawn quads are
 * under the test's control. One description from TrailLike() feeds nearly everything: it is
 * serialised for the format tests and served as trail.psi to the fixture's tests. Those tests step
 * the system by hand with fixed time steps, so live counts follow from rate times time. The
 * emitter's state is read through fAge: -2 while stopped, -1 while emitting endlessly, otherwise
 * the age so far.
 */
#include "engine/hge_particle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "helper_fake_engine.h"

namespace {

// Minimum and maximum life are equal, so all particles die at the same age, and zero speed keeps
// each where it was born. The counts and positions expected below rest on this, as does the rate
// of 100 per second.
hgeParticleSystemInfo TrailLike() {
  hgeParticleSystemInfo info;
  info.nEmission = 100;
  info.fLifetime = -1.0f;
  info.fParticleLifeMin = 10.0f;
  info.fParticleLifeMax = 10.0f;
  info.fSpeedMin = info.fSpeedMax = 0.0f;
  info.fSizeStart = 1.0f;
  info.fSizeEnd = 0.5f;
  info.colColorStart = hgeColorRGB(1.0f, 0.5f, 0.25f, 1.0f);
  info.colColorEnd = hgeColorRGB(1.0f, 0.5f, 0.25f, 0.0f);
  info.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
  return info;
}

TEST(ParticleInfoTest, WriteThenReadGivesTheSameDescription) {
  hgeParticleSystemInfo info = TrailLike();
  info.fDirection = 1.5f;
  info.bRelative = true;
  info.fGravityMax = -30.0f;
  info.fAlphaVar = 0.25f;
  const std::vector<std::uint8_t> bytes = hgeParticleInfoWrite(info);
  ASSERT_EQ(bytes.size(), 136u);
  EXPECT_EQ(std::memcmp(bytes.data(), "ZPSI\x01\x00\x00\x00", 8), 0);
  EXPECT_EQ(bytes[8], 100);  // nEmission, little-endian
  EXPECT_EQ(bytes[9], 0);

  hgeParticleSystemInfo back;
  ASSERT_TRUE(hgeParticleInfoRead(bytes.data(), bytes.size(), back));
  // Writing the result again compares all stored fields at once, including those without a check
  // of their own below.
  EXPECT_EQ(hgeParticleInfoWrite(back), bytes);
  EXPECT_EQ(back.nEmission, 100);
  EXPECT_EQ(back.fLifetime, -1.0f);
  EXPECT_TRUE(back.bRelative);
  EXPECT_EQ(back.fGravityMax, -30.0f);
  EXPECT_EQ(back.colColorEnd.a, 0.0f);
  EXPECT_EQ(back.colColorStart.b, 0.25f);
  EXPECT_EQ(back.fAlphaVar, 0.25f);
  EXPECT_EQ(back.blend, BLEND_COLORMUL | BLEND_ALPHAADD);
}

TEST(ParticleInfoTest, AnythingButTheExactFormIsRefused) {
  const std::vector<std::uint8_t> good = hgeParticleInfoWrite(TrailLike());
  // Each call patches a fresh copy of the good bytes in place, so a case differs in one field and
  // keeps the valid length of 136. The patch must fit between `at` and the end.
  auto with = [&](std::size_t at, std::vector<std::uint8_t> patch) {
    std::vector<std::uint8_t> b = good;
    std::copy(patch.begin(), patch.end(), b.begin() + static_cast<long>(at));
    return b;
  };
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  // The offsets follow the layout: magic at 0, version at 4, emission at 8, lifetime at 12, and
  // blend in the last four bytes at 132. The lifetime patch is 0x7FC00000 in little-endian order,
  // a quiet NaN.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"longer", longer},
      {"magic", with(0, {'Z', 'P', 'S', 'X'})},
      {"version 2", with(4, {2, 0, 0, 0})},
      {"version 0", with(4, {0, 0, 0, 0})},
      {"lifetime not a number", with(12, {0x00, 0x00, 0xC0, 0x7F})},
      {"blend out of range", with(132, {8, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hgeParticleSystemInfo info;
    // A marker unlike the 100 in the good bytes, so a reader that fills the output before it
    // refuses the input is noticed.
    info.nEmission = 7;
    EXPECT_FALSE(hgeParticleInfoRead(c.bytes.data(), c.bytes.size(), info));
    EXPECT_EQ(info.nEmission, 7);  // untouched
  }
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.AddFile(L"trail.psi", hgeParticleInfoWrite(TrailLike())); }
  // Runs the system for whole steps of dt.
  static void Run(hgeParticleSystem& ps, int steps, float dt) {
    for (int i = 0; i < steps; ++i) ps.Update(dt);
  }

  // Declared before the sprite so that it is built first and destroyed last: the sprite holds a
  // reference counted by this engine until its own destruction.
  HelperFakeEngine engine;
  hgeSprite sprite{0, 0, 0, 4, 4};
};

TEST_F(ParticleTest, EmitsTheRateOfTheDescriptionWhileFired) {
  hgeParticleSystem ps(L"trail.psi", &sprite);
  EXPECT_EQ(engine.openResources, 0);
  EXPECT_EQ(ps.fAge, -2.0f);
  EXPECT_EQ(sprite.GetBlendMode(), BLEND_COLORMUL | BLEND_ALPHAADD);
  Run(ps, 5, 0.1f);
  EXPECT_EQ(ps.GetParticlesAlive(), 0);  // not fired yet

  ps.Fire();
  EXPECT_EQ(ps.fAge, -1.0f);  // endless
  // 4 steps of 0.05 s at 100 per second give 20 particles.
  Run(ps, 4, 0.05f);
  EXPECT_EQ(ps.GetParticlesAlive(), 20);
  // Each of these two steps is worth 2.5 particles: the first adds 2 and keeps 0.5, the second
  // adds 3.
  ps.Update(0.025f);  // a fraction carries over to the next update
  EXPECT_EQ(ps.GetParticlesAlive(), 22);
  ps.Update(0.025f);
  EXPECT_EQ(ps.GetParticlesAlive(), 25);

  // The system's own description can be changed while it runs: the next 0.1 s emits 50, taking 25
  // to 75.
  ps.info.nEmission = 500;
  ps.Update(0.1f);
  EXPECT_EQ(ps.GetParticlesAlive(), 75);
  // These steps would ask for 1000 more particles within 2 s, well inside their 10 s life, so the
  // cap alone limits the count.
  Run(ps, 20, 0.1f);
  EXPECT_EQ(ps.GetParticlesAlive(), MAX_PARTICLES);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesLiveOutOrDieAtOnce) {
  hgeParticleSystem ps(L"trail.psi", &sprite);
  ps.Fire();
  ps.Update(0.1f);
  ASSERT_EQ(ps.GetParticlesAlive(), 10);
  ps.Stop(false);
  EXPECT_EQ(ps.fAge, -2.0f);
  ps.Update(0.1f);
  EXPECT_EQ(ps.GetParticlesAlive(), 10);
  Run(ps, 100, 0.1f);  // their life of 10 s ends
  EXPECT_EQ(ps.GetParticlesAlive(), 0);

  ps.Fire();
  ps.Update(0.1f);
  ps.Stop(true);
  EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleTest, LimitedLifetimeStopsTheEmitter) {
  hgeParticleSystemInfo info = TrailLike();
  info.fLifetime = 0.25f;
  hgeParticleSystem ps(&info);
  ps.Fire();
  EXPECT_EQ(ps.fAge, 0.0f);
  // After 0.2 s the age is still below 0.25, so both steps emit their 10 particles. The third step
  // reaches 0.3 and emits none.
  Run(ps, 2, 0.1f);
  EXPECT_GT(ps.fAge, 0.0f);
  EXPECT_EQ(ps.GetParticlesAlive(), 20);
  ps.Update(0.1f);  // the age reaches the lifetime: no more particles from here
  EXPECT_EQ(ps.fAge, -2.0f);
  Run(ps, 3, 0.1f);
  EXPECT_EQ(ps.GetParticlesAlive(), 20);
}

TEST_F(ParticleTest, DescriptionThatCannotBeReadNeverEmits) {
  std::vector<std::uint8_t> bad = hgeParticleInfoWrite(TrailLike());
  // Byte 4 is the low byte of the version, so this file exists but is refused, unlike the missing
  // one.
  bad[4] = 9;
  engine.AddFile(L"bad.psi", bad);
  for (const wchar_t* name : {L"missing.psi", L"bad.psi"}) {
    hgeParticleSystem ps(name, &sprite);
    ps.info.nEmission = 500;  // what the trail sets at its first point
    // With a readable description, this rate would give 500 particles over the second that
    // follows.
    ps.FireAt(10, 10);
    Run(ps, 10, 0.1f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    engine.quads.clear();
    ps.Render();
    EXPECT_TRUE(engine.quads.empty());
  }
  EXPECT_EQ(engine.openResources, 0);
}

TEST_F(ParticleTest, NewParticlesSpreadAlongTheWayTheEmitterMoved) {
  engine.randomFraction = 0.5f;
  hgeParticleSystem ps(L"trail.psi", &sprite);
  ps.FireAt(100, 100);
  ps.Update(0.01f);  // one particle at the start
  ps.MoveTo(200, 100);
  ps.Update(0.01f);  // one half-way (the fake's random numbers are mid-range)
  // The emitter moves by (100, 200), and so do both particles: from x 100 and 150 to 200 and 250.
  // Transpose then adds 5 to what is drawn, while GetPosition below still reports 300.
  ps.MoveTo(300, 300, true);  // the live particles move along
  ps.Transpose(5, 0);
  engine.quads.clear();
  ps.Render();
  ASSERT_EQ(engine.quads.size(), 2u);
  // The sprite's hot spot is (0, 0): each quad starts at its particle.
  EXPECT_NEAR(engine.quads[0].v[0].x, 100 + 100 + 5, 1e-3);
  EXPECT_NEAR(engine.quads[0].v[0].y, 100 + 200, 1e-3);
  EXPECT_NEAR(engine.quads[1].v[0].x, 150 + 100 + 5, 1e-3);
  float x, y;
  ps.GetPosition(&x, &y);
  EXPECT_EQ(x, 300.0f);
  EXPECT_EQ(y, 300.0f);
}

TEST_F(ParticleTest, RenderColoursEachParticleAndRestoresTheSprite) {
  sprite.SetColor(0xFF00FF00);
  hgeParticleSystem ps(L"trail.psi", &sprite);
  ps.Fire();
  ps.Update(0.01f);
  // This long step also emits new particles, hence the check for at least one quad. The first quad
  // belongs to the older particle, which is the one measured.
  ps.Update(5.0f);  // half of the particle's life: alpha half-way from 1 to 0
  engine.quads.clear();
  ps.Render();
  ASSERT_GE(engine.quads.size(), 1u);
  const DWORD col = engine.quads[0].v[0].col;
  // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 7F and 0.25 * 255 = 63.75 gives 3F.
  EXPECT_EQ(col & 0x00FFFFFF, 0x00FF7F3Fu);
  EXPECT_NEAR(static_cast<double>(col >> 24), 127.0, 1.0);
  EXPECT_EQ(sprite.GetColor(0), 0xFF00FF00u);
}

TEST_F(ParticleTest, CopiesTakeTheirOwnReference) {
  {
    hgeParticleSystem ps(L"trail.psi", &sprite);
    ps.Fire();
    ps.Update(0.1f);
    hgeParticleSystem copy(ps);
    EXPECT_EQ(copy.GetParticlesAlive(), 10);
    copy.Update(0.1f);
    EXPECT_EQ(copy.GetParticlesAlive(), 20);
    EXPECT_EQ(ps.GetParticlesAlive(), 10);
  }
  // Counted after both systems are destroyed. A copy that released a reference it had not taken
  // would bring the difference to 0.
  EXPECT_EQ(engine.takes - engine.releases, 1);  // only the fixture's sprite holds one
}

}  // namespace
