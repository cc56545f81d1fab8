#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/engine_testing.h"
#include "engine_fixture.h"

namespace {
using engine_test::EngineRef;
using engine_test::ScratchFolder;

HEFFECT FromBytes(HGE* hge, const std::string& bytes) {
  return hge->Effect_Load(reinterpret_cast<const wchar_t*>(bytes.data()), static_cast<DWORD>(bytes.size()));
}

// Waits up to two seconds for the channel to end by itself.
bool EndsWithin2s(HGE* hge, HCHANNEL chn) {
  for (int i = 0; i < 200; ++i) {
    if (!hge->Channel_IsPlaying(chn)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

struct SoundEngine {
  ScratchFolder folder;
  EngineRef hge;
  SoundEngine() {
    hge->System_SetStateString(HGE_LOGFILE, L"engine.log");
    EXPECT_TRUE(hge->System_Initiate());
  }
  ~SoundEngine() { hge->System_Shutdown(); }
};

TEST(Sound, WavAndOggFromBytesPacksAndDisk) {
  SoundEngine s;
  std::string ogg = engine_test::MakeOgg(200);
  ASSERT_FALSE(ogg.empty());
  ASSERT_TRUE(engine_test::MakePack(s.folder.Path() / "p.dat", "pw", {{"link.ogg", ogg}}));
  s.folder.Write("menu.wav", engine_test::MakeWav(100));
  s.folder.Write("noise.ogg", "OggS but nothing after");
  ASSERT_TRUE(s.hge->Resource_AttachPack(L"p.dat", L"pw"));

  HEFFECT wav = FromBytes(s.hge.hge, engine_test::MakeWav(100));
  HEFFECT packed = s.hge->Effect_Load(L"LINK.ogg", 0);
  HEFFECT disk = s.hge->Effect_Load(L"menu.wav", 0);
  EXPECT_NE(wav, 0u);
  EXPECT_NE(packed, 0u);
  EXPECT_NE(disk, 0u);
  EXPECT_EQ(s.hge->Effect_Load(L"noise.ogg", 0), 0u);
  EXPECT_EQ(s.hge->Effect_Load(L"missing.ogg", 0), 0u);
  EXPECT_EQ(FromBytes(s.hge.hge, "RIFF"), 0u);
  EXPECT_EQ(engine_testing::Live().effects, 3);

  for (HEFFECT e : {wav, packed, disk}) {
    HCHANNEL chn = s.hge->Effect_Play(e);
    ASSERT_NE(chn, 0u);
    EXPECT_TRUE(s.hge->Channel_IsPlaying(chn));
    EXPECT_TRUE(EndsWithin2s(s.hge.hge, chn));
  }
  s.hge->Effect_Free(wav);
  s.hge->Effect_Free(wav);
  s.hge->Effect_Free(packed);
  s.hge->Effect_Free(disk);
  EXPECT_EQ(engine_testing::Live().effects, 0);
  EXPECT_EQ(engine_testing::Live().badFrees, 1);
  EXPECT_EQ(s.hge->Effect_Play(wav), 0u);  // a freed effect plays nothing
  std::string log = s.folder.Read("engine.log");
  EXPECT_NE(log.find("noise.ogg"), std::string::npos) << log;
  EXPECT_NE(log.find("missing.ogg"), std::string::npos) << log;
}

TEST(Sound, ChannelStatesPauseResumeStopAndLoop) {
  SoundEngine s;
  HEFFECT effect = FromBytes(s.hge.hge, engine_test::MakeWav(60));
  ASSERT_NE(effect, 0u);

  HCHANNEL loop = s.hge->Effect_PlayEx(effect, 50, -100, 1.0f, true);
  HCHANNEL once = s.hge->Effect_PlayEx(effect, 100, 100, 2.0f, false);
  ASSERT_NE(loop, 0u);
  ASSERT_NE(once, 0u);
  EXPECT_NE(loop, once);
  EXPECT_EQ(engine_testing::Live().channels, 2);

  s.hge->Channel_Pause(loop);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(loop));
  s.hge->Channel_Resume(loop);
  EXPECT_TRUE(s.hge->Channel_IsPlaying(loop));

  EXPECT_TRUE(EndsWithin2s(s.hge.hge, once));
  // The looping channel goes on well past the effect's length.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_TRUE(s.hge->Channel_IsPlaying(loop));
  s.hge->Channel_Stop(loop);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(loop));

  // Ended channels, channel 0 and unknown channels take every call quietly.
  for (HCHANNEL chn : {once, loop, HCHANNEL(0), HCHANNEL(777)}) {
    s.hge->Channel_Pause(chn);
    s.hge->Channel_Resume(chn);
    s.hge->Channel_Stop(chn);
    EXPECT_FALSE(s.hge->Channel_IsPlaying(chn));
  }

  // Freeing an effect stops what plays it.
  HCHANNEL again = s.hge->Effect_PlayEx(effect, 100, 0, 1.0f, true);
  ASSERT_TRUE(s.hge->Channel_IsPlaying(again));
  s.hge->Effect_Free(effect);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(again));
  EXPECT_EQ(engine_testing::Live().channels, 0);
}

// Music is decoded while it plays: one channel through the mixer's music stream, a second one at
// the same time through a decoding of its own. Both keep the channel states of any effect.
TEST(Sound, MusicPlaysOnTwoChannelsAtOnceWithTheirOwnStates) {
  SoundEngine s;
  HEFFECT music = FromBytes(s.hge.hge, engine_test::MakeOgg(4500));
  ASSERT_NE(music, 0u);
  HCHANNEL first = s.hge->Effect_PlayEx(music, 70, 0, 1.0f, true);
  HCHANNEL second = s.hge->Effect_PlayEx(music, 70, 0, 1.0f, true);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(engine_testing::Live().channels, 2);

  s.hge->Channel_Pause(first);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(first));
  EXPECT_TRUE(s.hge->Channel_IsPlaying(second));
  EXPECT_EQ(engine_testing::Live().channels, 2);  // a paused channel still counts
  s.hge->Channel_Resume(first);
  EXPECT_TRUE(s.hge->Channel_IsPlaying(first));

  s.hge->Channel_Stop(second);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(second));
  EXPECT_TRUE(s.hge->Channel_IsPlaying(first));
  s.hge->Channel_Stop(first);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(first));
  EXPECT_EQ(engine_testing::Live().channels, 0);

  // The stream is free again; a channel stopped before stays stopped.
  HCHANNEL again = s.hge->Effect_PlayEx(music, 100, 0, 1.0f, false);
  ASSERT_NE(again, 0u);
  EXPECT_TRUE(s.hge->Channel_IsPlaying(again));
  s.hge->Channel_Resume(first);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(first));
  // Freeing the music stops what plays it.
  s.hge->Effect_Free(music);
  EXPECT_FALSE(s.hge->Channel_IsPlaying(again));
  EXPECT_EQ(engine_testing::Live().channels, 0);
  EXPECT_EQ(engine_testing::Live().effects, 0);
}

TEST(Sound, WithoutAnAudioDeviceEffectsStillLoadAndPlaySilently) {
  std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  {
    SoundEngine s;
    HEFFECT effect = FromBytes(s.hge.hge, engine_test::MakeWav(50));
    ASSERT_NE(effect, 0u);
    HCHANNEL chn = s.hge->Effect_Play(effect);
    EXPECT_TRUE(s.hge->Channel_IsPlaying(chn));
    EXPECT_TRUE(EndsWithin2s(s.hge.hge, chn));
    s.hge->Effect_Free(effect);
  }
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST(Sound, ShutdownReportsWhatWasNotReleased) {
  ScratchFolder folder;
  {
    EngineRef hge;
    hge->System_SetStateString(HGE_LOGFILE, L"engine.log");
    ASSERT_TRUE(hge->System_Initiate());
    HEFFECT kept = FromBytes(hge.hge, engine_test::MakeWav(50));
    ASSERT_NE(kept, 0u);
    hge->Effect_PlayEx(kept, 100, 0, 1.0f, true);
    HTEXTURE tex = hge->Texture_Create(2, 2);
    folder.Write("kept.png", engine_test::MakePng(1, 1, {0xFF000000}));
    ASSERT_NE(hge->Texture_Load(L"Kept.png", 0, false), 0u);
    hge->Texture_Free(tex);
    hge->Texture_Free(tex);
    hge->System_Shutdown();
    engine_testing::LiveCounts live = engine_testing::Live();
    EXPECT_EQ(live.textures, 1);
    EXPECT_EQ(live.effects, 1);
    EXPECT_EQ(live.channels, 1);
    EXPECT_EQ(live.badFrees, 1);
  }
  std::string log = folder.Read("engine.log");
  EXPECT_NE(log.find("Not released: 1 texture"), std::string::npos) << log;
  EXPECT_NE(log.find("Kept.png"), std::string::npos) << log;
  EXPECT_NE(log.find("Not released: 1 effect"), std::string::npos) << log;
  EXPECT_NE(log.find("Still playing: 1 channel"), std::string::npos) << log;
  EXPECT_NE(log.find("Released twice or never made: 1"), std::string::npos) << log;
}

}  // namespace

// A 16-bit stereo WAV at 44,100 Hz whose data chunk holds `dataBytes` bytes: a frame is four
// bytes, so fewer than four hold no whole frame and an odd count ends in part of a sample.
std::string StereoWav(std::uint32_t dataBytes) {
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  std::string wav = "RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16);
  wav += std::string("\x01\x00\x02\x00", 4) + u32(44100) + u32(44100 * 4) + std::string("\x04\x00\x10\x00", 4);
  wav += "data" + u32(dataBytes) + std::string(dataBytes, '\x01');
  return wav;
}

// Sounds shorter than a frame, or with a part frame at their end, at another pitch: only their
// own whole frames are read (the sanitizer build sees any read past them). A sound without a
// whole frame plays nothing at any pitch, as at pitch 1; one with a frame plays and ends.
TEST(Sound, ShortAndOddSizedSoundsAtAnyPitchReadOnlyTheirData) {
  SoundEngine s;
  ASSERT_EQ(StereoWav(1).size(), 45u);
  for (std::uint32_t bytes : {0u, 1u, 2u, 3u, 5u, 6u, 7u}) {
    HEFFECT effect = FromBytes(s.hge.hge, StereoWav(bytes));
    for (float pitch : {1.0f, 1.5f, 0.5f, 0.05f}) {
      SCOPED_TRACE(testing::Message() << bytes << " bytes at pitch " << pitch);
      HCHANNEL chn = s.hge->Effect_PlayEx(effect, 100, 0, pitch, false);
      EXPECT_EQ(chn != 0, bytes >= 4);
      if (chn != 0) {
        EXPECT_TRUE(EndsWithin2s(s.hge.hge, chn));
      }
    }
    if (effect != 0) s.hge->Effect_Free(effect);
  }
}
