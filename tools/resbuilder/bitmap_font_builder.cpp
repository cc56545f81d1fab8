/*
 * Turns an installed font into a bitmap font: a page with the glyph pictures and a binary table
 * that says where each one lies. FindFontFile locates the font, and BuildBitmapFont picks the
 * pixel size, renders codes 32 to 126 with FreeType, lets AddOutline widen them if asked, packs
 * them, paints the page and writes the table. The packing must follow the outlining, which changes
 * the sizes, and the table must follow the painting, which gives empty glyphs their rectangle.
 */
#include "resbuilder/bitmap_font_builder.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace resbuilder {
namespace {

// Lowest byte first. The cast to unsigned makes negative offsets come out in two's complement: -2
// is written as FE FF FF FF.
void PutInt(Bytes& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// FreeType's library and face, released on every way out.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeFace() {
    // The face goes first: FT_Done_FreeType also frees the faces of its library, after which this
    // pointer would dangle.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// x and y are the place on the page; the offsets lead from the pen position and the top of the
// line to the picture. rim stays empty when no outline is asked for.
struct Glyph {
  int code;
  int x = 0, y = 0, w = 0, h = 0;
  int offset_x = 0, offset_y = 0, advance = 0;
  std::vector<std::uint8_t> coverage;  // w x h: the glyph's ink
  std::vector<std::uint8_t> rim;       // w x h: the ink grown by the outline width
};

// Grows the glyph by `r` pixels on every side and makes its rim: the ink spread over a disc.
void AddOutline(Glyph& g, int r) {
  const int w = g.w + 2 * r, h = g.h + 2 * r;
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(w) * h, 0), rim(ink.size(), 0);
  for (int y = 0; y < g.h; ++y) {
    for (int x = 0; x < g.w; ++x) ink[std::size_t(y + r) * w + (x + r)] = g.coverage[std::size_t(y) * g.w + x];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Taking the maximum instead of a sum keeps the value within a byte. The pixel itself counts
      // in full, so the rim is nowhere weaker than the ink.
      int best = 0;
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          // A disc with a soft edge.
          double d = std::sqrt(double(dx * dx + dy * dy)) - r;
          // For r = 2 a neighbour at distance 1 counts in full, one at 2 by half, one at 2.24 by
          // about 0.26 and the corner at 2.83 not at all.
          double fall = d <= -0.5 ? 1.0 : d >= 0.5 ? 0.0 : 0.5 - d;
          best = std::max(best, int(ink[std::size_t(sy) * w + sx] * fall));
        }
      }
      rim[std::size_t(y) * w + x] = static_cast<std::uint8_t>(best);
    }
  }
  g.coverage = std::move(ink);
  g.rim = std::move(rim);
  g.w = w;
  g.h = h;
  // The picture also grew to the left and upwards, so it moves back by r to keep the ink in place.
  g.offset_x -= r;
  g.offset_y -= r;
  g.advance += r;
}

}  // namespace

std::string FindFontFile(const std::string& family, bool bold) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) throw std::runtime_error("fontconfig cannot start");
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* found_family = nullptr;
    // fontconfig answers with the nearest font it has when the family is missing, so the name must
    // be equal, case included, before the file is accepted.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &found_family) == FcResultMatch &&
        family == reinterpret_cast<const char*>(found_family)) {
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  if (path.empty()) throw std::runtime_error("the font \"" + family + "\" is not installed");
  return path;
}

BuiltFont BuildBitmapFont(const FontRequest& request) {
  FreeTypeFace ft;
  if (FT_Init_FreeType(&ft.library)) throw std::runtime_error("FreeType cannot start");
  std::string file = FindFontFile(request.family, request.bold);
  if (FT_New_Face(ft.library, file.c_str(), 0, &ft.face)) throw std::runtime_error("cannot open the font file " + file);
  FT_Face face = ft.face;
  // The largest pixel size whose line height stays within the wanted one.
  int ascender = 0, line_height = 0;
  for (int px = 6; px <= 96; ++px) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    // FreeType gives these metrics in 1/64 pixel; adding 63 rounds up, so 973 / 64 = 15.2 gives
    // 16. The descender is negative below the baseline, hence the sign.
    int asc = int((face->size->metrics.ascender + 63) >> 6);
    int desc = int((-face->size->metrics.descender + 63) >> 6);
    if (asc + desc > request.line_height) {
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px - 1));
      break;
    }
  }
  // Read again because the loop may have gone back one size; line_height can end up below the
  // wanted value.
  ascender = int((face->size->metrics.ascender + 63) >> 6);
  line_height = ascender + int((-face->size->metrics.descender + 63) >> 6);

  std::vector<Glyph> glyphs;
  for (int code = 32; code <= 126; ++code) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
      throw std::runtime_error(request.family + " has no glyph for code " + std::to_string(code));
    }
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied out of it.
    FT_GlyphSlot slot = face->glyph;
    Glyph g;
    g.code = code;
    g.w = int(slot->bitmap.width);
    g.h = int(slot->bitmap.rows);
    g.offset_x = slot->bitmap_left;
    // Turns the height above the baseline into the distance from the top of the line: ascender 16
    // and bitmap_top 12 give 4.
    g.offset_y = ascender - slot->bitmap_top;
    g.advance = int((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
    for (int y = 0; y < g.h; ++y) {
      for (int x = 0; x < g.w; ++x) {
        g.coverage[static_cast<std::size_t>(y) * g.w + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
      }
    }
    if (request.outline > 0 && g.w > 0 && g.h > 0) AddOutline(g, request.outline);
    glyphs.push_back(std::move(g));
  }

  // Shelf packing with a two-pixel gap; the bottom-right texel stays clear and is the
  // rectangle of glyphs without a picture (the space), which must not be empty.
  int page_w = 128, page_h = 128;
  // Each try places the glyphs anew; on failure the page doubles, width first: 128 x 128, 256 x
  // 128, 256 x 256. A glyph 10 wide at x = 1 sends the next one to 13, so columns 11 and 12 stay
  // clear.
  for (;;) {
    int x = 1, y = 1, shelf = 0;
    bool fits = true;
    for (auto& g : glyphs) {
      if (g.w == 0 || g.h == 0) continue;
      if (x + g.w + 2 > page_w) { x = 1; y += shelf + 2; shelf = 0; }
      if (y + g.h + 3 > page_h || g.w + 3 > page_w) { fits = false; break; }
      g.x = x;
      g.y = y;
      x += g.w + 2;
      shelf = std::max(shelf, g.h);
    }
    if (fits) break;
    if (page_w <= page_h) page_w *= 2; else page_h *= 2;
  }
  auto page = std::make_unique<Canvas>(page_w, page_h);
  cairo_surface_t* surface = page->surface();
  // cairo requires this flush before its pixels are touched directly, and the mark_dirty call
  // after the loop before it draws on them again.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (auto& g : glyphs) {
    if (g.w == 0 || g.h == 0) {
      g.x = page_w - 1;
      g.y = page_h - 1;
      g.w = 1;
      g.h = 1;
      continue;
    }
    for (int y = 0; y < g.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + (g.y + y) * stride);
      for (int x = 0; x < g.w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * g.w + x;
        // White ink over a dark rim (premultiplied): the ink's share is white, the rest of
        // the rim a deep blue-grey at 85 per cent.
        std::uint32_t ink = g.coverage[i];
        // Ink 100 under a full rim of 255: rim becomes 216, dark 116, and the pixel gets alpha 216
        // with the colour 115, 117, 125. In premultiplied form no channel may exceed alpha.
        // Without an outline dark is 0 and the ink stays white.
        std::uint32_t rim = g.rim.empty() ? ink : std::max<std::uint32_t>(ink, g.rim[i] * 85 / 100);
        std::uint32_t dark = rim - std::min(rim, ink);
        std::uint32_t r = std::min<std::uint32_t>(rim, ink + dark * 0x22 / 255);
        std::uint32_t gr = std::min<std::uint32_t>(rim, ink + dark * 0x26 / 255);
        std::uint32_t b = std::min<std::uint32_t>(rim, ink + dark * 0x38 / 255);
        row[g.x + x] = rim << 24 | r << 16 | gr << 8 | b;
      }
    }
  }
  cairo_surface_mark_dirty(surface);

  // The braces list two bytes, 110 and 0. Up to the end of the page name the table takes 30 bytes
  // plus the name, then 4 for the glyph count and 40 for each glyph, ten integers whose last two
  // are zero.
  Bytes fnt{110, 0};
  for (int i = 0; i < 4; ++i) PutInt(fnt, 0);
  PutInt(fnt, line_height);
  PutInt(fnt, 1);
  PutInt(fnt, std::int32_t(request.page_name.size()));
  fnt.insert(fnt.end(), request.page_name.begin(), request.page_name.end());
  PutInt(fnt, std::int32_t(glyphs.size()));
  for (const auto& g : glyphs) {
    for (int v : {g.code, g.x, g.y, g.w, g.h, g.offset_x, g.offset_y, g.advance, 0, 0}) PutInt(fnt, v);
  }
  return {std::move(fnt), std::move(page)};
}

}  // namespace resbuilder
