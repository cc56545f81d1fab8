// The player hands its recordings to SDL2_mixer, whose audio thread plays them.
#include "dictionary/qy_sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dictionary/zevoda_zira_rudazu.h"
#include "dictionary_fixture.h"
#include "engine/sound_mixer.h"

namespace {

class QySound : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The built recording of "xue2".
std::string BuiltRecording() {
  ZEVOdaZiraRudazu dic;
  std::wstring path = dictionary_fixture::Wide(ZINDELO_STAGE_DIR);
  dic.SetCurrentPath(path.data());
  if (dic.LoadAllSoundFile() <= 0) return {};
  std::string key = "xue2";
  _Sound_Item* item = nullptr;
  _Sound_Info* info = dic.FindSound(key.data(), &item);
  unsigned char* buffer = nullptr;
  int length = dic.LoadSoundBuf(&buffer, info, item);
  if (length <= 0) return {};
  std::string data(reinterpret_cast<char*>(buffer), length);
  dic.FreeSoundFile(buffer);
  return data;
}

}  // namespace

TEST_F(QySound, PlaysABuiltRecordingAndReplacesItWithTheNext) {
  std::string wav = BuiltRecording();
  ASSERT_FALSE(wav.empty());
  CQy_Sound sound;
  ASSERT_EQ(sound.Initial(nullptr, 1), 1);
  char name[] = "xue2.wav";
  {
    // The buffer can go as soon as the call returns.
    std::string copy = wav;
    EXPECT_EQ(sound.PlayStream(reinterpret_cast<unsigned char*>(copy.data()), name, static_cast<int>(copy.size())), 1);
  }
  EXPECT_EQ(sound.PlayStream(reinterpret_cast<unsigned char*>(wav.data()), name, static_cast<int>(wav.size())), 1);
}

TEST_F(QySound, RefusesBadInputAndAPlayerThatIsNotReady) {
  std::string wav = BuiltRecording();
  ASSERT_FALSE(wav.empty());
  char name[] = "xue2.wav";
  auto* data = reinterpret_cast<unsigned char*>(wav.data());
  int size = static_cast<int>(wav.size());

  CQy_Sound idle;
  EXPECT_EQ(idle.PlayStream(data, name, size), 0) << "Initial was not called";
  EXPECT_EQ(idle.Initial(nullptr, 2), 0) << "unknown mode";
  EXPECT_EQ(idle.PlayStream(data, name, size), 0);

  CQy_Sound sound;
  ASSERT_EQ(sound.Initial(nullptr, 1), 1);
  std::string garbage = "RIFF this is not a recording at all";
  EXPECT_EQ(sound.PlayStream(reinterpret_cast<unsigned char*>(garbage.data()), name,
                             static_cast<int>(garbage.size())), 0);
  EXPECT_EQ(sound.PlayStream(nullptr, name, size), 0);
  EXPECT_EQ(sound.PlayStream(data, name, 0), 0);
  EXPECT_EQ(sound.PlayStream(data, name, 40), 0) << "a WAV cut inside its header";
  EXPECT_EQ(sound.PlayStream(data, nullptr, size), 1) << "the name is only informative";
}

// The mixer is shared with the engine's sound effects: either side closing its use of it leaves
// the other playing.
TEST_F(QySound, SharesTheMixerWithTheEngine) {
  std::string wav = BuiltRecording();
  ASSERT_FALSE(wav.empty());
  char name[] = "xue2.wav";
  auto* data = reinterpret_cast<unsigned char*>(wav.data());
  int size = static_cast<int>(wav.size());
  {
    CQy_Sound sound;
    ASSERT_EQ(sound.Initial(nullptr, 1), 1);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0);  // as the engine opens it
    Mix_CloseAudio();                                           // and closes it again
    EXPECT_EQ(sound.PlayStream(data, name, size), 1);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0);
  }
  // The player is gone; the engine's use of the mixer goes on.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  Mix_CloseAudio();
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
}

// The player and the engine's effects never take the same mixer channel: the engine leaves the
// player's channel free even while the player is silent, so a recording cuts no effect, and
// the effects never cut a recording.
TEST_F(QySound, KeepsAChannelOfItsOwnBesideTheEngineEffects) {
  std::string ogg = BuiltRecording();
  ASSERT_FALSE(ogg.empty());
  char name[] = "xue2.ogg";
  auto* data = reinterpret_cast<unsigned char*>(ogg.data());
  const int size = static_cast<int>(ogg.size());
  SoundMixer engine;
  ASSERT_TRUE(engine.Open());
  CQy_Sound sound;
  ASSERT_EQ(sound.Initial(nullptr, 1), 1);
  std::uint32_t effect = engine.Load(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size());
  ASSERT_NE(effect, 0u);

  const int channels = Mix_AllocateChannels(-1);
  int started = 0;
  for (int i = 0; i < channels + 4; ++i) started += engine.Play(effect, 100, 0, 1.0f, true) != 0;
  EXPECT_EQ(started, channels - 1) << "every channel but the player's";
  ASSERT_EQ(sound.PlayStream(data, name, size), 1);
  EXPECT_EQ(engine.LiveChannels(), channels - 1) << "the recording cut no effect";
  Mix_Chunk* recording = Mix_GetChunk(0);
  EXPECT_EQ(engine.Play(effect, 100, 0, 1.0f, false), 0u) << "no channel is free for the engine";
  EXPECT_EQ(Mix_GetChunk(0), recording) << "and the recording plays on";
  EXPECT_EQ(Mix_Playing(-1), channels);
  engine.Close();
}
