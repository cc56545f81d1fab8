// Glyph bitmaps as the glyph font reads them: sizes, row padding, bit order, levels and the
// black box against the cell and the ascent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi_test_support.h"

namespace {

using gdi_test::kIdentity;

struct GlyphCase {
  wchar_t ch;
  int size;
  UINT format;
  LONG weight;
};

std::string Name(const testing::TestParamInfo<GlyphCase>& info) {
  const GlyphCase& c = info.param;
  return "U" + std::to_string(static_cast<unsigned>(c.ch)) + "_" + std::to_string(c.size) + "px_" +
         (c.format == GGO_BITMAP ? "mono" : "gray") + (c.weight >= FW_BOLD ? "_bold" : "");
}

class GlyphBitmap : public testing::TestWithParam<GlyphCase> {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    font_ = gdi_test::MakeFont(L"SimSun", GetParam().size, GetParam().weight);
    ASSERT_NE(font_, nullptr);
    SelectObject(dc_, font_);
    ASSERT_TRUE(GetTextMetricsW(dc_, &tm_));
  }
  void TearDown() override {
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  TEXTMETRICW tm_{};
};

TEST_P(GlyphBitmap, SizePaddingLevelsAndBox) {
  const GlyphCase& c = GetParam();
  GLYPHMETRICS gm{};
  DWORD needed = GetGlyphOutlineW(dc_, c.ch, c.format, &gm, 0, nullptr, &kIdentity);
  ASSERT_NE(needed, GDI_ERROR);
  const bool mono = c.format == GGO_BITMAP;
  const UINT pitch = mono ? (gm.gmBlackBoxX + 31) / 32 * 4 : (gm.gmBlackBoxX + 3) / 4 * 4;
  EXPECT_EQ(needed, pitch * gm.gmBlackBoxY);

  // The black box lies inside the character cell: right of the pen, within the advance, below
  // the ascent and above the descent, so the glyph font's offset (origin y - ascent) is never
  // positive.
  EXPECT_GE(gm.gmptGlyphOrigin.x, 0);
  EXPECT_LE(gm.gmptGlyphOrigin.x + static_cast<LONG>(gm.gmBlackBoxX), gm.gmCellIncX);
  EXPECT_LE(gm.gmptGlyphOrigin.y, tm_.tmAscent);
  EXPECT_LE(static_cast<LONG>(gm.gmBlackBoxY) - gm.gmptGlyphOrigin.y, tm_.tmDescent);
  EXPECT_EQ(gm.gmCellIncY, 0);
  if (c.ch >= 0x2000) {
    EXPECT_GE(gm.gmCellIncX, c.size);  // a full-width cell
    EXPECT_GT(gm.gmBlackBoxX, static_cast<UINT>(c.size) * 3 / 4);
  }

  // A buffer of exactly that size is filled and the same count comes back; the guard bytes
  // after it stay untouched.
  std::vector<BYTE> buffer(needed + 8, 0xCD);
  GLYPHMETRICS again{};
  ASSERT_EQ(GetGlyphOutlineW(dc_, c.ch, c.format, &again, needed, buffer.data(), &kIdentity), needed);
  EXPECT_EQ(again.gmBlackBoxX, gm.gmBlackBoxX);
  EXPECT_EQ(again.gmBlackBoxY, gm.gmBlackBoxY);
  for (std::size_t i = needed; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xCD);

  int inked = 0;
  int strongest = 0;
  for (UINT y = 0; y < gm.gmBlackBoxY; ++y) {
    const BYTE* row = buffer.data() + y * pitch;
    for (UINT x = 0; x < pitch * (mono ? 8 : 1); ++x) {
      int value = mono ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
      if (x >= gm.gmBlackBoxX) {
        ASSERT_EQ(value, 0) << "padding at row " << y << " column " << x;
        continue;
      }
      ASSERT_LE(value, mono ? 1 : 64);
      inked += value > 0;
      strongest = std::max(strongest, value);
    }
  }
  // Strokes of the light Song face are thinner than a pixel at the smaller sizes, so a gray
  // glyph need not reach full coverage; it is still clearly inked.
  EXPECT_GT(inked, static_cast<int>(gm.gmBlackBoxY));
  EXPECT_GE(strongest, mono ? 1 : 40);

  // Too small a buffer is an error, not a partial bitmap.
  std::vector<BYTE> small(needed - 1);
  EXPECT_EQ(GetGlyphOutlineW(dc_, c.ch, c.format, &again, needed - 1, small.data(), &kIdentity), GDI_ERROR);
}

std::vector<GlyphCase> Cases() {
  std::vector<GlyphCase> cases;
  for (wchar_t ch : {L'\x5B66' /* 学 */, L'A', L'g', L'W'}) {
    for (int size : {18, 22, 26}) {
      for (UINT format : {GGO_BITMAP, GGO_GRAY8_BITMAP}) {
        for (LONG weight : {FW_NORMAL, FW_BOLD}) cases.push_back({ch, size, format, weight});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SimSun, GlyphBitmap, testing::ValuesIn(Cases()), Name);

// Pixels of one glyph as 0/1 (mono) or 0..64 (gray), row by row.
std::vector<std::vector<int>> Decode(HDC dc, wchar_t ch, UINT format, GLYPHMETRICS& gm) {
  DWORD needed = GetGlyphOutlineW(dc, ch, format, &gm, 0, nullptr, &kIdentity);
  std::vector<BYTE> buffer(needed);
  GetGlyphOutlineW(dc, ch, format, &gm, needed, buffer.data(), &kIdentity);
  const bool mono = format == GGO_BITMAP;
  const UINT pitch = mono ? (gm.gmBlackBoxX + 31) / 32 * 4 : (gm.gmBlackBoxX + 3) / 4 * 4;
  std::vector<std::vector<int>> rows(gm.gmBlackBoxY, std::vector<int>(gm.gmBlackBoxX));
  for (UINT y = 0; y < gm.gmBlackBoxY; ++y) {
    for (UINT x = 0; x < gm.gmBlackBoxX; ++x) {
      const BYTE* row = buffer.data() + y * pitch;
      rows[y][x] = mono ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
    }
  }
  return rows;
}

TEST(GlyphOutline, LeftmostPixelIsBitSevenAndBothFormatsAgree) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = gdi_test::MakeFont(L"DejaVu Sans", 26);
  SelectObject(dc, font);
  // 'L': a stem on the left over its whole height, a foot on the right only at the bottom.
  for (UINT format : {GGO_BITMAP, GGO_GRAY8_BITMAP}) {
    GLYPHMETRICS gm{};
    auto rows = Decode(dc, L'L', format, gm);
    ASSERT_GE(gm.gmBlackBoxX, 8u);
    int stem = 0, rightTop = 0;
    for (UINT y = 0; y < gm.gmBlackBoxY; ++y) {
      stem += rows[y][0] > 0;
      if (y < gm.gmBlackBoxY / 2) rightTop += rows[y][gm.gmBlackBoxX - 1] > 0;
    }
    EXPECT_EQ(stem, static_cast<int>(gm.gmBlackBoxY)) << "format " << format;
    EXPECT_EQ(rightTop, 0) << "format " << format;
    int foot = 0;
    for (UINT x = 0; x < gm.gmBlackBoxX; ++x) foot += rows[gm.gmBlackBoxY - 1][x] > 0;
    EXPECT_EQ(foot, static_cast<int>(gm.gmBlackBoxX)) << "format " << format;
  }
  DeleteDC(dc);
  DeleteObject(font);
}

TEST(GlyphOutline, BlankGlyphHasNoBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = gdi_test::MakeFont(L"SimSun", 18);
  SelectObject(dc, font);
  GLYPHMETRICS gm{};
  EXPECT_EQ(GetGlyphOutlineW(dc, L' ', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &kIdentity), 0u);
  EXPECT_EQ(gm.gmBlackBoxX, 1u);
  EXPECT_EQ(gm.gmBlackBoxY, 1u);
  EXPECT_GT(gm.gmCellIncX, 0);
  DeleteDC(dc);
  DeleteObject(font);
}

TEST(GlyphOutline, BadCallsReturnGdiError) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = gdi_test::MakeFont(L"SimSun", 18);
  SelectObject(dc, font);
  GLYPHMETRICS gm{};
  const MAT2 scaled{{0, 2}, {0, 0}, {0, 0}, {0, 2}};
  EXPECT_EQ(GetGlyphOutlineW(dc, L'A', GGO_BITMAP, nullptr, 0, nullptr, &kIdentity), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(dc, L'A', GGO_BITMAP, &gm, 0, nullptr, nullptr), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(dc, L'A', GGO_BITMAP, &gm, 0, nullptr, &scaled), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(dc, L'A', 2 /* outline curves */, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(dc, 0xD800, GGO_BITMAP, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(nullptr, L'A', GGO_BITMAP, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  EXPECT_EQ(GetGlyphOutlineW(gone, L'A', GGO_BITMAP, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  DeleteDC(dc);
  DeleteObject(font);
}

}  // namespace
