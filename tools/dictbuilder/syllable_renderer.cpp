/*
 * Speaks one pinyin syllable through espeak-ng and packs the sound as a WAV file in memory. Start
 * sets up the library, its synchronous output, the callback and the voice, and must succeed before
 * Render. Render points g_target at a local vector, lets CollectSamples fill it during the
 * synthesis call, trims the quiet ends and hands the rest to MakeWav. The target is shared by the
 * whole process, so two renders must not overlap.
 */
#include "syllable_renderer.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

std::vector<short>* g_target = nullptr;

// espeak-ng may call this many times for one syllable, so each block is appended; a null block
// marks the end of the speech. Returning 0 lets the synthesis go on.
int CollectSamples(short* samples, int count, espeak_EVENT*) {
  if (samples && count > 0 && g_target) g_target->insert(g_target->end(), samples, samples + count);
  return 0;
}

void PutLe(std::vector<unsigned char>& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<unsigned char> MakeWav(const std::vector<short>& samples, int sampleRate) {
  std::vector<unsigned char> out;
  unsigned dataBytes = static_cast<unsigned>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own tag and size field: 44 header bytes - 8 = 36. With 1000
  // samples the data is 2000 bytes and the field holds 2036.
  PutLe(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<unsigned>(sampleRate), 4);
  PutLe(out, static_cast<unsigned>(sampleRate) * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, dataBytes, 4);
  for (short s : samples) PutLe(out, static_cast<unsigned short>(s), 2);
  return out;
}

SyllableRenderer::~SyllableRenderer() {
  if (m_started) espeak_ng_Terminate();
}

bool SyllableRenderer::Start(std::string& error) {
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  if (context) espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) {
    error = "espeak-ng cannot start (is espeak-ng-data installed?)";
    return false;
  }
  // Set as soon as the library is up, so that the destructor terminates it even when a later step
  // here fails.
  m_started = true;
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
    error = "espeak-ng has no synchronous output";
    return false;
  }
  espeak_SetSynthCallback(CollectSamples);
  if (espeak_ng_SetVoiceByName("cmn-latn-pinyin") != ENS_OK) {
    error = "espeak-ng has no Mandarin pinyin voice (cmn-latn-pinyin)";
    return false;
  }
  m_sampleRate = espeak_ng_GetSampleRate();
  return m_sampleRate > 0;
}

bool SyllableRenderer::Render(const std::string& syllable, std::vector<unsigned char>& wav) {
  std::vector<short> samples;
  g_target = &samples;
  espeak_ng_STATUS status = espeak_ng_Synthesize(syllable.c_str(), syllable.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, nullptr);
  g_target = nullptr;
  if (status != ENS_OK) return false;
  // Trim the silence around the syllable, keeping 10 ms on either side.
  const int quiet = 48;
  const std::size_t pad = static_cast<std::size_t>(m_sampleRate / 100);
  std::size_t first = 0, last = samples.size();
  while (first < last && std::abs(samples[first]) < quiet) ++first;
  while (last > first && std::abs(samples[last - 1]) < quiet) --last;
  // The two scans meet when no sample reaches the threshold; wav is then left as it was.
  if (first == last) return false;
  // With a pad of 220 samples, a first loud sample at 1000 moves the start to 780 and one at 100
  // to 0; without the test the unsigned subtraction would wrap.
  first = first > pad ? first - pad : 0;
  last = std::min(samples.size(), last + pad);
  wav = MakeWav(std::vector<short>(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                   samples.begin() + static_cast<std::ptrdiff_t>(last)),
                m_sampleRate);
  return true;
}
