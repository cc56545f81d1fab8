/*
 * Builds the inputs of the engine tests at run time: a temporary program folder, ZIP packs, and
 * short sounds and pictures as byte strings. The SDL drivers are chosen while static objects are
 * initialised, before a test can start SDL. Both sound makers encode the same sine wave from Tone,
 * the WAV by hand and the Ogg through libvorbis. The picture makers go through a temporary file,
 * which they read back and delete, and they return an empty string when encoding fails.
 */
#include "engine_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/engine_testing.h"

namespace engine_test {
namespace fs = std::filesystem;

namespace {
// Without a display the windows are SDL's invisible ones; with one (under Xvfb) they are real.
// Sound is silent unless the caller names a driver.
const bool kHeadless = [] {
  const char* display = getenv("DISPLAY");
  // The last argument 0 keeps a driver that the caller has already set.
  if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

std::vector<std::int16_t> Tone(int milliseconds, int rate) {
  // The rate is widened before the multiplication; the division cuts, so 30 ms at 22050 Hz give
  // 661 samples.
  std::vector<std::int16_t> samples(static_cast<size_t>(rate) * milliseconds / 1000);
  for (size_t i = 0; i < samples.size(); ++i) {
    // A 440 Hz sine with a peak of 8000, about a quarter of the 16-bit range.
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / rate));
  }
  return samples;
}

// Low byte first, as RIFF wants it on any host: 16 becomes 10 00 00 00.
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

ScratchFolder::ScratchFolder() {
  (void)kHeadless;
  std::string pattern = (fs::temp_directory_path() / "zindelo-engine-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself and returns a pointer into it, so pattern has
  // to live until path_ has its copy.
  char* made = mkdtemp(pattern.data());
  path_ = made ? fs::path(made) : fs::temp_directory_path();
  engine_testing::SetProgramFolder(path_.string());
}

ScratchFolder::~ScratchFolder() {
  // An earlier folder is not put back, so the lifetimes of two scratch folders must not overlap.
  engine_testing::SetProgramFolder("");
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // The stream closes on return, so the caller can open the file at once.
  out << bytes;
}

std::string ScratchFolder::Read(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path_ / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool MakePack(const fs::path& file, const std::string& password,
              const std::vector<std::pair<std::string, std::string>>& entries) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  int error = 0;
  // ZIP_TRUNCATE drops what an existing file held, so the pack contains just these entries.
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const auto& [name, bytes] : entries) {
    // libzip reads the bytes only in zip_close, after the loop, so each entry gets a buffer of its
    // own. It comes from malloc because the flag 1 below lets libzip release it with free. An
    // empty entry has no buffer and passes 0.
    void* copy = bytes.empty() ? nullptr : std::malloc(bytes.size());
    if (copy) std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), copy ? 1 : 0);
    zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive takes over the source only when the add succeeds; after a failure it still
      // belongs to the caller.
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    if (!password.empty() &&
        zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.c_str()) != 0) {
      zip_discard(archive);
      return false;
    }
  }
  // The file is written here, so errors in compressing, encrypting or writing show up only in this
  // result.
  return zip_close(archive) == 0;
}

std::string MakeWav(int milliseconds, int rate) {
  std::vector<std::int16_t> samples = Tone(milliseconds, rate);
  std::string wav = "RIFF";
  // The size field counts all that follows it: 4 for WAVE, 24 for the fmt chunk, 8 for the data
  // header, then the samples. 661 samples give 36 + 1322 = 1358.
  Put32(wav, static_cast<std::uint32_t>(36 + samples.size() * 2));
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two bytes, so 44100 at a rate of 22050.
  Put32(wav, static_cast<std::uint32_t>(rate * 2));
  Put16(wav, 2);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) Put16(wav, static_cast<std::uint16_t>(s));
  return wav;
}

std::string MakeOgg(int milliseconds, int rate) {
  std::vector<std::int16_t> samples = Tone(milliseconds, rate);
  vorbis_info info;
  vorbis_info_init(&info);
  // Quality 0.3 with a variable bit rate; a rate or setting the encoder refuses gives an empty
  // string.
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.3f) != 0) return {};
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::string out;
  ogg_page page;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  auto drainPages = [&](bool flush) {
    // pageout hands out a page only once enough data has gathered, while flush forces out whatever
    // is waiting.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  };
  // Vorbis audio has to begin on a fresh page, so the three header packets are flushed before any
  // sound is added.
  drainPages(true);
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    size_t n = std::min<size_t>(1024, samples.size() - done);
    if (n == 0) {
      // Writing zero samples tells the encoder that the input is over, so it can release the
      // blocks it held back and mark the last one.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      // The encoder takes floats from -1 to 1.
      for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[done + i] / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is asked for here; the block goes through the bitrate manager, which hands the
      // packets out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        drainPages(false);
        if (ogg_page_eos(&page)) ended = true;
      }
    }
    if (n == 0) {
      // The last packets need not fill a page, so they are flushed.
      drainPages(true);
      ended = true;
    }
  }
  // Cleared in reverse order of dependence: the block uses the dsp state, which uses info, so info
  // goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::string MakePng(int width, int height, const std::vector<std::uint32_t>& argb) {
  // The process id keeps test programs that run side by side from sharing the file.
  fs::path file = fs::temp_directory_path() / ("zindelo-png-" + std::to_string(getpid()) + ".png");
  if (!engine_testing::WritePng(argb, width, height, file.string())) return {};
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ec;
  fs::remove(file, ec);
  return bytes;
}

std::string MakeJpeg(int width, int height, const std::vector<std::uint32_t>& argb) {
  fs::path file = fs::temp_directory_path() / ("zindelo-jpg-" + std::to_string(getpid()) + ".jpg");
  // The surface borrows the pixels without copying them, so argb must hold width * height values
  // and outlive it. The cast only satisfies SDL's signature; saving reads the pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  int rc = IMG_SaveJPG(surface, file.c_str(), 100);
  SDL_FreeSurface(surface);
  if (rc != 0) return {};
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ec;
  fs::remove(file, ec);
  return bytes;
}

}  // namespace engine_test
