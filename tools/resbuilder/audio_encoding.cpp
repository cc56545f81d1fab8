/*
 * Packs mono float samples into audio files held in memory. EncodeWav writes the header and the
 * 16-bit samples directly; EncodeOggVorbis feeds the samples to libvorbis, passes the resulting
 * packets to an Ogg stream and appends the finished pages to the output.
 */
#include "resbuilder/audio_encoding.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace resbuilder {
namespace {

void Put(Bytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A page only points into memory that the Ogg stream owns and reuses, so its bytes are copied
// before the next page is asked for.
void AppendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes EncodeWav(const std::vector<float>& samples, int rate) {
  Bytes out;
  std::uint32_t data_size = std::uint32_t(samples.size() * 2);
  PutTag(out, "RIFF");
  Put(out, 36 + data_size, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, std::uint32_t(rate), 4);
  // Bytes per second: 44100 samples of two bytes make 88200.
  Put(out, std::uint32_t(rate * 2), 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  PutTag(out, "data");
  Put(out, data_size, 4);
  for (float s : samples) {
    // Clamping before the scaling keeps the value within 16 bits: 1.5 becomes 32767 and -1 becomes
    // -32767.
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

Bytes EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refuses its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "Zindelo resource builder");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5A494E44);  // a fixed serial number keeps the output repeatable

  Bytes out;
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // The flush below closes the page after the three headers, so that the audio starts on a fresh
  // page, as Ogg Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  const std::size_t chunk = 4096;
  std::size_t pos = 0;
  bool end_of_stream = false;
  // Each turn hands in up to 4096 samples: 10000 go as 4096, 4096 and 1808, and the turn after
  // that finds n == 0 and announces the end of the input.
  while (!end_of_stream) {
    std::size_t n = std::min(chunk, samples.size() - pos);
    if (n == 0) {
      // A count of zero tells the encoder that no more input follows, so that it can mark its last
      // packet; that mark is what ogg_page_eos finds below.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, int(n));
      std::copy(samples.begin() + std::ptrdiff_t(pos), samples.begin() + std::ptrdiff_t(pos + n), buffer[0]);
      vorbis_analysis_wrote(&dsp, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) end_of_stream = true;
        }
      }
    }
    if (n == 0 && !end_of_stream) {
      // Everything is written; whatever is left goes out with the last page.
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
      end_of_stream = true;
    }
  }
  // The block is cleared before the state it was made from, and the info last, since the state
  // refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace resbuilder
