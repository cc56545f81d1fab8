/*
 * Turns cairo surfaces into PNG or JPEG bytes in memory. The full-colour PNG is left to cairo's
 * own writer, while the other two encoders first undo the premultiplied alpha through
 * StraightPixels. The palette PNG then gets its colours from a median cut, maps each pixel to the
 * nearest one and goes out through libpng; the JPEG keeps only the RGB rows and goes through
 * libjpeg. A failed encoding reaches the caller as a runtime_error.
 */
#include "resbuilder/image_codec.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace resbuilder {
namespace {

cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

struct Rgba {
  std::uint8_t r, g, b, a;
};

// The picture as straight (not premultiplied) RGBA pixels.
std::vector<Rgba> StraightPixels(cairo_surface_t* surface, int& width, int& height) {
  // Finishes pending drawing, which must be done before the pixel memory is read directly.
  cairo_surface_flush(surface);
  width = cairo_image_surface_get_width(surface);
  height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<Rgba> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Rows are stride bytes apart, which may exceed width * 4. Each pixel is a native-endian word
    // with alpha on top, so the shifts below hold for either byte order.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = row[x];
      std::uint8_t a = p >> 24;
      // Divides the alpha back out with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
      // 128 = 128. Alpha 0 would divide by zero and gives 0 instead; the cap covers a channel
      // larger than its alpha.
      auto un = [a](std::uint32_t c) -> std::uint8_t {
        return a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
      };
      out[static_cast<std::size_t>(y) * width + x] = {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a};
    }
  }
  return out;
}

void PngWriteToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}

// Median cut over the colours of the picture, alpha included.
std::vector<Rgba> MedianCutPalette(const std::vector<Rgba>& pixels, std::size_t colours) {
  std::map<std::uint32_t, std::size_t> histogram;
  for (const auto& p : pixels) {
    std::uint32_t key = p.a == 0 ? 0 : (std::uint32_t(p.r) << 24 | std::uint32_t(p.g) << 16 | std::uint32_t(p.b) << 8 | p.a);
    ++histogram[key];
  }
  struct Entry {
    std::array<int, 4> c;
    std::size_t n;
  };
  std::vector<Entry> all;
  for (auto [key, n] : histogram) {
    all.push_back({{int(key >> 24), int((key >> 16) & 0xFF), int((key >> 8) & 0xFF), int(key & 0xFF)}, n});
  }
  std::vector<std::vector<Entry>> boxes{all};
  while (boxes.size() < colours) {
    // Split the box with the widest channel range.
    int best = -1, bestRange = 0, bestChannel = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].size() < 2) continue;
      for (int ch = 0; ch < 4; ++ch) {
        auto [lo, hi] = std::minmax_element(boxes[b].begin(), boxes[b].end(),
                                            [ch](const Entry& x, const Entry& y) { return x.c[ch] < y.c[ch]; });
        int range = hi->c[ch] - lo->c[ch];
        if (range > bestRange) { bestRange = range; best = int(b); bestChannel = ch; }
      }
    }
    // The histogram's colours are distinct, so a box of two or more has a range above 0 in some
    // channel; the loop ends early only when no box holds more than one colour.
    if (best < 0) break;
    auto& box = boxes[best];
    std::sort(box.begin(), box.end(), [bestChannel](const Entry& x, const Entry& y) { return x.c[bestChannel] < y.c[bestChannel]; });
    std::size_t total = 0, half = 0, cut = 1;
    for (const auto& e : box) total += e.n;
    // Cuts where half the pixels, not half the colours, are passed, and stops before the last
    // entry so that both parts keep at least one. Counts 10, 1, 1 are cut after the first; 1, 1,
    // 10 after the second.
    for (std::size_t i = 0; i + 1 < box.size(); ++i) {
      half += box[i].n;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    std::vector<Entry> upper(box.begin() + cut, box.end());
    box.resize(cut);
    // May move the boxes in memory, so `box` must not be used after this.
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgba> palette;
  for (const auto& box : boxes) {
    // Each box becomes the mean of its colours weighted by pixel count: 10 three times and 20 once
    // give 12.5, stored as 13. An empty picture leaves one empty box, which is skipped below.
    double sum[4] = {0, 0, 0, 0};
    std::size_t n = 0;
    for (const auto& e : box) {
      for (int ch = 0; ch < 4; ++ch) sum[ch] += double(e.c[ch]) * e.n;
      n += e.n;
    }
    if (n == 0) continue;
    palette.push_back({std::uint8_t(sum[0] / n + 0.5), std::uint8_t(sum[1] / n + 0.5), std::uint8_t(sum[2] / n + 0.5),
                       std::uint8_t(sum[3] / n + 0.5)});
  }
  return palette;
}

}  // namespace

Bytes EncodePng(cairo_surface_t* surface) {
  Bytes out;
  if (cairo_surface_write_to_png_stream(surface, AppendToBytes, &out) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode a PNG picture");
  }
  return out;
}

Bytes EncodePalettePng(cairo_surface_t* surface) {
  int width = 0, height = 0;
  std::vector<Rgba> pixels = StraightPixels(surface, width, height);
  std::vector<Rgba> palette = MedianCutPalette(pixels, 256);
  std::vector<std::uint8_t> indices(pixels.size());
  // The palette is searched once per distinct colour; repeated pixels take the stored index.
  std::map<std::uint32_t, std::uint8_t> cache;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgba& p = pixels[i];
    std::uint32_t key = std::uint32_t(p.r) << 24 | std::uint32_t(p.g) << 16 | std::uint32_t(p.b) << 8 | p.a;
    auto it = cache.find(key);
    if (it == cache.end()) {
      int best = 0;
      long bestDistance = -1;
      for (std::size_t k = 0; k < palette.size(); ++k) {
        long dr = p.r - palette[k].r, dg = p.g - palette[k].g, db = p.b - palette[k].b, da = p.a - palette[k].a;
        // Alpha counts double: a difference of 10 costs 200 there and 100 in red. On a tie the
        // earlier entry wins.
        long d = dr * dr + dg * dg + db * db + 2 * da * da;
        if (bestDistance < 0 || d < bestDistance) { bestDistance = d; best = int(k); }
      }
      // The index fits a byte, as the palette has at most 256 entries.
      it = cache.emplace(key, std::uint8_t(best)).first;
    }
    indices[i] = it->second;
  }
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) throw std::runtime_error("cannot start a PNG encoder");
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a palette PNG picture");
  }
  png_set_write_fn(png, &out, PngWriteToBytes, PngFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  for (const auto& c : palette) {
    colours.push_back({c.r, c.g, c.b});
    alphas.push_back(c.a);
  }
  png_set_PLTE(png, info, colours.data(), int(colours.size()));
  // One alpha per palette entry, in the same order. Both tables must be set before png_write_info,
  // which writes them out.
  png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, indices.data() + static_cast<std::size_t>(y) * width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

namespace {

struct JpegError {
  // Must stay first: error_exit receives a pointer to this member and casts it to the whole
  // JpegError.
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// Compresses straight RGB rows; false when libjpeg reports an error. Kept free of C++ objects
// with destructors, since an error returns here through longjmp.
bool CompressRgb(const unsigned char* rgb, int width, int height, int quality, unsigned char** buffer,
                 unsigned long* size) {
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  // Replaces libjpeg's default handler, which ends the process.
  err.mgr.error_exit = [](j_common_ptr c) { longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // With a null buffer and size 0, as EncodeJpeg passes them, libjpeg allocates the output itself
  // and the caller frees it.
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Needs in_color_space to be set and resets the quality, so it stands between the two.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(rgb) + std::size_t(cinfo.next_scanline) * std::size_t(width) * 3;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

// Alpha is dropped, not blended: half-transparent white comes out as full white and a fully
// transparent pixel as black, so this suits opaque pictures.
Bytes EncodeJpeg(cairo_surface_t* surface, int quality) {
  int width = 0, height = 0;
  std::vector<Rgba> pixels = StraightPixels(surface, width, height);
  std::vector<unsigned char> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    rgb[i * 3] = pixels[i].r;
    rgb[i * 3 + 1] = pixels[i].g;
    rgb[i * 3 + 2] = pixels[i].b;
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = CompressRgb(rgb.data(), width, height, quality, &buffer, &size);
  Bytes out;
  if (ok) out.assign(buffer, buffer + size);
  // Comes before the throw, so that a failure releases the buffer too; free accepts null.
  free(buffer);
  if (!ok) throw std::runtime_error("cannot encode a JPEG picture");
  return out;
}

}  // namespace resbuilder
