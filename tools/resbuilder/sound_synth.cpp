#include "resbuilder/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "resbuilder/audio_encoding.h"

namespace resbuilder {
namespace {

constexpr double kTau = 6.283185307179586;

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A mix buffer; notes may wrap round its end (for seamless loops).
struct Mix {
  std::vector<float> buf;
  bool wrap = false;
  explicit Mix(double seconds, bool loop = false)
      : buf(static_cast<std::size_t>(seconds * kSampleRate), 0.0f), wrap(loop) {}
  void Add(std::size_t i, double v) {
    if (i >= buf.size()) {
      if (!wrap) return;
      i %= buf.size();
    }
    buf[i] += static_cast<float>(v);
  }
};

// A bell-like tone: a few partials, each with its own exponential decay, and a soft attack.
void Bell(Mix& m, double start, double midi, double length, double gain, double brightness = 1.0) {
  const double f = NoteHz(midi);
  const struct { double ratio, amp, decay; } partials[] = {
      {1.0, 1.0, 1.0}, {2.0, 0.35 * brightness, 1.8}, {3.01, 0.12 * brightness, 2.6}, {4.2, 0.05 * brightness, 3.5}};
  std::size_t s0 = std::size_t(start * kSampleRate), n = std::size_t(length * kSampleRate);
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kSampleRate;
    double attack = std::min(1.0, t / 0.006);
    double release = std::min(1.0, double(n - i) / (0.02 * kSampleRate));
    double v = 0;
    for (const auto& p : partials) v += p.amp * std::exp(-t * p.decay * 4.0 / length) * std::sin(kTau * f * p.ratio * t);
    m.Add(s0 + i, gain * attack * release * v);
  }
}

// A soft sustained pad tone: two slightly detuned sines with slow attack and release.
void Pad(Mix& m, double start, double midi, double length, double gain) {
  const double f = NoteHz(midi);
  std::size_t s0 = std::size_t(start * kSampleRate), n = std::size_t(length * kSampleRate);
  const double fade = std::min(0.8, length * 0.35);
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kSampleRate;
    double env = std::min({1.0, t / fade, (length - t) / fade});
    double v = std::sin(kTau * f * t) + 0.8 * std::sin(kTau * f * 1.003 * t + 1.0) + 0.15 * std::sin(kTau * f * 2 * t);
    m.Add(s0 + i, gain * env * v);
  }
}

// A round bass note: sine with a touch of the octave, plucked envelope.
void Bass(Mix& m, double start, double midi, double length, double gain) {
  const double f = NoteHz(midi);
  std::size_t s0 = std::size_t(start * kSampleRate), n = std::size_t(length * kSampleRate);
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kSampleRate;
    double env = std::min(1.0, t / 0.01) * std::exp(-t * 1.6 / length) * std::min(1.0, double(n - i) / (0.05 * kSampleRate));
    m.Add(s0 + i, gain * env * (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t)));
  }
}

std::vector<float> Normalise(std::vector<float> v, float peak) {
  float top = 0;
  for (float s : v) top = std::max(top, std::fabs(s));
  if (top > 0) for (float& s : v) s *= peak / top;
  return v;
}

// A soft echo (a feedback delay with a gentle low-pass in its loop) for a looping buffer: it
// runs round the buffer twice, so that the echoes of the end are heard at the start.
std::vector<float> LoopingEcho(const std::vector<float>& dry, double delay_seconds, double feedback, double wet) {
  const std::size_t n = dry.size(), d = std::size_t(delay_seconds * kSampleRate);
  std::vector<float> echo(n, 0.0f);
  double smooth = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      double back = echo[(i + n - d % n) % n];
      smooth += 0.35 * ((dry[i] + feedback * back) - smooth);
      echo[i] = float(smooth);
    }
  }
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = float(dry[i] + wet * echo[(i + n - d % n) % n]);
  return out;
}

std::vector<float> FadeOutTail(std::vector<float> v, double seconds) {
  std::size_t n = std::min(v.size(), std::size_t(seconds * kSampleRate));
  for (std::size_t i = 0; i < n; ++i) v[v.size() - 1 - i] *= float(double(i) / double(n));
  return v;
}

}  // namespace

std::vector<Sound> SynthesiseEffects() {
  std::vector<Sound> out;
  {  // menu.wav: a soft wooden tick
    Mix m(0.12);
    for (std::size_t i = 0; i < m.buf.size(); ++i) {
      double t = double(i) / kSampleRate;
      double f = 1400 - 500 * std::min(1.0, t / 0.03);
      m.Add(i, std::exp(-t * 55) * std::min(1.0, t / 0.002) * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2.7 * f * t)));
    }
    out.push_back({"menu.wav", Normalise(m.buf, 0.5f)});
  }
  {  // start.ogg: a rising major arpeggio
    Mix m(0.9);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Bell(m, i * 0.08, notes[i], 0.9 - i * 0.08, 0.5);
    out.push_back({"start.ogg", Normalise(m.buf, 0.6f)});
  }
  {  // sel.ogg: a short soft pluck
    Mix m(0.18);
    Bell(m, 0, 81, 0.18, 0.6, 0.4);
    out.push_back({"sel.ogg", Normalise(m.buf, 0.5f)});
  }
  {  // link.ogg: a bright two-note sparkle
    Mix m(0.6);
    Bell(m, 0, 88, 0.5, 0.5);
    Bell(m, 0.07, 95, 0.5, 0.4);
    Bell(m, 0.14, 100, 0.45, 0.2);
    out.push_back({"link.ogg", Normalise(m.buf, 0.6f)});
  }
  {  // gameover.ogg: a calm closing phrase that ends on the home chord
    Mix m(2.0);
    const double melody[] = {79, 76, 72};
    for (int i = 0; i < 3; ++i) Bell(m, i * 0.22, melody[i], 0.8, 0.45);
    for (double n : {60.0, 64.0, 67.0, 72.0}) Bell(m, 0.66, n, 1.3, 0.3, 0.6);
    out.push_back({"gameover.ogg", Normalise(FadeOutTail(m.buf, 0.3), 0.6f)});
  }
  {  // timenotify.ogg: two gentle ding-dongs
    Mix m(1.2);
    Bell(m, 0.0, 81, 0.5, 0.5);
    Bell(m, 0.25, 77, 0.6, 0.5);
    Bell(m, 0.6, 81, 0.5, 0.4);
    Bell(m, 0.85, 77, 0.35, 0.4);
    out.push_back({"timenotify.ogg", Normalise(m.buf, 0.6f)});
  }
  {  // hint.ogg: a quick pentatonic twinkle upwards
    Mix m(0.7);
    const double notes[] = {79, 81, 84, 86, 88};
    for (int i = 0; i < 5; ++i) Bell(m, i * 0.055, notes[i], 0.45, 0.35);
    out.push_back({"hint.ogg", Normalise(m.buf, 0.6f)});
  }
  {  // resort.ogg: a soft whoosh of filtered noise with a few wooden ticks, like shuffled tiles
    Mix m(0.7);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-1, 1);
    double low = 0, band = 0;
    for (std::size_t i = 0; i < m.buf.size(); ++i) {
      double t = double(i) / kSampleRate;
      double cutoff = 400 + 2600 * std::sin(M_PI * std::min(1.0, t / 0.6));
      double k = 2 * std::sin(M_PI * cutoff / kSampleRate);
      double high = noise(rng) - low - 0.7 * band;  // state-variable filter, band-pass output
      band += k * high;
      low += k * band;
      double env = std::sin(M_PI * std::min(1.0, t / 0.65));
      m.Add(i, 0.35 * env * band);
    }
    for (int j = 0; j < 6; ++j) Bell(m, 0.05 + j * 0.09, 84 + (j % 3) * 3, 0.06, 0.25, 0.2);
    out.push_back({"resort.ogg", Normalise(m.buf, 0.55f)});
  }
  return out;
}

Sound SynthesiseMusic(int n) {
  // Chord roots and qualities of each piece, one chord per bar, all in C major and gentle.
  struct Piece {
    double bpm;
    std::vector<std::vector<double>> chords;  // MIDI notes of each bar's chord
    unsigned seed;
  };
  const std::vector<double> C{60, 64, 67}, Am{57, 60, 64}, F{53, 57, 60}, G{55, 59, 62}, Em{52, 55, 59},
      Dm7{50, 53, 57, 60}, G7{55, 59, 62, 65}, Cmaj7{48, 52, 55, 59}, Am7{57, 60, 64, 67}, Fmaj7{53, 57, 60, 64};
  const Piece pieces[3] = {
      {84, {C, Am, F, G, C, Am, F, G, C, Em, F, G, Am, F, G, C}, 11},
      {76, {F, G, Em, Am, F, G, C, C, F, G, Em, Am, Dm7, G7, C, C}, 23},
      {68, {Dm7, G7, Cmaj7, Am7, Fmaj7, G7, Cmaj7, Cmaj7, Dm7, G7, Em, Am7, Fmaj7, G, Cmaj7, Cmaj7}, 37},
  };
  const Piece& p = pieces[(n - 1) % 3];
  const double beat = 60.0 / p.bpm, bar = 4 * beat;
  const double length = bar * double(p.chords.size());
  Mix m(length, true);
  std::mt19937 rng(p.seed);
  std::uniform_real_distribution<double> u(0, 1);
  const double pentatonic[] = {0, 2, 4, 7, 9};
  for (std::size_t b = 0; b < p.chords.size(); ++b) {
    const double t0 = double(b) * bar;
    const auto& chord = p.chords[b];
    // Pad: the chord held over the bar, overlapping into the next one.
    for (double note : chord) Pad(m, t0, note, bar * 1.15, 0.05);
    // Bass: the root on beats one and three.
    Bass(m, t0, chord[0] - 12, beat * 1.9, 0.22);
    Bass(m, t0 + 2 * beat, chord[0] - 12 + (b % 2 ? 7 : 0), beat * 1.9, 0.16);
    // A light arpeggio of chord tones in eighths, with some rests.
    for (int e = 0; e < 8; ++e) {
      if (u(rng) < 0.25) continue;
      double note = chord[std::size_t(e) % chord.size()] + 12;
      Bell(m, t0 + e * beat / 2, note, beat * 1.6, 0.07, 0.5);
    }
    // A simple melody from the pentatonic scale, mostly on chord tones, one note per beat or two.
    for (int k = 0; k < 4; ++k) {
      if (u(rng) < 0.35) continue;
      double degree = pentatonic[std::size_t(u(rng) * 5) % 5];
      double note = 72 + degree;
      if (u(rng) < 0.5) note = chord[std::size_t(u(rng) * double(chord.size())) % chord.size()] + 12;
      Bell(m, t0 + k * beat, note, beat * 2.2, 0.12, 0.7);
    }
  }
  return {"back_" + std::to_string(n) + ".ogg", Normalise(LoopingEcho(m.buf, beat * 0.75, 0.35, 0.3), 0.3f)};
}

}  // namespace resbuilder
