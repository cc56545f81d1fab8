/*
 * Turns a recording held in memory into a few numbers about its tone. DecodeOgg yields the samples
 * of the first channel, Analyse estimates level and pitch per 10 ms frame and then discards
 * doubtful pitches in several passes, and ShapeOf condenses the remaining frames into durations, a
 * level and pitch movements. A rate of 0 marks failed decoding and passes through the later steps
 * as an empty result.
 */
#include "recording_fixture.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace recording_fixture {

namespace {

struct Source {
  // Borrowed, so the string must outlive the decoding.
  const std::string* file;
  std::size_t pos = 0;
};

// Follows the contract of fread: it copies what is left at most and returns whole items, so 0
// tells the decoder that the data has ended.
std::size_t Read(void* out, std::size_t size, std::size_t count, void* data) {
  auto* s = static_cast<Source*>(data);
  std::size_t n = std::min(size * count, s->file->size() - s->pos);
  std::memcpy(out, s->file->data() + s->pos, n);
  s->pos += n;
  return size ? n / size : 0;
}

// The median of up to three pitches around frame i of the voiced ones.
double Around(const std::vector<double>& pitches, std::size_t i) {
  // At either end of a longer list only two pitches remain, and the index size / 2 then picks the
  // higher one.
  std::size_t from = i > 0 ? i - 1 : 0, to = std::min(pitches.size(), i + 2);
  std::vector<double> near(pitches.begin() + static_cast<std::ptrdiff_t>(from),
                           pitches.begin() + static_cast<std::ptrdiff_t>(to));
  std::sort(near.begin(), near.end());
  return near[near.size() / 2];
}

}  // namespace

Samples DecodeOgg(const std::string& file) {
  Samples out;
  Source source{&file};
  // Without a seek callback the decoder treats the source as a plain stream; without a close
  // callback the source stays with this function.
  ov_callbacks callbacks{Read, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return out;
  vorbis_info* info = ov_info(&vf, -1);
  out.rate = info ? static_cast<int>(info->rate) : 0;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcm, 1024, &section);
    // Zero is the end of the stream and a negative value an error; both stop here and keep what
    // was decoded so far.
    if (n <= 0) break;
    out.data.insert(out.data.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  return out;
}

std::vector<Frame> Analyse(const Samples& s) {
  std::vector<Frame> frames;
  if (s.rate <= 0) return frames;
  // At 44100 Hz the hop is 441 samples, the window 882, and the lags run from 88 to 630.
  const std::size_t hop = static_cast<std::size_t>(s.rate / 100), window = static_cast<std::size_t>(s.rate / 50);
  const int shortest = s.rate / 500, longest = s.rate / 70;  // 70..500 Hz
  // The bound keeps i + lag inside the data for the longest lag. A recording no longer than window
  // + longest, 1512 samples at 44100 Hz, gives no frame.
  for (std::size_t at = 0; at + window + static_cast<std::size_t>(longest) < s.data.size(); at += hop) {
    Frame f;
    double energy = 0;
    for (std::size_t i = at; i < at + hop; ++i) energy += s.data[i] * s.data[i];
    f.rms = std::sqrt(energy / static_cast<double>(hop));
    // Normalised autocorrelation; the shortest lag near the best one, so that no octave is lost.
    std::vector<double> r(static_cast<std::size_t>(longest + 1), 0);
    double best = 0;
    for (int lag = shortest; lag <= longest; ++lag) {
      double num = 0, e1 = 0, e2 = 0;
      for (std::size_t i = at; i < at + window; ++i) {
        num += s.data[i] * s.data[i + lag];
        e1 += s.data[i] * s.data[i];
        e2 += s.data[i + lag] * s.data[i + lag];
      }
      // The small constant keeps digital silence from dividing zero by zero.
      r[static_cast<std::size_t>(lag)] = num / std::sqrt(e1 * e2 + 1e-12);
      best = std::max(best, r[static_cast<std::size_t>(lag)]);
    }
    // A weaker best match leaves the pitch at 0, which the later passes read as unvoiced.
    if (best >= 0.5) {
      for (int lag = shortest; lag <= longest; ++lag) {
        // A periodic sound also matches at twice its period. For 200 Hz at 44100 Hz, a best of
        // 0.95 at lag 441 sets the limit at 0.855, so a match of 0.93 near lag 220 is met first
        // and 100 Hz is not reported.
        if (r[static_cast<std::size_t>(lag)] >= 0.9 * best) {
          f.pitch = static_cast<double>(s.rate) / lag;
          break;
        }
      }
    }
    frames.push_back(f);
  }
  // Frames 12 dB below the loudest (an onset, the fading end) carry no tone a listener follows.
  double loudest = 0;
  for (const Frame& f : frames) loudest = std::max(loudest, f.rms);
  std::vector<double> pitches;
  for (Frame& f : frames) {
    if (f.rms < loudest / 4) f.pitch = 0;
    // Collected before the jump check below, so the median further down also counts frames which
    // that check drops.
    if (f.pitch > 0) pitches.push_back(f.pitch);
  }
  // A voice does not jump by a quarter within 20 ms: such a frame is the estimate's error.
  double previous = 0;
  std::size_t previousAt = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].pitch <= 0) continue;
    const double ratio = previous > 0 ? frames[i].pitch / previous : 1;
    // Only accepted frames move the reference. With 200, 400, 205 the 400 is cleared and 205 is
    // compared with 200 and kept. After a gap of more than two frames any pitch is accepted as a
    // new start.
    if (i - previousAt <= 2 && (ratio < 0.8 || ratio > 1.25)) {
      frames[i].pitch = 0;
      continue;
    }
    previous = frames[i].pitch;
    previousAt = i;
  }
  // A pitch nearly an octave away from the voice's middle is the estimate's error, not the voice.
  if (!pitches.empty()) {
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2), pitches.end());
    const double middle = pitches[pitches.size() / 2];
    for (Frame& f : frames) {
      // With a middle of 200 Hz, pitches from about 111 to 360 Hz survive.
      if (f.pitch > 0 && (f.pitch > middle * 1.8 || f.pitch < middle / 1.8)) f.pitch = 0;
    }
  }
  return frames;
}

Shape ShapeOf(const Samples& samples) {
  Shape shape;
  if (samples.rate <= 0) return shape;
  shape.lengthMs = 1000.0 * static_cast<double>(samples.data.size()) / samples.rate;
  std::vector<double> pitches;
  double energy = 0;
  for (const Frame& f : Analyse(samples)) {
    if (f.pitch <= 0) continue;
    pitches.push_back(f.pitch);
    energy += f.rms * f.rms;
  }
  if (pitches.empty()) return shape;
  // Each frame advances by a hundredth of a second, hence 10 ms apiece; unvoiced gaps are not
  // counted.
  shape.voicedMs = 10.0 * static_cast<double>(pitches.size());
  shape.voicedRms = std::sqrt(energy / static_cast<double>(pitches.size()));
  const double end = Around(pitches, pitches.size() - 1);
  // Starting both extremes at the end pitch keeps the rise at 0 or above and the fall at 0 or
  // below.
  double low = end, high = end;
  for (std::size_t i = 0; i + 1 < pitches.size(); ++i) {
    low = std::min(low, Around(pitches, i));
    high = std::max(high, Around(pitches, i));
  }
  // Twelve semitones make an octave: a low of 150 Hz and an end of 300 Hz give 12, while a high of
  // 300 Hz and an end of 200 Hz give a fall of about -7.
  shape.riseSemitones = 12 * std::log2(end / low);
  shape.fallSemitones = 12 * std::log2(end / high);
  return shape;
}

}  // namespace recording_fixture
