#include "reading_renderer.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A higher voice with the widest pitch range and a slow rate: the tone contours of a syllable
// stay clear and far apart, as a learner needs to hear them.
constexpr char kVoice[] = "cmn-latn-pinyin+f2";
constexpr int kRate = 130;       // words per minute; espeak-ng's own is 175
constexpr int kSlowRate = 105;   // a third tone or a neutral tone said on its own
constexpr int kPitchRange = 100;
constexpr int kPitch = 40;
// The level that every recording is brought to: the RMS of its loud part, with headroom left
// below full scale for the peaks.
constexpr double kTargetRms = 0.18;
constexpr double kPeakLimit = 0.9;
constexpr double kMaxGain = 8.0;
constexpr double kMaxLift = 2.5;

std::vector<short>* g_target = nullptr;

int CollectSamples(short* samples, int count, espeak_EVENT*) {
  if (samples && count > 0 && g_target) g_target->insert(g_target->end(), samples, samples + count);
  return 0;
}

char ToneOf(const std::string& syllable) { return syllable.empty() ? '\0' : syllable.back(); }

// The RMS of the 10 ms frames that reach a tenth of the loudest frame's level.
double LoudRms(const std::vector<short>& samples, int sampleRate) {
  const std::size_t frame = static_cast<std::size_t>(std::max(1, sampleRate / 100));
  std::vector<double> energy;
  for (std::size_t at = 0; at + frame <= samples.size(); at += frame) {
    double sum = 0;
    for (std::size_t i = at; i < at + frame; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    energy.push_back(sum / static_cast<double>(frame));
  }
  if (energy.empty()) return 0;
  const double loudest = *std::max_element(energy.begin(), energy.end());
  double sum = 0;
  int count = 0;
  for (double e : energy) {
    if (e >= loudest / 100) {  // a tenth of the amplitude
      sum += e;
      ++count;
    }
  }
  return count ? std::sqrt(sum / count) / 32768.0 : 0;
}

// Softer stretches (the end of a falling tone, a neutral tone) are raised towards the level of
// the loudest, by at most kMaxLift, so that the whole contour is heard; silence stays silence.
void Compress(std::vector<short>& samples, int sampleRate) {
  const std::size_t frame = static_cast<std::size_t>(std::max(1, sampleRate / 100));
  const std::size_t frames = samples.size() / frame;
  if (frames == 0) return;
  std::vector<double> level(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (std::size_t i = f * frame; i < (f + 1) * frame; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    level[f] = std::sqrt(sum / static_cast<double>(frame));
  }
  const double loudest = *std::max_element(level.begin(), level.end());
  if (loudest <= 0) return;
  std::vector<double> gain(frames, 1.0);
  for (std::size_t f = 0; f < frames; ++f) {
    if (level[f] < loudest / 30) continue;  // below -30 dB: a pause or breath, left alone
    gain[f] = std::clamp(std::sqrt(loudest / level[f]), 1.0, kMaxLift);
  }
  // The gain moves from frame to frame gradually, sample by sample.
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double at = static_cast<double>(i) / static_cast<double>(frame) - 0.5;
    const std::size_t f0 = at <= 0 ? 0 : std::min(frames - 1, static_cast<std::size_t>(at));
    const std::size_t f1 = std::min(frames - 1, f0 + 1);
    const double t = std::clamp(at - static_cast<double>(f0), 0.0, 1.0);
    const double g = gain[f0] * (1 - t) + gain[f1] * t;
    samples[i] = static_cast<short>(std::clamp(std::lround(samples[i] * g), -32767L, 32767L));
  }
}

void Level(std::vector<short>& samples, int sampleRate) {
  Compress(samples, sampleRate);
  const double rms = LoudRms(samples, sampleRate);
  int peak = 0;
  for (short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  if (rms <= 0 || peak == 0) return;
  double gain = std::min({kTargetRms / rms, kPeakLimit * 32767.0 / peak, kMaxGain});
  for (short& s : samples) s = static_cast<short>(std::lround(s * gain));
}

}  // namespace

ReadingRenderer::~ReadingRenderer() {
  if (m_started) espeak_ng_Terminate();
}

bool ReadingRenderer::Start(std::string& error) {
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  if (context) espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) {
    error = "espeak-ng cannot start (is espeak-ng-data installed?)";
    return false;
  }
  m_started = true;
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
    error = "espeak-ng has no synchronous output";
    return false;
  }
  espeak_SetSynthCallback(CollectSamples);
  if (espeak_ng_SetVoiceByName(kVoice) != ENS_OK) {
    error = std::string("espeak-ng has no Mandarin pinyin voice (") + kVoice + ")";
    return false;
  }
  espeak_ng_SetParameter(espeakRANGE, kPitchRange, 0);
  espeak_ng_SetParameter(espeakPITCH, kPitch, 0);
  m_sampleRate = espeak_ng_GetSampleRate();
  return m_sampleRate > 0;
}

bool ReadingRenderer::Render(const std::vector<std::string>& syllables, std::vector<short>& out) {
  out.clear();
  if (!m_started || syllables.empty()) return false;
  std::string text;
  for (const std::string& s : syllables) text += (text.empty() ? "" : " ") + s;
  // Said on its own, a third tone is the longest of the four, and a neutral tone must still be
  // heard in full.
  const char tone = syllables.size() == 1 ? ToneOf(syllables[0]) : '\0';
  espeak_ng_SetParameter(espeakRATE, tone == '3' || tone == '5' ? kSlowRate : kRate, 0);
  std::vector<short> samples;
  g_target = &samples;
  espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, nullptr);
  g_target = nullptr;
  if (status != ENS_OK) return false;
  // Trim the silence around the reading, keeping 10 ms on either side.
  const int quiet = 48;
  const std::size_t pad = static_cast<std::size_t>(m_sampleRate / 100);
  std::size_t first = 0, last = samples.size();
  while (first < last && std::abs(samples[first]) < quiet) ++first;
  while (last > first && std::abs(samples[last - 1]) < quiet) --last;
  if (first == last) return false;
  first = first > pad ? first - pad : 0;
  last = std::min(samples.size(), last + pad);
  out.assign(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(last));
  Level(out, m_sampleRate);
  return true;
}
