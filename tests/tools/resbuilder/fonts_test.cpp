// The two bitmap fonts, read the way the game's .fnt reader reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "built_files_fixture.h"

using namespace resbuilder_test;

namespace {

struct GlyphRecord {
  int code, x, y, width, height, offset_x, offset_y, advance, page, reserved;
};

struct Font {
  bool has_header = false;
  int line_height = 0;
  std::vector<std::string> pages;
  std::vector<GlyphRecord> glyphs;
  bool exact = false;  // the data end right after the last record
};

// A reader of the format: optional header (tag 110 and four int32), line height, pages, glyphs.
Font ReadFont(const Bytes& b) {
  Font f;
  std::size_t pos = 0;
  auto int32 = [&]() {
    if (pos + 4 > b.size()) throw std::runtime_error("short file");
    std::int32_t v;
    std::memcpy(&v, b.data() + pos, 4);
    pos += 4;
    return v;
  };
  if (b.size() >= 2 && b[0] == 110 && b[1] == 0) {
    f.has_header = true;
    pos = 18;
  }
  f.line_height = int32();
  int pages = int32();
  for (int i = 0; i < pages; ++i) {
    int length = int32();
    if (length < 0 || pos + std::size_t(length) > b.size()) throw std::runtime_error("bad page name");
    f.pages.emplace_back(b.begin() + std::ptrdiff_t(pos), b.begin() + std::ptrdiff_t(pos + std::size_t(length)));
    pos += std::size_t(length);
  }
  int count = int32();
  for (int i = 0; i < count; ++i) {
    GlyphRecord g;
    int* fields = &g.code;
    for (int k = 0; k < 10; ++k) fields[k] = int32();
    f.glyphs.push_back(g);
  }
  f.exact = pos == b.size();
  return f;
}

struct FontCase {
  const char* name;
  int min_height, max_height;
  int outline;  // width of the dark rim round the white ink, 0 for none
};

}  // namespace

class FontFile : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFile, HeaderPagesAndGlyphRecordsFitTogether) {
  const FontCase& c = GetParam();
  Font font = ReadFont(ReadRaw(c.name));
  EXPECT_TRUE(font.has_header);
  EXPECT_TRUE(font.exact) << "nothing follows the last glyph record";
  EXPECT_GE(font.line_height, c.min_height);
  EXPECT_LE(font.line_height, c.max_height);
  ASSERT_EQ(font.pages.size(), 1u);
  Surface page = DecodePng(ReadRaw(font.pages[0]));
  ASSERT_TRUE(page) << "the page picture " << font.pages[0] << " is among the game's files";
  const int pw = cairo_image_surface_get_width(page.get()), ph = cairo_image_surface_get_height(page.get());

  // Record 0 is what a character without a record draws: the space.
  ASSERT_FALSE(font.glyphs.empty());
  EXPECT_EQ(font.glyphs[0].code, ' ');
  std::set<int> codes;
  for (const auto& g : font.glyphs) {
    codes.insert(g.code);
    EXPECT_EQ(g.page, 0);
    // A width or height of 0 would make the game's sprite take the whole page.
    EXPECT_GT(g.width, 0) << "code " << g.code;
    EXPECT_GT(g.height, 0) << "code " << g.code;
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y, 0);
    EXPECT_LE(g.x + g.width, pw) << "code " << g.code;
    EXPECT_LE(g.y + g.height, ph) << "code " << g.code;
    EXPECT_GT(g.advance, 0) << "code " << g.code;
    EXPECT_LE(g.offset_y + g.height, font.line_height + 2 + c.outline) << "code " << g.code << " hangs below the line";
  }
  for (int code = 32; code <= 126; ++code) EXPECT_TRUE(codes.count(code)) << "no glyph for " << code;
  EXPECT_EQ(codes.size(), font.glyphs.size()) << "a code has two records";

  // Visible glyphs are white ink on the page (the game's colour multiplies it), with a dark rim
  // where the font has one; the space's texel is clear.
  for (const auto& g : font.glyphs) {
    int white = 0, dark = 0, other = 0;
    for (int y = g.y; y < g.y + g.height; ++y) {
      for (int x = g.x; x < g.x + g.width; ++x) {
        Pixel p = PixelAt(page.get(), x, y);
        if (p.a < 128) continue;
        if (p.r == 255 && p.g == 255 && p.b == 255) ++white;
        else if (std::max({p.r, p.g, p.b}) < 80) ++dark;
        else ++other;
      }
    }
    if (g.code == ' ') {
      EXPECT_EQ(white + dark + other, 0);
      continue;
    }
    EXPECT_GT(white, 0) << "code " << g.code << " has no white ink";
    if (c.outline > 0) EXPECT_GT(dark, 0) << "code " << g.code << " has no rim";
    else EXPECT_EQ(dark + other, 0) << "code " << g.code << " is not plain white";
  }
}

INSTANTIATE_TEST_SUITE_P(BothFonts, FontFile,
                         ::testing::Values(FontCase{"english.fnt", 28, 34, 2}, FontCase{"yahei_english.fnt", 14, 18, 0}));
