// Sounds and music: the formats the engine plays, lengths, and audible but unclipped levels.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "built_files_fixture.h"

using namespace resbuilder_test;

namespace {

// A read position over bytes that it does not own; the bytes have to outlive the decoder that
// reads through it.
struct Memory {
  const Bytes* bytes;
  std::size_t pos = 0;
};

// Follows the contract of fread, as vorbisfile expects: the result counts whole items, and 0 means
// the end. With 100 bytes left, a request for 4096 items of size 1 copies 100 and returns 100. The
// last line avoids a division by zero when `size` is 0.
size_t ReadMemory(void* ptr, size_t size, size_t n, void* source) {
  auto* m = static_cast<Memory*>(source);
  size_t want = size * n, left = m->bytes->size() - m->pos, take = std::min(want, left);
  std::memcpy(ptr, m->bytes->data() + m->pos, take);
  m->pos += take;
  return size ? take / size : 0;
}

struct Decoded {
  bool ok = false;
  int rate = 0;
  std::vector<float> samples;  // first channel
};

// `ok` turns true only after the stream has been read to its end. A failed open or a decoding
// error returns it false, perhaps with some samples already stored, so callers test `ok` before
// they use the rest.
Decoded DecodeOgg(const Bytes& bytes) {
  Decoded d;
  Memory m{&bytes};
  OggVorbis_File vf;
  // Without a seek callback vorbisfile reads straight through as from a pipe, and without a close
  // callback the bytes stay with the caller.
  ov_callbacks cb{ReadMemory, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return d;
  d.rate = int(ov_info(&vf, -1)->rate);
  for (;;) {
    float** pcm;
    int section;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) { ov_clear(&vf); return d; }
    if (n == 0) break;
    // `n` counts samples per channel, so keeping one channel makes samples.size() / rate the
    // length in seconds for mono and stereo alike.
    d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

float Rms(const std::vector<float>& v) {
  // The sum is kept in double because a minute of music adds up millions of small squares, which a
  // float would round away.
  double sum = 0;
  for (float s : v) sum += double(s) * s;
  return v.empty() ? 0.0f : float(std::sqrt(sum / double(v.size())));
}

float Peak(const std::vector<float>& v) {
  float p = 0;
  for (float s : v) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace

TEST(Sounds, EffectsAreShortAudibleOggs) {
  for (const char* name : {"start.ogg", "sel.ogg", "link.ogg", "gameover.ogg", "timenotify.ogg", "hint.ogg",
                           "resort.ogg"}) {
    Decoded d = DecodeOgg(ReadRaw(name));
    ASSERT_TRUE(d.ok) << name << " is not Ogg Vorbis";
    double seconds = double(d.samples.size()) / d.rate;
    EXPECT_GT(seconds, 0.1) << name;
    EXPECT_LT(seconds, 2.5) << name;
    EXPECT_GT(Peak(d.samples), 0.2f) << name;
    EXPECT_LT(Peak(d.samples), 0.99f) << name;
  }
}

TEST(Sounds, MenuSoundIsPcmWave) {
  Bytes b = ReadRaw("menu.wav");
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(b[20] | b[21] << 8, 1) << "PCM";
  EXPECT_EQ(b[34] | b[35] << 8, 16) << "16-bit";
  // WAVE numbers are little-endian. The top byte is widened to unsigned before its shift, since a
  // value of 128 or more shifted by 24 does not fit a signed int.
  std::uint32_t riff = b[4] | b[5] << 8 | b[6] << 16 | std::uint32_t(b[7]) << 24;
  std::uint32_t data = b[40] | b[41] << 8 | b[42] << 16 | std::uint32_t(b[43]) << 24;
  // The RIFF size leaves out its own first 8 bytes and the data size leaves out the 44-byte
  // header. Both sums matching the file means that nothing follows the samples.
  EXPECT_EQ(riff + 8, b.size());
  EXPECT_EQ(data + 44, b.size());
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
}

TEST(Sounds, BackgroundMusicLoopsForHalfAMinuteToAMinute) {
  Decoded link = DecodeOgg(ReadRaw("link.ogg"));
  ASSERT_TRUE(link.ok);
  for (int n = 1; n <= 3; ++n) {
    std::string name = "back_" + std::to_string(n) + ".ogg";
    Decoded d = DecodeOgg(ReadRaw(name));
    ASSERT_TRUE(d.ok) << name;
    double seconds = double(d.samples.size()) / d.rate;
    EXPECT_GE(seconds, 30) << name;
    EXPECT_LE(seconds, 60) << name;
    EXPECT_GT(Peak(d.samples), 0.2f) << name;
    EXPECT_LT(Peak(d.samples), 0.99f) << name;
    // Loudness is compared by RMS, not by peak, with "link.ogg" standing for the effects: at an
    // RMS of 0.10 there, the music has to stay below 0.08.
    EXPECT_LT(Rms(d.samples), 0.8f * Rms(link.samples)) << name << " is not quieter than the effects";
    // A seamless loop: the end does not fall silent, and it runs into the start without a jump.
    const std::size_t window = std::size_t(d.rate) / 10;
    // The window is a tenth of a second, 4410 samples at 44100 Hz.
    float tail = Peak(std::vector<float>(d.samples.end() - std::ptrdiff_t(window), d.samples.end()));
    EXPECT_GT(tail, 0.02f) << name << " fades out instead of looping";
    EXPECT_LT(std::fabs(d.samples.back() - d.samples.front()), 0.1f) << name;
  }
}
