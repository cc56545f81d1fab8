// Every layer that plays sound starts SDL's audio through one place, which falls back to SDL's
// silent output once for the whole process when no sound output opens: the first layer to
// start must not leave the others with an output that cannot open.
#include <stdlib.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "win32/audio_start.h"

namespace {

TEST(AudioStart, WithoutASoundOutputEveryStarterGetsTheSilentOne) {
  // Each test runs in a process of its own, before anything has started SDL's audio.
  setenv("SDL_AUDIODRIVER", "no-such-output", 1);
  ASSERT_TRUE(win32_internal::StartAudio());  // e.g. the speech voices, which keep it started
  ASSERT_TRUE(win32_internal::StartAudio());  // e.g. the engine's sound effects, later
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  EXPECT_NE(device, 0u) << SDL_GetError();
  if (device != 0) SDL_CloseAudioDevice(device);
  win32_internal::StopAudio();
  win32_internal::StopAudio();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
