/*
 * Draws a scaled ARGB picture into a device context: each destination pixel is moved to target
 * coordinates, tested against the clip, matched to one source pixel and blended in place.
 */
#include "win32/gdi_device_context.h"
#include "win32/gdi_surface.h"

namespace {

// Colours are not premultiplied by alpha, and the 127 rounds each division by 255 to nearest: 255
// at alpha 128 over 0 gives (32640 + 127) / 255 = 128.
std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
  unsigned a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  unsigned inv = 255 - a;
  auto channel = [&](int shift) {
    return ((((src >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * inv + 127) / 255) << shift;
  };
  unsigned outA = a + ((dst >> 24) * inv + 127) / 255;
  return (outA << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

bool GdiDrawArgb(HDC hdc, int x, int y, int width, int height, const std::uint32_t* argb, int srcWidth,
                 int srcHeight) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || !argb || srcWidth <= 0 || srcHeight <= 0 || width <= 0 || height <= 0) return false;
  gdi::Target t = dc->target();
  if (t.empty()) return true;
  for (int dy = 0; dy < height; ++dy) {
    int py = y + dy + t.originY;
    if (py < t.clip.top || py >= t.clip.bottom) continue;
    // Each target pixel takes the source pixel under its centre.
    int sy = static_cast<int>((static_cast<long long>(dy) * 2 + 1) * srcHeight / (2LL * height));
    // Two rows stretched to four give sy 0, 0, 1, 1; dy stays below height, so sy stays below
    // srcHeight.
    const std::uint32_t* src = argb + static_cast<std::ptrdiff_t>(sy) * srcWidth;
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(py) * t.stride;
    for (int dx = 0; dx < width; ++dx) {
      int px = x + dx + t.originX;
      if (px < t.clip.left || px >= t.clip.right) continue;
      int sx = static_cast<int>((static_cast<long long>(dx) * 2 + 1) * srcWidth / (2LL * width));
      row[px] = Over(row[px], src[sx]);
    }
  }
  return true;
}
