// Ogg Vorbis files of 16-bit mono samples, the form in which the sound store keeps its recordings.
#pragma once

#include <vector>

// A complete Ogg Vorbis file; empty when the encoder refuses the rate or the samples.
std::vector<unsigned char> EncodeOggVorbis(const std::vector<short>& samples, int sampleRate);
