#include <cstring>

#include "win32/gdi_device_context.h"

namespace {

bool IsOne(const FIXED& f) { return f.value == 1 && f.fract == 0; }
bool IsZero(const FIXED& f) { return f.value == 0 && f.fract == 0; }

}  // namespace

// The glyph bitmap of one character in the selected font. GGO_BITMAP rows hold one bit per
// pixel, bit 7 leftmost, padded to 32 bits; GGO_GRAY8_BITMAP rows hold one byte per pixel with
// levels 0 to 64, padded to 4 bytes. Only the identity transformation is offered.
DWORD GetGlyphOutlineW(HDC hdc, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD bufferSize,
                       LPVOID buffer, const MAT2* matrix) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || !metrics || !matrix) return GDI_ERROR;
  if (!IsOne(matrix->eM11) || !IsZero(matrix->eM12) || !IsZero(matrix->eM21) || !IsOne(matrix->eM22)) {
    return GDI_ERROR;
  }
  if (format != GGO_BITMAP && format != GGO_GRAY8_BITMAP) return GDI_ERROR;
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return GDI_ERROR;
  std::shared_ptr<gdi::Font> font = gdi::CurrentFont(*dc);
  if (!font) return GDI_ERROR;
  const bool mono = format == GGO_BITMAP;
  const gdi::RenderedGlyph* glyph = font->Render(static_cast<char32_t>(ch), mono);
  if (!glyph) return GDI_ERROR;

  GLYPHMETRICS gm{};
  gm.gmCellIncX = static_cast<SHORT>(glyph->advance);
  gm.gmCellIncY = 0;
  if (glyph->width == 0 || glyph->height == 0) {
    // A blank glyph: a one-pixel black box and no bitmap.
    gm.gmBlackBoxX = 1;
    gm.gmBlackBoxY = 1;
    gm.gmptGlyphOrigin = POINT{0, 0};
    *metrics = gm;
    return 0;
  }
  gm.gmBlackBoxX = static_cast<UINT>(glyph->width);
  gm.gmBlackBoxY = static_cast<UINT>(glyph->height);
  gm.gmptGlyphOrigin = POINT{glyph->left, glyph->top};
  *metrics = gm;

  const std::size_t pitch = mono ? (static_cast<std::size_t>(glyph->width) + 31) / 32 * 4
                                 : (static_cast<std::size_t>(glyph->width) + 3) / 4 * 4;
  const std::size_t needed = pitch * static_cast<std::size_t>(glyph->height);
  if (!buffer || bufferSize == 0) return static_cast<DWORD>(needed);
  if (bufferSize < needed) return GDI_ERROR;

  auto* out = static_cast<std::uint8_t*>(buffer);
  std::memset(out, 0, needed);
  for (int y = 0; y < glyph->height; ++y) {
    const std::uint8_t* src = glyph->coverage.data() + static_cast<std::size_t>(y) * glyph->width;
    std::uint8_t* row = out + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < glyph->width; ++x) {
      if (mono) {
        if (src[x] >= 128) row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | (0x80 >> (x & 7)));
      } else {
        row[x] = static_cast<std::uint8_t>((src[x] * 64 + 127) / 255);
      }
    }
  }
  return static_cast<DWORD>(needed);
}
