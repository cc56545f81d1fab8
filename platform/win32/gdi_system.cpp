/*
 * Answers for two desktop services: fixed system colours from a table, and message tones
 * synthesised as samples and queued on an SDL device. The first beep opens the device and later
 * ones reuse it, with a mutex guarding the shared device and rate.
 */
#include <SDL.h>

#include <cmath>
#include <mutex>
#include <vector>

#include "win32/audio_start.h"
#include "win32/wingdi.h"

// The desktop's colours for dialogs and controls.
DWORD GetSysColor(int index) {
  // The position is the COLOR_ index, so the order must hold.
  static const COLORREF colors[] = {
      RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
      RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
      RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
      RGB(240, 240, 240),
  };
  if (index < 0 || index >= static_cast<int>(sizeof colors / sizeof colors[0])) return 0;
  return colors[index];
}

// A short tone on the default audio output, pitched by the kind of message. False when the
// machine has no audio output.
BOOL MessageBeep(UINT type) {
  static std::mutex lock;
  static SDL_AudioDeviceID device = 0;
  static int rate = 0;
  std::lock_guard<std::mutex> hold(lock);
  if (device == 0) {
    if (!win32_internal::StartAudio()) return FALSE;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
      // Balances StartAudio; device is still 0, so the next beep tries again.
      win32_internal::StopAudio();
      return FALSE;
    }
    // The open call allows no format changes, so SDL converts and queued samples stay at the
    // wanted rate.
    rate = want.freq;
    SDL_PauseAudioDevice(device, 0);
  }
  double pitch = 750.0;
  // Keeps only the icon bits: 0x24 becomes 0x20, the question tone.
  switch (type & 0xF0) {
    case MB_ICONHAND: pitch = 440.0; break;
    case MB_ICONQUESTION: pitch = 660.0; break;
    case MB_ICONEXCLAMATION: pitch = 880.0; break;
    case MB_ICONASTERISK: pitch = 990.0; break;
    default: break;
  }
  const int samples = rate / 8;  // 125 ms
  std::vector<Sint16> tone(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    // Ramps over 10 ms at both ends to avoid clicks: at 22050 Hz, sample 0 has fade 0 and sample
    // 110 about 0.5.
    double fade = std::min(1.0, std::min(i, samples - i) / (rate * 0.01));
    tone[static_cast<std::size_t>(i)] =
        static_cast<Sint16>(8000.0 * fade * std::sin(2.0 * M_PI * pitch * i / rate));
  }
  // SDL copies the samples, so the vector may go; the call does not wait for playback.
  return SDL_QueueAudio(device, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16))) == 0 ? TRUE : FALSE;
}
