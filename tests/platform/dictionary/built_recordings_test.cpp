// The recordings that the build stages beside the program: what they say and how they sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dictionary/zevoda_zira_rudazu.h"
#include "dictionary_fixture.h"
#include "recording_fixture.h"

using recording_fixture::Shape;
using recording_fixture::ShapeOf;

namespace {

class Built : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::wstring path = dictionary_fixture::Wide(ZINDELO_STAGE_DIR);
    s_dic.SetCurrentPath(path.data());
    s_sounds = s_dic.LoadAllSoundFile();
    s_characters = s_dic.LoadAllCharacterInfo();
  }
  // The recording's file, empty when the key has none or it cannot be loaded.
  static std::string Recording(std::string key, std::string* name = nullptr) {
    _Sound_Item* item = nullptr;
    _Sound_Info* info = s_dic.FindSound(key.data(), &item);
    if (!info || !item) return {};
    unsigned char* buffer = nullptr;
    int length = s_dic.LoadSoundBuf(&buffer, info, item);
    if (length <= 0) return {};
    std::string file(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(length));
    s_dic.FreeSoundFile(buffer);
    if (name) *name = reinterpret_cast<const char*>(item) + 12;
    return file;
  }
  static Shape ShapeOfKey(const std::string& key) { return ShapeOf(recording_fixture::DecodeOgg(Recording(key))); }

  static ZEVOdaZiraRudazu s_dic;
  static int s_sounds, s_characters;
};

ZEVOdaZiraRudazu Built::s_dic;
int Built::s_sounds = 0;
int Built::s_characters = 0;

}  // namespace

// The four tones of one syllable as a learner must tell them apart: the second rises and the
// fourth falls by at least six semitones, the first stays level, and the third is the longest.
TEST_F(Built, TheFourTonesOfASyllableDifferClearlyInPitchAndLength) {
  ASSERT_GT(s_sounds, 1000);
  Shape tone[5];
  for (int t = 1; t <= 4; ++t) {
    tone[t] = ShapeOfKey("ma" + std::to_string(t));
    ASSERT_GT(tone[t].voicedMs, 100) << "ma" << t << " is an Ogg Vorbis recording with a voice in it";
    std::printf("ma%d: %.0f ms, voiced %.0f ms, rise %+.1f, fall %+.1f semitones\n", t, tone[t].lengthMs,
                tone[t].voicedMs, tone[t].riseSemitones, tone[t].fallSemitones);
  }
  EXPECT_GE(tone[2].riseSemitones, 6.0);
  EXPECT_LE(tone[4].fallSemitones, -6.0);
  EXPECT_LT(tone[1].riseSemitones, tone[2].riseSemitones - 3) << "the first tone is level, not a rise";
  EXPECT_GT(tone[1].fallSemitones, tone[4].fallSemitones + 3) << "nor a fall";
  for (int t : {1, 2, 4}) EXPECT_GT(tone[3].lengthMs, tone[t].lengthMs) << "ma3 is longer than ma" << t;
}

// A neutral tone said on its own is short and light, but heard in full at the level of the rest.
TEST_F(Built, NeutralTonesAreHeardAtTheLevelOfTheOtherSyllables) {
  const Shape full = ShapeOfKey("ma1");
  for (const char* key : {"le5", "de5", "ma5", "ne5"}) {
    SCOPED_TRACE(key);
    const Shape neutral = ShapeOfKey(key);
    std::printf("%s: %.0f ms, voiced %.0f ms, RMS %.3f (ma1 %.3f)\n", key, neutral.lengthMs, neutral.voicedMs,
                neutral.voicedRms, full.voicedRms);
    EXPECT_GE(neutral.voicedMs, 150);
    EXPECT_GE(neutral.voicedRms, 0.1);
    EXPECT_GE(neutral.voicedRms, full.voicedRms / 2);  // within 6 dB
  }
}
