/*
 * Measures and paints UTF-16 text with the font that a device context has selected. The public
 * calls check the handle and font first, turn the text into code points, then measure with Width
 * or LayoutText and paint with DrawRun. Advance supplies character widths to both Width and
 * LayoutText, so single runs and laid-out lines are measured alike. Positions stay logical until
 * DrawGlyph and ClipTo add the target's origin; the clip rectangle is already in pixel
 * coordinates.
 */
#include <algorithm>

#include "win32/gdi_device_context.h"
#include "win32/gdi_text_layout.h"

namespace gdi {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// Control characters measure as zero because DrawRun skips them without moving the pen; the two
// must agree.
int Advance(Font& font, char32_t c) { return IsControl(c) ? 0 : font.Advance(c); }

int Width(Font& font, const std::u32string& text) {
  int w = 0;
  for (char32_t c : text) w += Advance(font, c);
  return w;
}

// Weights the two colours by coverage out of 255, and the added 127 rounds to nearest: source 200
// over 100 at coverage 128 gives (25600 + 12700 + 127) / 255 = 150. An opaque destination keeps
// alpha 255. Partial coverage ignores the alpha byte of `color`, while full coverage returns it
// unchanged.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t color, unsigned coverage) {
  if (coverage >= 255) return color;
  unsigned inv = 255 - coverage;
  auto channel = [&](int shift) {
    unsigned d = (dst >> shift) & 0xFF;
    unsigned s = (color >> shift) & 0xFF;
    return ((s * coverage + d * inv + 127) / 255) << shift;
  };
  unsigned da = dst >> 24;
  unsigned a = coverage + (da * inv + 127) / 255;
  return (a << 24) | channel(16) | channel(8) | channel(0);
}

// `top` counts upward from the baseline to the bitmap's first row, hence the subtraction: baseline
// 20, top 12 and origin 5 start at pixel row 13.
void DrawGlyph(const Target& t, int penX, int baseline, const RenderedGlyph& g, std::uint32_t color) {
  int x0 = penX + g.left + t.originX;
  int y0 = baseline - g.top + t.originY;
  for (int gy = 0; gy < g.height; ++gy) {
    int y = y0 + gy;
    if (y < t.clip.top || y >= t.clip.bottom) continue;
    // The row address is formed only after the clip test. Stride counts pixels, not bytes, and the
    // cast widens the product before it is added.
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.stride;
    const std::uint8_t* src = g.coverage.data() + static_cast<std::size_t>(gy) * g.width;
    for (int gx = 0; gx < g.width; ++gx) {
      int x = x0 + gx;
      if (src[gx] == 0 || x < t.clip.left || x >= t.clip.right) continue;
      row[x] = Blend(row[x], color, src[gx]);
    }
  }
}

// Draws one line of text with its top-left corner at (x, y) in the context's colours and
// background mode; `underline` is the index of one character to underline, or -1.
void DrawRun(HDC__& dc, const Target& t, Font& font, int x, int y, const std::u32string& text, int underline) {
  const TEXTMETRICW& tm = font.textMetrics();
  int width = Width(font, text);
  // The background must be filled before the glyphs, or it would cover them.
  if (dc.state.bkMode == OPAQUE) FillTarget(t, RECT{x, y, x + width, y + tm.tmHeight}, ToArgb(dc.state.bkColor));
  std::uint32_t color = ToArgb(dc.state.textColor);
  int baseline = y + tm.tmAscent;
  bool mono = !font.antialiased();
  int pen = x;
  int markFrom = 0, markTo = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsControl(c)) continue;
    const RenderedGlyph* g = font.Render(c, mono);
    if (!g) continue;
    DrawGlyph(t, pen, baseline, *g, color);
    // The index counts characters of `text`, skipped control characters included, so it is
    // compared with i and not with a count of drawn glyphs.
    if (static_cast<int>(i) == underline) {
      markFrom = pen;
      markTo = pen + g->advance;
    }
    pen += g->advance;
  }
  int thick = font.underlineThickness();
  int under = baseline + font.underlinePosition();
  if (font.logFont().lfUnderline) FillTarget(t, RECT{x, under, pen, under + thick}, color);
  if (markTo > markFrom) FillTarget(t, RECT{markFrom, under, markTo, under + thick}, color);
  if (font.logFont().lfStrikeOut) {
    int strike = baseline - tm.tmAscent / 3;
    FillTarget(t, RECT{x, strike, pen, strike + thick}, color);
  }
}

// Works on its own copy and can only shrink the clip. With clip 0 to 100 and origin 10, a logical
// span of 5 to 200 becomes 15 to 100. A rectangle outside the clip leaves an empty or inverted
// one, which DrawGlyph's tests reject.
Target ClipTo(Target t, const RECT& logical) {
  RECT r{logical.left + t.originX, logical.top + t.originY, logical.right + t.originX, logical.bottom + t.originY};
  t.clip.left = std::max(t.clip.left, r.left);
  t.clip.top = std::max(t.clip.top, r.top);
  t.clip.right = std::min(t.clip.right, r.right);
  t.clip.bottom = std::min(t.clip.bottom, r.bottom);
  return t;
}

// A negative count means the text ends at its terminator, so `text` must not be null here.
std::size_t Length(LPCWSTR text, int count) {
  return count < 0 ? std::char_traits<wchar_t>::length(text) : static_cast<std::size_t>(count);
}

}  // namespace

}  // namespace gdi

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || !metrics) return FALSE;
  std::shared_ptr<gdi::Font> font = gdi::CurrentFont(*dc);
  if (!font) return FALSE;
  *metrics = font->textMetrics();
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  std::shared_ptr<gdi::Font> font = gdi::CurrentFont(*dc);
  if (!font) return FALSE;
  std::u32string cps = text ? gdi::CodePoints(text, static_cast<std::size_t>(count)) : std::u32string();
  size->cx = gdi::Width(*font, cps);
  size->cy = font->textMetrics().tmHeight;
  return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || count < 0 || (!text && count > 0)) return FALSE;
  std::shared_ptr<gdi::Font> font = gdi::CurrentFont(*dc);
  if (!font) return FALSE;
  if (count == 0) return TRUE;
  gdi::Target t = dc->target();
  if (t.empty()) return TRUE;
  gdi::DrawRun(*dc, t, *font, x, y, gdi::CodePoints(text, static_cast<std::size_t>(count)), -1);
  return TRUE;
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  HDC__* dc = gdi::FindDC(hdc);
  // Null text passes only with a count of exactly 0; with -1 it is refused.
  if (!dc || !rect || (!text && count != 0)) return 0;
  std::shared_ptr<gdi::Font> font = gdi::CurrentFont(*dc);
  if (!font) return 0;
  std::size_t length = text ? gdi::Length(text, count) : 0;
  if (length == 0) {
    if (format & DT_CALCRECT) {
      rect->right = rect->left;
      rect->bottom = rect->top;
    }
    return 0;
  }
  const int lineHeight = font->textMetrics().tmHeight;
  const int boxWidth = rect->right - rect->left;
  std::vector<gdi::LaidLine> lines = gdi::LayoutText(
      gdi::CodePoints(text, length), format, boxWidth, [&](char32_t c) { return gdi::Advance(*font, c); });
  const int textHeight = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  int top = rect->top;
  // Vertical alignment applies to single-line text only, and DT_VCENTER wins over DT_BOTTOM. A box
  // 40 high with a 16-pixel line starts it 12 below the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM) top = rect->bottom - lineHeight;
  }
  gdi::Target t = dc->target();
  if (!(format & DT_NOCLIP)) t = gdi::ClipTo(t, *rect);
  if (!t.empty()) {
    int y = top;
    for (const auto& line : lines) {
      int x = rect->left;
      // A line wider than the box gets a negative offset and overhangs both sides; the clip trims
      // it unless DT_NOCLIP is set.
      if (format & DT_CENTER) x = rect->left + (boxWidth - line.width) / 2;
      else if (format & DT_RIGHT) x = rect->right - line.width;
      gdi::DrawRun(*dc, t, *font, x, y, line.text, line.underline);
      y += lineHeight;
    }
  }
  // For aligned text the result runs from the rectangle's top to the text's bottom, so the centred
  // example above returns 12 + 16 = 28.
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + textHeight;
  return textHeight;
}
