// The device context behind an HDC: its drawing surface and its state (selected objects,
// colours, modes), with the saved states of SaveDC. Internal to the GDI sources.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win32/gdi_font.h"
#include "win32/gdi_objects.h"

namespace gdi {

struct DcState {
  std::shared_ptr<Font> font;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Bitmap> bitmap;  // memory contexts only
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int mapMode = MM_TEXT;
};

// Where drawing lands: pixels in surface coordinates, the offset of logical (0, 0) in them and
// the clip rectangle in surface coordinates.
struct Target {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row
  int originX = 0;
  int originY = 0;
  RECT clip{0, 0, 0, 0};
  bool empty() const { return !pixels || clip.left >= clip.right || clip.top >= clip.bottom; }
};

enum class DcType { Memory, Window, Pixels };

}  // namespace gdi

struct HDC__ {
  gdi::DcType type = gdi::DcType::Memory;
  HWND hwnd = nullptr;
  gdi::DcState state;
  std::vector<gdi::DcState> saved;
  // Window contexts without a surface of their own draw into this buffer.
  std::vector<std::uint32_t> ownPixels;
  int ownWidth = 0;
  int ownHeight = 0;
  // Contexts over pixels that someone else owns.
  std::uint32_t* extPixels = nullptr;
  int extWidth = 0;
  int extHeight = 0;
  int extStride = 0;
  POINT extOrigin{0, 0};
  RECT extClip{0, 0, 0, 0};
  bool drawn = false;  // something was drawn since the context was made

  // The surface to draw on; marks the context as drawn on.
  gdi::Target target();
  gdi::Target pixels() const;
};

namespace gdi {

// The context when `hdc` is a live one, else null.
HDC__* FindDC(HDC hdc);
// The selected font, or the stock system font when none can be had.
std::shared_ptr<Font> CurrentFont(HDC__& dc);

// Fills a rectangle in logical coordinates, clipped; `argb` is written as is.
void FillTarget(const Target& target, const RECT& rect, std::uint32_t argb);
std::uint32_t ToArgb(COLORREF color);

}  // namespace gdi
