// SDL's audio part, shared by every layer that plays sound (effects and music, syllable
// recordings, speech, the message beep). For the platform layers only.
#pragma once

namespace win32_internal {

// Starts SDL's audio part (one more reference of it; StopAudio gives it back). The first start
// in the process picks the output once for all: the device that SDL would choose when it can
// be opened, else SDL's silent output, so that on a machine without sound output sounds still
// load and play, unheard, instead of every layer failing in its own way.
bool StartAudio();
void StopAudio();

// The mixer channel kept for the player of the dictionary's recordings; the engine's effects
// play on the channels above it, so neither cuts the other's sound.
inline constexpr int kRecordingChannel = 0;

}  // namespace win32_internal
