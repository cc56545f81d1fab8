// The bitmap font on small .fnt files made in the test, drawn through the recording engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_sprite.h"
#include "font_engine_fixture.h"
#include "game/fonts/bitmap_font.h"

namespace {

// Page pictures are 256 x 64, so a glyph is told apart by the left edge of its rectangle.
constexpr int kPageWidth = 256;
constexpr int kPageHeight = 64;

struct Rec {
  int code, x, y, w, h, offX, offY, adv, page;
};

void Put32(std::string& s, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::string Records(const std::vector<Rec>& recs) {
  std::string s;
  for (const Rec& r : recs) {
    for (int v : {r.code, r.x, r.y, r.w, r.h, r.offX, r.offY, r.adv, r.page, 0x5A5A5A5A}) Put32(s, v);
  }
  return s;
}

std::string Header() {
  std::string s("\x6E\x00", 2);
  for (int i = 0; i < 4; ++i) Put32(s, 7 + i);
  return s;
}

std::string Fnt(const std::vector<Rec>& recs, int height = 20, const std::vector<std::string>& pages = {"page0.png"},
                bool header = true) {
  std::string s = header ? Header() : std::string();
  Put32(s, height);
  Put32(s, static_cast<std::int32_t>(pages.size()));
  for (const std::string& name : pages) {
    Put32(s, static_cast<std::int32_t>(name.size()));
    s += name;
  }
  Put32(s, static_cast<std::int32_t>(recs.size()));
  return s + Records(recs);
}

// Glyphs of the usual fixture: 'a' 10 wide, 'b' 5, 'c' 16, CR 3, and record 0 (the glyph of
// every unnamed character) with code 'z', 7 wide.
const std::vector<Rec> kGlyphs = {
    {'z', 0, 0, 6, 12, 0, 0, 7, 0},  {'a', 10, 0, 9, 12, 1, 2, 10, 0}, {'b', 20, 0, 4, 12, 0, 0, 5, 0},
    {'c', 30, 0, 15, 12, 0, 0, 16, 0}, {'\r', 50, 0, 2, 12, 0, 0, 3, 0},
};

struct Drawn {
  float x, y;
  int left;  // left edge of the glyph's rectangle on its page
};

class BitmapFontTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.pictures[L"page0.png"] = {kPageWidth, kPageHeight}; }

  std::unique_ptr<CBitmapFont> Load(const std::string& bytes, bool mipmap = false) {
    engine.files[L"test.fnt"] = bytes;
    return std::make_unique<CBitmapFont>(L"test.fnt", mipmap);
  }

  std::vector<Drawn> Draws() {
    std::vector<Drawn> out;
    for (const hgeQuad& q : engine.quads) {
      out.push_back({q.v[0].x, q.v[0].y, static_cast<int>(q.v[0].tx * kPageWidth + 0.5f)});
    }
    engine.quads.clear();
    return out;
  }

  FontTestEngine engine;
};

TEST_F(BitmapFontTest, ReadsFilesWithAndWithoutHeader) {
  for (bool header : {true, false}) {
    SCOPED_TRACE(header ? "with header" : "without header");
    engine.loadedNames.clear();
    engine.loadedMipmaps.clear();
    engine.pictures[L"\u7b2c\u4e8c\u9875.png"] = {32, 32};
    const auto font = Load(Fnt({{'a', 10, 20, 9, 12, 1, -2, 10, 1}, {'b', 40, 8, 0, -1, 0, 3, 5, 0}}, 24,
                               {"page0.png", "\xE7\xAC\xAC\xE4\xBA\x8C\xE9\xA1\xB5.png"}, header),
                           true);
    EXPECT_EQ(font->m_fHeight, 24.0f);
    ASSERT_EQ(font->m_nPages, 2);
    ASSERT_EQ(engine.loadedNames, (std::vector<std::wstring>{L"page0.png", L"\u7b2c\u4e8c\u9875.png"}));
    EXPECT_EQ(engine.loadedMipmaps, (std::vector<bool>{true, true}));
    EXPECT_NE(font->m_pTextures[0], 0u);
    EXPECT_NE(font->m_pTextures[1], 0u);
    ASSERT_EQ(font->m_nGlyphs, 2);
    EXPECT_EQ(font->m_pCodeMap['a'], 0);
    EXPECT_EQ(font->m_pCodeMap['b'], 1);
    EXPECT_EQ(font->m_pOffsetX[0], 1.0f);
    EXPECT_EQ(font->m_pOffsetY[0], -2.0f);
    EXPECT_EQ(font->m_pAdvance[0], 10.0f);
    EXPECT_EQ(font->m_pOffsetY[1], 3.0f);
    hgeSprite* a = font->m_pGlyphs[0];
    EXPECT_EQ(a->GetTexture(), font->m_pTextures[1]);
    float x, y, w, h;
    a->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(std::vector<float>({x, y, w, h}), std::vector<float>({10, 20, 9, 12}));
    // A size of zero or less takes the page's.
    font->m_pGlyphs[1]->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(std::vector<float>({x, y, w, h}), std::vector<float>({40, 8, kPageWidth, kPageHeight}));
    EXPECT_EQ(a->GetColor(0), 0xFFFFFFFFu);
    EXPECT_EQ(a->GetZ(0), 0.5f);
    EXPECT_EQ(a->GetBlendMode(), BLEND_DEFAULT);
    EXPECT_EQ(engine.openResources, 0);
  }
}

TEST_F(BitmapFontTest, LeadingTagOf110IsAlwaysAHeader) {
  // A file without header whose line height is 110 begins with 0x6E 0x00 and is read as one
  // with a header: the height then comes from offset 18.
  const std::string bytes = Fnt(kGlyphs, 110, {"page0.png"}, false);
  const auto font = Load(bytes);
  std::int32_t at18 = 0;
  for (int i = 3; i >= 0; --i) at18 = (at18 << 8) | static_cast<unsigned char>(bytes[18 + i]);
  EXPECT_EQ(font->m_fHeight, static_cast<float>(at18));
  EXPECT_NE(font->m_fHeight, 110.0f);
}

TEST_F(BitmapFontTest, UnnamedCharactersUseTheFirstRecordAndLaterDuplicatesWin) {
  std::vector<Rec> recs = kGlyphs;
  recs.push_back({'a', 60, 0, 9, 12, 0, 0, 13, 0});  // a second 'a'
  const auto font = Load(Fnt(recs));
  ASSERT_EQ(font->m_nGlyphs, 6);
  EXPECT_NE(font->m_pGlyphs[1], nullptr);
  EXPECT_NE(font->m_pGlyphs[5], nullptr);
  EXPECT_EQ(font->m_pCodeMap['a'], 5);
  EXPECT_EQ(font->GetStringWidth(L"a", false), 13.0f);
  EXPECT_EQ(font->GetStringWidth(L"Q\u4e2d", false), 14.0f);  // two unnamed characters
  font->Render(0, 0, HGETEXT_LEFT, L"aQ");
  const std::vector<Drawn> d = Draws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].left, 60);
  EXPECT_EQ(d[1].left, 0);
  EXPECT_EQ(d[1].x, 13.0f);
}

TEST_F(BitmapFontTest, FontsWithoutGlyphsMeasureZeroAndDrawNothing) {
  engine.files.clear();
  const auto missing = std::make_unique<CBitmapFont>(L"missing.fnt", false);
  const auto none = Load(Fnt({}));
  for (CBitmapFont* font : {missing.get(), none.get()}) {
    EXPECT_EQ(font->GetStringWidth(L"abc", true), 0.0f);
    EXPECT_EQ(font->GetStringWidth(nullptr, false), 0.0f);
    font->Render(10, 10, HGETEXT_CENTER, L"abc\nabc");
    font->printf(10, 10, HGETEXT_LEFT, L"%d", 42);
    font->Render(10, 10, HGETEXT_LEFT, nullptr);
    font->SetColor(0xFF112233);
    EXPECT_EQ(font->m_dwColor, 0xFF112233u);
  }
  EXPECT_TRUE(engine.quads.empty());
  EXPECT_EQ(missing->m_nPages, 0);
  EXPECT_EQ(missing->m_pCodeMap, nullptr);
  EXPECT_EQ(missing->m_fHeight, 0.0f);
}

TEST_F(BitmapFontTest, StringWidths) {
  const auto font = Load(Fnt(kGlyphs));
  struct Case {
    const wchar_t* text;
    float single, multi;
  } cases[] = {
      {L"", 0, 0},
      {L"ab", 15, 15},
      {L"ab\ncab", 15, 31},       // the wider second line
      {L"cab\nab", 31, 31},
      {L"ab\r\nc", 18, 18},       // CR belongs to the first line and is measured
      {L"ab\n\r\r\nc", 15, 16},   // the whole run of breaks is skipped
      {L"a\n\n\nbbbbb", 10, 25},
      {L"a\n\r\r\r\r", 10, 10},     // CRs after the LF are part of the break
      {L"ab\n", 15, 15},
      {L"\nab", 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text of " << std::wcslen(c.text) << " units");
    EXPECT_EQ(font->GetStringWidth(c.text, false), c.single);
    EXPECT_EQ(font->GetStringWidth(c.text, true), c.multi);
  }
  // Tracking adds to every glyph; offsets never count.
  font->m_fTracking = 2.0f;
  EXPECT_EQ(font->GetStringWidth(L"ab", false), 19.0f);
}

TEST_F(BitmapFontTest, RenderPlacesEachGlyphAtItsRoundedOffset) {
  const auto font = Load(Fnt(kGlyphs));
  // 'a' has offsets (1, 2): its picture sits at pen + 1, y + 2; the pen moves by the advance.
  font->Render(11.5f, 4.5f, HGETEXT_LEFT, L"aab");
  const std::vector<Drawn> d = Draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].x, 12.0f);  // round(12.5), halves to even
  EXPECT_EQ(d[0].y, 6.0f);   // round(6.5)
  EXPECT_EQ(d[1].x, 22.0f);  // round(22.5)
  EXPECT_EQ(d[2].x, 32.0f);  // round(31.5)
  EXPECT_EQ(d[2].y, 4.0f);   // round(4.5)
  EXPECT_EQ(d[2].left, 20);
  // The sprite's own size stays: nothing is scaled.
  font->Render(0, 0, HGETEXT_LEFT, L"c");
  const hgeQuad q = engine.quads.at(0);
  EXPECT_EQ(q.v[2].x - q.v[0].x, 15.0f);
  EXPECT_EQ(q.v[2].y - q.v[0].y, 12.0f);
}

TEST_F(BitmapFontTest, AlignmentsAndLineSteps) {
  const auto font = Load(Fnt(kGlyphs));
  struct Case {
    int align;
    const wchar_t* text;
    std::vector<std::pair<float, float>> at;  // (x, y) of every picture in order
  } cases[] = {
      // Line height 20: each LF steps 20, two in a row 40.
      {HGETEXT_LEFT, L"b\nb\n\nb", {{100, 50}, {100, 70}, {100, 110}}},
      // Each line ends at 100 by its own width (5 and 15).
      {HGETEXT_RIGHT, L"b\nab", {{95, 50}, {86, 72}, {95, 70}}},
      // 31 wide: 15.5 rounds to the even 16; 15 wide: 7.5 rounds to 8.
      {HGETEXT_CENTER, L"cab\nab", {{84, 50}, {101, 52}, {110, 50}, {93, 72}, {102, 70}}},
      // 29 wide: 14.5 rounds to the even 14.
      {HGETEXT_CENTER, L"ca\r", {{86, 50}, {103, 52}, {112, 50}}},
      // Only the two low bits count: 4 | RIGHT is right, 3 is left.
      {4 | HGETEXT_RIGHT, L"b", {{95, 50}}},
      {3, L"b", {{100, 50}}},
      // The CR is drawn as a character (its own glyph here); only the LF breaks the line.
      {HGETEXT_LEFT, L"b\r\nb", {{100, 50}, {105, 50}, {100, 70}}},
      // Nothing after a trailing LF.
      {HGETEXT_LEFT, L"b\n", {{100, 50}}},
      {HGETEXT_CENTER, L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << c.align << ", " << std::wcslen(c.text) << " units");
    font->Render(100, 50, c.align, c.text);
    std::vector<std::pair<float, float>> at;
    for (const Drawn& d : Draws()) at.emplace_back(d.x, d.y);
    EXPECT_EQ(at, c.at);
  }
}

TEST_F(BitmapFontTest, CrWithoutItsOwnGlyphDrawsRecordZero) {
  std::vector<Rec> recs(kGlyphs.begin(), kGlyphs.end() - 1);  // no CR record
  const auto font = Load(Fnt(recs));
  EXPECT_EQ(font->GetStringWidth(L"b\r\nb", true), 12.0f);
  font->Render(0, 0, HGETEXT_LEFT, L"b\r");
  const std::vector<Drawn> d = Draws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[1].left, 0);
  EXPECT_EQ(d[1].x, 5.0f);
}

TEST_F(BitmapFontTest, SetColorColoursEveryGlyph) {
  const auto font = Load(Fnt(kGlyphs));
  font->SetColor(0x80FF0000);
  font->Render(0, 0, HGETEXT_LEFT, L"zabc\r");
  ASSERT_EQ(engine.quads.size(), 5u);
  for (const hgeQuad& q : engine.quads) {
    for (const hgeVertex& v : q.v) EXPECT_EQ(v.col, 0x80FF0000u);
  }
  EXPECT_EQ(font->m_dwColor, 0x80FF0000u);
}

TEST_F(BitmapFontTest, PrintfFormatsAndCutsAt1023Characters) {
  const auto font = Load(Fnt(kGlyphs));
  font->printf(0, 0, HGETEXT_LEFT, L"%ls%d", L"ab", 5);
  EXPECT_EQ(std::wstring(CBitmapFont::buffer), L"ab5");
  std::vector<Drawn> d = Draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[2].left, 0);  // '5' has no record of its own

  const std::wstring longText(1100, L'b');
  font->printf(0, 0, HGETEXT_LEFT, L"%ls", longText.c_str());
  EXPECT_EQ(std::wstring(CBitmapFont::buffer), longText.substr(0, 1023));
  d = Draws();
  ASSERT_EQ(d.size(), 1023u);
  EXPECT_EQ(d.back().x, 1022.0f * 5);
  // The whole buffer is cleared before each formatting.
  font->printf(0, 0, HGETEXT_LEFT, L"a");
  EXPECT_EQ(CBitmapFont::buffer[1], L'\0');
  EXPECT_EQ(CBitmapFont::buffer[1000], L'\0');
}

TEST_F(BitmapFontTest, DestructorGivesBackEveryReferenceAndPageOnce) {
  {
    engine.pictures[L"page1.png"] = {16, 16};
    const auto font = Load(Fnt(kGlyphs, 20, {"page0.png", "nothere.png", "page1.png"}));
    EXPECT_EQ(font->m_pTextures[1], 0u);
    EXPECT_EQ(engine.LiveTextures(), 2);
    EXPECT_EQ(CBitmapFont::hge, &engine);
  }
  EXPECT_EQ(engine.LiveTextures(), 0);
  EXPECT_EQ(engine.freed.size(), 2u);
  EXPECT_EQ(engine.badFrees, 0);
  EXPECT_GT(engine.takes, 1);
  EXPECT_EQ(engine.takes, engine.releases);
}

// Malformed files are read as far as they hold, never beyond the loaded bytes (the stand-in
// engine hands out buffers of exactly the file's size) and never outside the arrays.
TEST_F(BitmapFontTest, MalformedFilesAreReadSafely) {
  const std::string rec = Records({{'a', 10, 0, 9, 12, 0, 0, 10, 0}});
  auto counts = [](std::int32_t height, std::int32_t pages) {
    std::string s = Header();
    Put32(s, height);
    Put32(s, pages);
    return s;
  };
  auto withGlyphs = [&](std::string s, std::int32_t glyphs, const std::string& body) {
    Put32(s, glyphs);
    return s + body;
  };
  const std::string onePage = [&] {
    std::string s = counts(20, 1);
    Put32(s, 9);
    return s + "page0.png";
  }();
  struct Case {
    const char* name;
    std::string bytes;
    float height;
    int pages;
    int loads;     // Texture_Load calls
    int glyphs;    // -1: no code map
  } cases[] = {
      {"empty file", "", 0, 0, 0, -1},
      {"one byte", "\x6E", 0, 0, 0, -1},
      {"cut in the header", Header().substr(0, 9), 0, 0, 0, -1},
      {"cut in the height", Header() + std::string("\x14\x00", 2), 0, 0, 0, -1},
      {"no page count", counts(20, 1).substr(0, 22), 20, 0, 0, -1},
      {"more pages than the file holds", counts(20, 0x7FFFFFFF), 20, 0, 0, -1},
      {"negative page count", withGlyphs(counts(20, -3), 1, rec), 20, 0, 0, 1},
      {"negative name length", [&] { std::string s = counts(20, 2); Put32(s, -1); return s + "page0.png"; }(), 20, 2, 0, -1},
      {"name longer than the file", [&] { std::string s = counts(20, 1); Put32(s, 50); return s + "page0.png"; }(), 20, 1, 0, -1},
      {"no glyph count", onePage, 20, 1, 1, -1},
      {"more glyphs than records", withGlyphs(onePage, 5, rec + rec), 20, 1, 1, 2},
      {"last record cut short", withGlyphs(onePage, 2, rec + rec.substr(0, 30)), 20, 1, 1, 1},
      {"huge glyph count", withGlyphs(onePage, 0x7FFFFFFF, rec), 20, 1, 1, 1},
      {"negative glyph count", withGlyphs(onePage, -1, rec), 20, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.loadedNames.clear();
    {
      const auto font = Load(c.bytes);
      EXPECT_EQ(font->m_fHeight, c.height);
      EXPECT_EQ(font->m_nPages, c.pages);
      EXPECT_EQ(static_cast<int>(engine.loadedNames.size()), c.loads);
      if (c.glyphs < 0) {
        EXPECT_EQ(font->m_pCodeMap, nullptr);
      } else {
        ASSERT_NE(font->m_pCodeMap, nullptr);
        EXPECT_EQ(font->m_nGlyphs, c.glyphs);
      }
      EXPECT_EQ(font->GetStringWidth(L"aa", false), c.glyphs > 0 ? 20.0f : 0.0f);
      font->Render(0, 0, HGETEXT_CENTER, L"a\na");
      EXPECT_EQ(engine.quads.size(), c.glyphs > 0 ? 2u : 0u);
      engine.quads.clear();
    }
    EXPECT_EQ(engine.LiveTextures(), 0);
    EXPECT_EQ(engine.badFrees, 0);
    EXPECT_EQ(engine.openResources, 0);
  }
}

TEST_F(BitmapFontTest, CodesAndPagesOutsideTheirRanges) {
  const auto font = Load(Fnt({{'y', 0, 0, 4, 4, 0, 0, 4, 0},
                              {99000, 10, 0, 4, 4, 0, 0, 5, 0},
                              {-5, 20, 0, 4, 4, 0, 0, 6, 0},
                              {0x7FFFFFFF, 30, 0, 4, 4, 0, 0, 7, 0},
                              {98999, 40, 0, 4, 4, 0, 0, 8, 1},
                              {'p', 50, 0, 4, 4, 0, 0, 9, -1}}));
  ASSERT_EQ(font->m_nGlyphs, 6);
  for (int i = 0; i < 6; ++i) EXPECT_NE(font->m_pGlyphs[i], nullptr);
  // Codes outside the map name nothing: those characters draw record 0.
  EXPECT_EQ(font->m_pCodeMap[98999], 4);
  EXPECT_EQ(font->GetStringWidth(L"\U000182B8", false), 4.0f);  // code 99000 as a character
  // Pages outside the file's draw without texture, like a page that did not load.
  EXPECT_EQ(font->m_pGlyphs[4]->GetTexture(), 0u);
  EXPECT_EQ(font->m_pGlyphs[5]->GetTexture(), 0u);
  EXPECT_NE(font->m_pGlyphs[0]->GetTexture(), 0u);
  font->Render(0, 0, HGETEXT_LEFT, L"p");
  ASSERT_EQ(engine.quads.size(), 1u);
  EXPECT_EQ(engine.quads[0].tex, 0u);
}

TEST_F(BitmapFontTest, PageNamesThatDoNotFitAreNotLoaded) {
  const std::string n258 = std::string(254, 'n') + ".png";
  const std::string n259 = std::string(255, 'n') + ".png";
  const std::string n300 = std::string(296, 'n') + ".png";
  engine.pictures[std::wstring(n258.begin(), n258.end())] = {8, 8};
  engine.pictures[std::wstring(n259.begin(), n259.end())] = {8, 8};
  engine.pictures[std::wstring(n300.begin(), n300.end())] = {8, 8};
  const auto font = Load(Fnt(kGlyphs, 20, {n258, n259, n300, "page0.png"}));
  ASSERT_EQ(font->m_nPages, 4);
  // 258 bytes fit both buffers; 259 fit the byte buffer but not the wide one with its
  // terminator; 300 fit neither and are stepped over, so the next page is found.
  EXPECT_EQ(engine.loadedNames, (std::vector<std::wstring>{std::wstring(n258.begin(), n258.end()), L"page0.png"}));
  EXPECT_NE(font->m_pTextures[0], 0u);
  EXPECT_EQ(font->m_pTextures[1], 0u);
  EXPECT_EQ(font->m_pTextures[2], 0u);
  EXPECT_NE(font->m_pTextures[3], 0u);
  EXPECT_EQ(font->m_nGlyphs, static_cast<int>(kGlyphs.size()));
}

}  // namespace
