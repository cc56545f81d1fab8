/*
 * Starts and stops SDL audio by reference, after one trial opening per process has settled which
 * driver is used.
 */
#include "win32/audio_start.h"

#include <SDL.h>

#include <mutex>

namespace win32_internal {
namespace {

// Whether SDL's chosen output (the SDL_AUDIODRIVER setting or its own pick) opens a device.
bool ChosenOutputOpens() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device != 0) SDL_CloseAudioDevice(device);
  // Ends the trial's own reference, so that the start in StartAudio can pick its driver anew and
  // see the hint.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return device != 0;
}

}  // namespace

bool StartAudio() {
  static std::once_flag chosen;
  std::call_once(chosen, [] {
    // Override priority wins even over the SDL_AUDIODRIVER environment variable.
    if (!ChosenOutputOpens()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  });
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void StopAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

}  // namespace win32_internal
