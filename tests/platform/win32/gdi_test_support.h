// Helpers of the GDI tests: a memory context with a bitmap, fonts, and reading pixels back.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/gdi_surface.h"
#include "win32/wingdi.h"

namespace gdi_test {

constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

inline HFONT MakeFont(const wchar_t* face, int pixels, LONG weight = FW_NORMAL, BYTE quality = DEFAULT_QUALITY,
                      BYTE charSet = DEFAULT_CHARSET) {
  return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, charSet, 0, 0, quality, 0, face);
}

// A memory context drawing into a bitmap of its own, filled white.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    old_ = SelectObject(dc_, bitmap_);
    Clear(RGB(255, 255, 255));
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  void Clear(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    GdiReadPixels(dc_, px, w, h);
    return px;
  }
  std::uint32_t At(int x, int y) const { return Pixels()[static_cast<std::size_t>(y) * width_ + x]; }
  // Bounding box of the pixels that differ from `background` (ARGB); empty when none.
  RECT Ink(std::uint32_t background = 0xFFFFFFFF) const {
    std::vector<std::uint32_t> px = Pixels();
    RECT r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (px[static_cast<std::size_t>(y) * width_ + x] == background) continue;
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
    }
    if (r.right == 0) r = RECT{0, 0, 0, 0};
    return r;
  }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace gdi_test
