// The glyph font on the system's glyph outlines (an installed font standing in for "SimSun"),
// drawing through the recording engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_sprite.h"
#include "font_engine_fixture.h"
#include "game/fonts/gfx_font.h"

namespace {

// Fonts are locals of the test bodies, so each one is destroyed while the engine member is still
// alive to count what it gives back. The font's constructor gets no engine argument; the first
// test checks that m_pHGE is nevertheless this recording engine.
class GfxFontTest : public ::testing::Test {
 protected:
  // Size 18 gives the round cells that the expected numbers below rest on: 9 for a half-width
  // unit, 18 for a full-width one and 18 for a line.
  std::unique_ptr<GfxFont> Make(int size = 18, BOOL antialias = FALSE) {
    return std::make_unique<GfxFont>(L"SimSun", size, TRUE, FALSE, antialias);
  }
  FontTestEngine engine;
};

// The inner block ends the font's life before the last three checks, which compare what was made
// with what was given back.
TEST_F(GfxFontTest, MadeWithItsFieldsAndGivenBackWhole) {
  {
    const auto font = Make(18, TRUE);
    ASSERT_NE(font->m_hMemDC, nullptr);
    ASSERT_NE(font->m_hFont, nullptr);
    ASSERT_NE(font->m_pSprite, nullptr);
    EXPECT_EQ(font->m_pHGE, &engine);
    // 6 is GGO_GRAY8_BITMAP and the 1 expected further down is GGO_BITMAP, so the antialias
    // argument alone picks the outline format.
    EXPECT_EQ(font->m_nGlyphFormat, 6);
    // The ascent depends on which font is installed, so the expected value is read from the font's
    // own device context instead of being written as a number.
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(font->m_hMemDC, &tm));
    EXPECT_EQ(font->m_nAscent, tm.tmAscent);
    EXPECT_GT(font->m_nAscent, 0);
    EXPECT_EQ(font->GetFontSize(), 18.0f);
    EXPECT_EQ(font->GetCharSpacing(), 0.0f);
    EXPECT_EQ(font->GetLineSpacing(), 0.0f);
    EXPECT_EQ(font->m_pSprite->GetZ(3), 0.1f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(font->GetColor(i), 0xFFFFFFFFu);
    font->SetColor(0xFF102030, 2);
    EXPECT_EQ(font->GetColor(2), 0xFF102030u);
    EXPECT_EQ(font->GetColor(1), 0xFFFFFFFFu);
    font->SetCharSpacing(1.5f);
    font->SetLineSpacing(-2.0f);
    EXPECT_EQ(font->GetCharSpacing(), 1.5f);
    EXPECT_EQ(font->GetLineSpacing(), -2.0f);
    // This second font is a temporary that dies with the statement, so the live textures counted
    // below belong to the first font alone.
    EXPECT_EQ(Make(18, FALSE)->m_nGlyphFormat, 1);
    font->Render(0, 0, L"ab\u4e2d");
    EXPECT_EQ(engine.LiveTextures(), 3);
  }
  EXPECT_EQ(engine.LiveTextures(), 0);
  EXPECT_EQ(engine.badFrees, 0);
  EXPECT_EQ(engine.takes, engine.releases);
}

TEST_F(GfxFontTest, TextSizes) {
  const auto font = Make();
  // A line's width is the sum of cell plus character spacing, rounded for each unit; the widest
  // line counts. Line spacing is added between lines only: two lines with spacing 3 give 18 + 3 +
  // 18 = 39. An empty text is still one line high.
  struct Case {
    const wchar_t* text;
    float charSpacing, lineSpacing;
    LONG cx, cy;
  } cases[] = {
      {L"", 0, 0, 0, 18},
      {L"ab", 0, 0, 18, 18},
      {L"\u4e2d", 0, 0, 18, 18},
      {L"\u01ce", 0, 0, 9, 18},            // a pinyin letter with a tone mark
      {L"\u1fff\u2000", 0, 0, 27, 18},     // the last half-width and the first full-width unit
      {L"ab", 2, 0, 22, 18},               // spacing after every character, the last included
      {L"\u4e2d", 2, 0, 20, 18},
      {L"a\r\nb", 0, 0, 9, 54},            // CR and LF are two breaks
      {L"a\n", 0, 0, 9, 36},
      {L"\u4e2d\nabc", 0, 0, 27, 36},      // the widest line
      {L"a\nb", 0, 3, 9, 39},
      {L"a", 0.5f, 0, 10, 18},             // 9.5 rounds to the even 10
      {L"a", 1.5f, 0, 10, 18},             // 10.5 to the even 10
      {L"a\nb", 0, 0.5f, 9, 36},           // a line step of 18.5 counts 18
      {L"a\nb", 0, 1.5f, 9, 38},           // 19.5 counts 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wcslen(c.text) << " units, spacing " << c.charSpacing << " / "
                                    << c.lineSpacing);
    // One font serves all the cases, so both spacings are set each time, or those of the case
    // before would carry over.
    font->SetCharSpacing(c.charSpacing);
    font->SetLineSpacing(c.lineSpacing);
    const SIZE size = font->GetTextSize(c.text);
    EXPECT_EQ(size.cx, c.cx);
    EXPECT_EQ(size.cy, c.cy);
  }
  // At 13 a half-width cell is 6.5, which rounds to the even 6.
  EXPECT_EQ(Make(13)->GetTextSize(L"ab").cx, 12);
}

// Four units with three distinct characters make three textures. Measuring already fills the glyph
// records, so neither the second measuring nor the render creates another. For a glyph that has a
// record, EnsureGlyph returns the character code itself, its index in m_Glyphs.
TEST_F(GfxFontTest, MeasuringMakesTheGlyphsOnce) {
  const auto font = Make();
  font->GetTextSize(L"ab\u4e2da");
  for (wchar_t c : {L'a', L'b', L'\u4e2d'}) EXPECT_NE(font->m_Glyphs[c].hTexture, 0u);
  EXPECT_EQ(engine.creates, 3);
  font->GetTextSize(L"ba");
  font->Render(0, 0, L"\u4e2d");
  EXPECT_EQ(engine.creates, 3);
  EXPECT_EQ(font->EnsureGlyph(L'b'), static_cast<unsigned>(L'b'));
}

// Six units give four quads, as CR and LF draw nothing. The pen goes from 10.25 by 9 to 19.25,
// then by 18 to 37.25; the two breaks return it to 10.25 and lower it by 2 * 18, from 20.5 to
// 56.5.
TEST_F(GfxFontTest, RenderPlacesEachGlyphByTheAdvanceRule) {
  const auto font = Make();
  // Index -1 sets all four corners, where 0 to 3 set a single one.
  font->SetColor(0xFF000000, -1);
  font->Render(10.25f, 20.5f, L"a\u4e2da\r\na");
  ASSERT_EQ(engine.quads.size(), 4u);
  const GfxGlyph& a = font->m_Glyphs[L'a'];
  const GfxGlyph& zh = font->m_Glyphs[0x4e2d];
  const struct {
    const GfxGlyph* glyph;
    float penX, penY;
  } expected[] = {{&a, 10.25f, 20.5f}, {&zh, 19.25f, 20.5f}, {&a, 37.25f, 20.5f}, {&a, 10.25f, 56.5f}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const hgeQuad& q = engine.quads[i];
    const GfxGlyph& g = *expected[i].glyph;
    EXPECT_EQ(q.tex, g.hTexture);
    // The offsets are subtracted from the pen. As fOffsetY is the origin's height less the ascent,
    // the quad's top lies at pen + ascent - origin height, which puts all glyphs of a line on one
    // baseline. With an ascent of 15 and an origin height of 12 the offset is -3 and the glyph
    // starts 3 below the pen.
    EXPECT_FLOAT_EQ(q.v[0].x, expected[i].penX - g.fOffsetX);
    EXPECT_FLOAT_EQ(q.v[0].y, expected[i].penY - g.fOffsetY);
    EXPECT_FLOAT_EQ(q.v[2].x - q.v[0].x, g.fWidth);
    EXPECT_FLOAT_EQ(q.v[2].y - q.v[0].y, g.fHeight);
    // The whole texture: the engine makes it exactly the glyph's size here.
    EXPECT_FLOAT_EQ(q.v[2].tx, 1.0f);
    EXPECT_FLOAT_EQ(q.v[2].ty, 1.0f);
    for (const hgeVertex& v : q.v) {
      EXPECT_EQ(v.col, 0xFF000000u);
      EXPECT_EQ(v.z, 0.1f);
    }
  }
  // The record follows the outline call's metrics.
  GLYPHMETRICS gm{};
  // Each FIXED is written fraction first, so {0, 1} is 1.0 and this is the identity matrix.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  // With no buffer the call returns the size needed and still fills in the metrics.
  ASSERT_NE(GetGlyphOutlineW(font->m_hMemDC, 0x4e2d, GGO_BITMAP, &gm, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_EQ(zh.fWidth, static_cast<float>(gm.gmBlackBoxX));
  EXPECT_EQ(zh.fHeight, static_cast<float>(gm.gmBlackBoxY));
  EXPECT_EQ(zh.fOffsetX, static_cast<float>(-gm.gmptGlyphOrigin.x));
  EXPECT_EQ(zh.fOffsetY, static_cast<float>(gm.gmptGlyphOrigin.y - font->m_nAscent));
  engine.quads.clear();
  font->Render(0, 0, L"");
  font->Render(0, 0, nullptr);
  EXPECT_TRUE(engine.quads.empty());
}

TEST_F(GfxFontTest, CharAtPosAtCellEdges) {
  const auto font = Make();
  // A cell excludes its left and top edges and includes its right and bottom ones, so a point on a
  // shared edge belongs to the cell before it. With spacing 2 the cell of b runs from above 11 up
  // to 20, and 10 hits nothing. With line spacing 4 the second line starts below 22.
  struct Case {
    const wchar_t* text;
    float charSpacing, lineSpacing, x, y;
    wchar_t expected;
  } cases[] = {
      {L"ab\n\u4e2d", 0, 0, 0, 5, 0},           // the left edge of the first cell
      {L"ab\n\u4e2d", 0, 0, 0.5f, 5, L'a'},
      {L"ab\n\u4e2d", 0, 0, 9, 5, L'a'},        // the left edge of b is a's right edge
      {L"ab\n\u4e2d", 0, 0, 9.5f, 5, L'b'},
      {L"ab\n\u4e2d", 0, 0, 18, 18, L'b'},      // bottom-right corner
      {L"ab\n\u4e2d", 0, 0, 18.5f, 5, 0},       // right of the line
      {L"ab\n\u4e2d", 0, 0, 5, 0, 0},           // on the top edge
      {L"ab\n\u4e2d", 0, 0, -1, 5, 0},          // left of the text
      {L"ab\n\u4e2d", 0, 0, 18, 18.5f, L'\u4e2d'},
      {L"ab\n\u4e2d", 0, 0, 0, 20, 0},
      {L"ab\n\u4e2d", 0, 0, 5, 36.5f, 0},       // below
      {L"ab", 2, 0, 10, 5, 0},                  // in the spacing gap
      {L"ab", 2, 0, 11, 5, 0},
      {L"ab", 2, 0, 11.5f, 5, L'b'},
      {L"ab", 2, 0, 20, 5, L'b'},
      {L"a\nb", 0, 4, 5, 20, 0},                // in the line spacing gap
      {L"a\nb", 0, 4, 5, 23, L'b'},
      {L"a\rb", 0, 0, 5, 27, L'b'},             // CR ends a line too
      {L"\r\n", 0, 0, 5, 5, 0},                 // breaks are never the result
      {L"", 0, 0, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y << " spacing " << c.charSpacing << " / "
                                    << c.lineSpacing);
    font->SetCharSpacing(c.charSpacing);
    font->SetLineSpacing(c.lineSpacing);
    EXPECT_EQ(static_cast<int>(font->GetCharAtPos(c.text, c.x, c.y)), static_cast<int>(c.expected));
  }
  EXPECT_EQ(font->GetCharAtPos(nullptr, 5, 5), 0);
}

// What the outline call gives for the character, read straight from the font's device context.
std::vector<std::uint8_t> Outline(GfxFont& font, wchar_t c, UINT format, GLYPHMETRICS& gm) {
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const DWORD bytes = GetGlyphOutlineW(font.m_hMemDC, c, format, &gm, 0, nullptr, &identity);
  // GDI_ERROR is the largest DWORD, so it must not be taken as a size; a failure becomes an empty
  // vector, just like a blank glyph.
  std::vector<std::uint8_t> bitmap(bytes == GDI_ERROR ? 0 : bytes);
  if (!bitmap.empty()) GetGlyphOutlineW(font.m_hMemDC, c, format, &gm, bytes, bitmap.data(), &identity);
  return bitmap;
}

TEST_F(GfxFontTest, GlyphBitmapsBecomeWhiteWithCoverageAsAlpha) {
  // The engine pads its textures, so rows must follow the texture's own width.
  engine.extraWidth = 5;
  for (BOOL antialias : {FALSE, TRUE}) {
    SCOPED_TRACE(antialias ? "gray levels" : "bits");
    const auto font = Make(18, antialias);
    const UINT format = antialias ? GGO_GRAY8_BITMAP : GGO_BITMAP;
    for (wchar_t c : {L'A', L'g', L'\u4e2d'}) {
      SCOPED_TRACE(static_cast<int>(c));
      GLYPHMETRICS gm{};
      const std::vector<std::uint8_t> bitmap = Outline(*font, c, format, gm);
      ASSERT_FALSE(bitmap.empty());
      // The glyph must be made before its texture is looked up, because at() throws for a handle
      // the engine does not hold.
      font->EnsureGlyph(c);
      const FontTestEngine::Texture& t = engine.textures.at(font->m_Glyphs[c].hTexture);
      ASSERT_EQ(t.width, static_cast<int>(gm.gmBlackBoxX) + 5);
      // Outline rows are padded to four bytes. A black box 9 wide takes 12 bytes a row in gray
      // levels, and 4 bytes as bits.
      const size_t rowBytes = antialias ? (gm.gmBlackBoxX + 3) / 4 * 4 : (gm.gmBlackBoxX + 31) / 32 * 4;
      int set = 0, partial = 0;
      for (UINT y = 0; y < gm.gmBlackBoxY; ++y) {
        for (UINT x = 0; x < gm.gmBlackBoxX; ++x) {
          const std::uint8_t* row = bitmap.data() + y * rowBytes;
          DWORD want;
          if (antialias) {
            // Gray levels run from 0 to 64. Level 32 becomes alpha 128, but 64 * 4 = 256 would not
            // fit in the top byte, so the highest level is made fully opaque separately.
            want = row[x] >= 64 ? 0xFFFFFFFFu : (static_cast<DWORD>(row[x]) * 4 << 24) | 0xFFFFFFu;
          } else {
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of the second byte. A clear
            // bit gives 0, colour included.
            want = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFFFu : 0u;
          }
          const DWORD got = t.pixels[y * t.width + x];
          ASSERT_EQ(got, want) << "pixel " << x << ", " << y;
          if (got == 0xFFFFFFFFu) ++set;
          if (got != 0xFFFFFFFFu && got != 0u) ++partial;
        }
        // What lies right of the black box stays as the engine made it.
        EXPECT_EQ(t.pixels[y * t.width + gm.gmBlackBoxX], FontTestEngine::kFreshPixel);
      }
      // Without this, a glyph of blank pixels alone would pass the comparison.
      EXPECT_GT(set, 5);
      if (antialias) {
        EXPECT_GT(partial, 0);
      }
    }
  }
}

// Advances come from the character, not from its texture, so the measured width stays 18 with no
// texture at all. Two units measured and two rendered make four failed attempts; once creation
// works, the first a makes the fifth and the second reuses its texture.
TEST_F(GfxFontTest, GlyphsWithoutTextureAreTriedAgainAndDrawNothing) {
  const auto font = Make();
  engine.failCreate = true;
  EXPECT_EQ(font->GetTextSize(L"aa").cx, 18);
  font->Render(0, 0, L"aa");
  EXPECT_TRUE(engine.quads.empty());
  EXPECT_EQ(font->m_Glyphs[L'a'].hTexture, 0u);
  EXPECT_EQ(engine.creates, 4);  // tried at every use
  engine.failCreate = false;
  font->Render(0, 0, L"aa");
  ASSERT_EQ(engine.quads.size(), 2u);
  EXPECT_FLOAT_EQ(engine.quads[1].v[0].x - engine.quads[0].v[0].x, 9.0f);
  EXPECT_EQ(engine.creates, 5);
}

TEST_F(GfxFontTest, BlankGlyphsAreTransparent) {
  const auto font = Make();
  font->EnsureGlyph(L' ');
  const GfxGlyph& space = font->m_Glyphs[L' '];
  // A blank glyph needs a texture too, since a record without one is tried again at every use.
  ASSERT_NE(space.hTexture, 0u);
  const FontTestEngine::Texture& t = engine.textures.at(space.hTexture);
  for (int y = 0; y < static_cast<int>(space.fHeight); ++y) {
    for (int x = 0; x < static_cast<int>(space.fWidth); ++x) EXPECT_EQ(t.pixels[y * t.width + x], 0u);
  }
  EXPECT_EQ(font->GetTextSize(L"a b").cx, 27);
}

TEST_F(GfxFontTest, UnitsWithoutRecordOrOutlineKeepTheirCells) {
  const auto font = Make();
  // U+FFFF and values beyond 16 bits have no record; a lone surrogate has no outline.
  for (wchar_t c : {static_cast<wchar_t>(0xFFFF), static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xD800)}) {
    SCOPED_TRACE(static_cast<int>(c));
    // All three units count as full-width: 9 + 18 + 9 = 36, and the second a is drawn 27 right of
    // the first. The middle cell can still be hit, as 20 lies between 9 and 27.
    const wchar_t text[] = {L'a', c, L'a', 0};
    EXPECT_EQ(font->GetTextSize(text).cx, 36);
    engine.quads.clear();
    font->Render(0, 0, text);
    ASSERT_EQ(engine.quads.size(), 2u);
    EXPECT_FLOAT_EQ(engine.quads[1].v[0].x - engine.quads[0].v[0].x, 27.0f);
    EXPECT_EQ(font->GetCharAtPos(text, 20, 5), c);
  }
  // kGlyphCount is the answer for a unit without a record, so it must not be used as an index the
  // way other results are.
  EXPECT_EQ(font->EnsureGlyph(static_cast<wchar_t>(0xFFFF)), static_cast<unsigned>(GfxFont::kGlyphCount));
  EXPECT_EQ(engine.creates, 1);  // only 'a'
}

TEST_F(GfxFontTest, AFontThatCouldNotBeMadeDrawsAndFreesNothing) {
  {
    // No system font of that height can be made.
    const auto font = std::make_unique<GfxFont>(L"SimSun", 100000, TRUE, FALSE, FALSE);
    ASSERT_EQ(font->m_hFont, nullptr);
    // Without a sprite, drawing and setting a colour must do nothing, and the colour reads as 0.
    EXPECT_EQ(font->m_pSprite, nullptr);
    font->Render(0, 0, L"ab");
    font->Print(0, 0, L"%d", 5);
    font->SetColor(0xFF000000, -1);
    EXPECT_EQ(font->GetColor(0), 0u);
    const SIZE size = font->GetTextSize(L"ab\n");
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(font->GetCharAtPos(L"ab", 1, 1), 0);
  }
  EXPECT_TRUE(engine.quads.empty());
  EXPECT_EQ(engine.creates, 0);
  EXPECT_TRUE(engine.freed.empty());
  // Even a font whose making failed must leave the engine's takes and releases balanced.
  EXPECT_EQ(engine.takes, engine.releases);
}

TEST_F(GfxFontTest, PrintFormatsThenRendersAndCutsItsBuffer) {
  const auto font = Make();
  // The direct render is the reference: the format below yields the same four characters, so
  // textures and positions must agree.
  font->Render(3, 4, L"12%\u4e2d");
  const std::vector<hgeQuad> rendered = engine.quads;
  engine.quads.clear();
  font->Print(3, 4, L"%d%%%ls", 12, L"\u4e2d");
  ASSERT_EQ(engine.quads.size(), rendered.size());
  for (size_t i = 0; i < rendered.size(); ++i) {
    EXPECT_EQ(engine.quads[i].tex, rendered[i].tex);
    EXPECT_EQ(engine.quads[i].v[0].x, rendered[i].v[0].x);
  }
  engine.quads.clear();
  // Text that is too long is cut, not dropped: 10239 of the 10300 units are drawn, which is 10240
  // less one for the terminator.
  const std::wstring longText(10300, L'a');
  font->Print(0, 0, L"%ls", longText.c_str());
  EXPECT_EQ(engine.quads.size(), 10239u);
}

}  // namespace
