/*
 * Gives the resource tests their paths, raw bytes and decoded pixels. The folders are fixed when
 * the tests are compiled, through the ZINDELO macros. A picture goes from ReadRaw into DecodePng,
 * where cairo pulls the bytes through a callback, and PixelAt then reads single colours from the
 * surface.
 */
#include "built_files_fixture.h"

#include <cstring>
#include <filesystem>

namespace resbuilder_test {

std::string RawPath(const std::string& name) { return std::string(ZINDELO_RESOURCE_DIR) + "/raw/" + name; }
std::string StagePath(const std::string& relative) { return std::string(ZINDELO_STAGE_DIR) + "/" + relative; }
std::string ProgramResPath(const std::string& name) { return std::string(ZINDELO_PROGRAM_RES_DIR) + "/" + name; }
Bytes ReadRaw(const std::string& name) { return resbuilder::ReadWholeFile(RawPath(name)); }

std::vector<std::string> RawNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZINDELO_RESOURCE_DIR) + "/raw")) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

namespace {
struct Reader {
  const Bytes* bytes;
  std::size_t pos = 0;
};
cairo_status_t ReadFromBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  // cairo wants exactly the asked length or an error, so a cut-off picture fails here instead of
  // being read past its end.
  if (r->pos + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

Surface DecodePng(const Bytes& bytes) {
  Reader reader{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadFromBytes, &reader);
  // cairo reports failure with an error surface, not a null pointer, and that surface still has to
  // be destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return Surface(s);
}

Pixel PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // The stride counts bytes and may include padding, so the row is found in bytes before the
  // pointer is turned into 32-bit pixels.
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  int a = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? 255 : int(p >> 24);
  // cairo stores colours multiplied by alpha. This divides it out and rounds: alpha 128 and stored
  // 64 give (64 * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by
  // zero.
  auto un = [a](std::uint32_t c) { return a == 0 ? 0 : int((c * 255 + std::uint32_t(a) / 2) / std::uint32_t(a)); };
  return {a, un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF)};
}

}  // namespace resbuilder_test
