#pragma once
// Encoding of synthesised sound: mono float samples in -1..1 as a PCM WAV file or as Ogg Vorbis.

#include <vector>

#include "resbuilder/resource_set.h"

namespace resbuilder {

inline constexpr int kSampleRate = 44100;

Bytes EncodeWav(const std::vector<float>& samples, int rate = kSampleRate);
Bytes EncodeOggVorbis(const std::vector<float>& samples, int rate = kSampleRate, float quality = 0.4f);

}  // namespace resbuilder
