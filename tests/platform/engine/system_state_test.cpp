/*
 * Checks the engine object through its interface: its shared lifetime, its stored states, its
 * random numbers and its frame timer. The object is shared by whoever asks for it, so a test
 * depends on the references taken before it having been given back. Replacements for the random
 * source and the time step are set from outside the object, and the tests take them out again
 * after use.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/engine_testing.h"
#include "engine_fixture.h"

namespace {
using engine_test::EngineRef;
using engine_test::ScratchFolder;

TEST(EngineObject, OneObjectWithReferencesAndOnlyForItsVersion) {
  EXPECT_EQ(hgeCreate(0x170), nullptr);
  HGE* first = hgeCreate(0x180);
  HGE* second = hgeCreate(0x180);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // A value other than the default of 800, so that a later read can tell the kept object from a
  // new one.
  first->System_SetStateInt(HGE_SCREENWIDTH, 794);
  second->Release();
  // The first holder's reference keeps the object and its states.
  EXPECT_EQ(first->System_GetStateInt(HGE_SCREENWIDTH), 794);
  // This gives up the last reference, so the next request builds a new object with default states.
  first->Release();
  EngineRef fresh;
  EXPECT_EQ(fresh->System_GetStateInt(HGE_SCREENWIDTH), 800);
}

TEST(EngineObject, StatesKeepWhatIsSet) {
  EngineRef hge;
  hge->System_SetStateString(HGE_TITLE, L"Zindelo");
  hge->System_SetStateBool(HGE_WINDOWED, true);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, 572);
  hge->System_SetStateInt(HGE_FPS, 100);
  EXPECT_STREQ(hge->System_GetStateString(HGE_TITLE), L"Zindelo");
  // A string state that was not set reads as null, not as an empty string.
  EXPECT_EQ(hge->System_GetStateString(HGE_INIFILE), nullptr);
  EXPECT_TRUE(hge->System_GetStateBool(HGE_WINDOWED));
  EXPECT_EQ(hge->System_GetStateInt(HGE_SCREENHEIGHT), 572);
  EXPECT_EQ(hge->System_GetStateInt(HGE_FPS), 100);
  EXPECT_EQ(hge->System_GetStateHwnd(HGE_HWND), nullptr);
  EXPECT_EQ(hge->System_GetStateFunc(HGE_FRAMEFUNC), nullptr);
}

TEST(Random, BoundsIncludedAndAFixedSeedRepeats) {
  EngineRef hge;
  hge->Random_Seed(1234);
  std::set<int> seen;
  std::vector<int> first;
  // With 2000 draws over six values, the chance of missing one is negligible, and the fixed seed
  // makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    int v = hge->Random_Int(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 3);
    seen.insert(v);
    if (i < 20) first.push_back(v);
  }
  EXPECT_EQ(seen.size(), 6u);  // both bounds come up
  hge->Random_Seed(1234);
  for (int v : first) EXPECT_EQ(hge->Random_Int(-2, 3), v);
  EXPECT_EQ(hge->Random_Int(5, 5), 5);
  EXPECT_EQ(hge->Random_Int(0, -1), 0);  // an empty range gives its lower bound
  for (int i = 0; i < 500; ++i) {
    float f = hge->Random_Float(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
}

struct FixedSource : engine_testing::RandomSource {
  // Starts at -1 so that the seed 0 used in the test shows that the call arrived.
  int seeded = -1;
  void Seed(int seed) override { seeded = seed; }
  // Answers lie outside the range asked for, so they cannot come from the built-in generator:
  // Int(1, 2) gives 101 and Float(0, 1) gives 2.
  int Int(int min, int) override { return min + 100; }
  float Float(float, float max) override { return max + 1; }
};

TEST(Random, ATestSourceStandsIn) {
  EngineRef hge;
  FixedSource source;
  engine_testing::SetRandomSource(&source);
  hge->Random_Seed(0);
  EXPECT_EQ(source.seeded, 0);
  EXPECT_EQ(hge->Random_Int(1, 2), 101);
  EXPECT_FLOAT_EQ(hge->Random_Float(0, 1), 2.0f);
  // The engine holds a pointer to a local object, so it must be taken out before the test returns.
  // The built-in generator then answers again.
  engine_testing::SetRandomSource(nullptr);
  int v = hge->Random_Int(1, 2);
  EXPECT_TRUE(v == 1 || v == 2);
}

TEST(Timer, DeltaIsZeroAtFirstThenTheFixedStep) {
  ScratchFolder folder;
  EngineRef hge;
  // The frame function captures nothing and reaches the engine and the list through statics. The
  // list outlives a run, so it is cleared before each start.
  static HGE* engine = nullptr;
  engine = hge.hge;
  static std::vector<float> deltas;
  deltas.clear();
  hge->System_SetStateBool(HGE_USESOUND, false);
  hge->System_SetStateFunc(HGE_FRAMEFUNC, [] {
    deltas.push_back(engine->Timer_GetDelta());
    return deltas.size() >= 3;  // on its own the engine runs frames until the frame function says stop
  });
  ASSERT_TRUE(hge->System_Initiate());
  ASSERT_TRUE(hge->System_Start());
  ASSERT_EQ(deltas.size(), 3u);
  EXPECT_EQ(deltas[0], 0.0f);
  EXPECT_GE(deltas[1], 0.0f);

  deltas.clear();
  // A fixed step holds from the first frame on, unlike the measured time, which begins with 0.
  engine_testing::SetFixedDelta(0.05f);
  ASSERT_TRUE(hge->System_Start());
  engine_testing::SetFixedDelta(-1);
  ASSERT_EQ(deltas.size(), 3u);
  for (float d : deltas) EXPECT_FLOAT_EQ(d, 0.05f);
  hge->System_Shutdown();
}

}  // namespace
