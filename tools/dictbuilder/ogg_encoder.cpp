/*
 * Turns mono samples into a complete Ogg Vorbis file in memory. Samples enter the analyser in
 * small portions; the blocks it gives back become packets, the packets fill pages, and each
 * finished page is appended to the result. The three header packets have to enter the stream
 * before any audio.
 */
#include "ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

// Speech at the synthesiser's rate stays clear at the lowest quality; the store stays small.
constexpr float kQuality = 0.0f;
// Samples handed over per turn; the last portion may be smaller, so 2500 samples go in as 1024,
// 1024 and 452.
constexpr int kBlock = 1024;

// Copies at once, since the page only points into the stream's own buffers, which later calls
// reuse.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeOggVorbis(const std::vector<short>& samples, int sampleRate) {
  std::vector<unsigned char> out;
  if (samples.empty() || sampleRate <= 0) return out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, sampleRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial number only tells streams of one file apart; each recording is a file of its own.
  ogg_stream_init(&stream, 1);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing forces the headers out even though their page is not full, so that audio starts on a
  // fresh page, as the format demands.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  std::size_t next = 0;
  bool ended = false, endWritten = false;
  while (!ended) {
    if (endWritten) break;  // everything has been handed out
    if (next < samples.size()) {
      std::size_t count = std::min<std::size_t>(kBlock, samples.size() - next);
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      // Scales to the encoder's float range: -32768 becomes -1.0 and 16384 becomes 0.5.
      for (std::size_t i = 0; i < count; ++i) buffer[0][i] = samples[next + i] / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      next += count;
    } else {
      // A count of 0 tells the analyser that no more will come. Without it the last samples would
      // stay inside and no packet would carry the end mark.
      vorbis_analysis_wrote(&dsp, 0);  // the end of the samples
      endWritten = true;
    }
    // A turn may yield no block at all, as the analyser first gathers enough samples, or several,
    // so it is drained each time.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }

  while (!ended && ogg_stream_flush(&stream, &page) != 0) Append(out, page);
  // Torn down in the reverse order of the setup, because the block refers to the analyser state
  // and that state to info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
