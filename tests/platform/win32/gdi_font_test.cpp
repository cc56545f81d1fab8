// Fonts: the face found for a name, the stand-ins for faces that are not installed, weight,
// height and the logical font read back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "gdi_test_support.h"
#include "win32/gdi_font.h"

namespace {

using gdi_test::kIdentity;
using gdi_test::MakeFont;

std::shared_ptr<gdi::Font> Realised(HFONT font) { return gdi::FindAs<gdi::Font>(font, gdi::Kind::Font); }

GLYPHMETRICS Metrics(HFONT font, wchar_t ch) {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, font);
  GLYPHMETRICS gm{};
  EXPECT_NE(GetGlyphOutlineW(dc, ch, GGO_GRAY8_BITMAP, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  DeleteDC(dc);
  return gm;
}

TEST(FontChoice, InstalledFaceIsTakenByName) {
  HFONT font = MakeFont(L"DejaVu Serif", 18);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Realised(font)->choice().family, "DejaVu Serif");
  EXPECT_TRUE(Realised(font)->choice().installed);
  DeleteObject(font);
}

TEST(FontChoice, MissingFacesGetStandIns) {
  // The Song face of Windows: a Ming/Song face that covers simplified Chinese.
  HFONT song = MakeFont(L"SimSun", 18);
  ASSERT_NE(song, nullptr);
  auto realised = Realised(song);
  EXPECT_FALSE(realised->choice().installed);
  EXPECT_EQ(realised->choice().family.rfind("AR PL UMing", 0), 0u) << realised->choice().family;
  EXPECT_EQ(realised->textMetrics().tmCharSet, GB2312_CHARSET);
  EXPECT_EQ(Metrics(song, L'\x5B66').gmCellIncX, 18);  // 学 takes a full em

  // The dialog face: a sans face.
  HFONT dialog = MakeFont(L"MS Shell Dlg", 11);
  ASSERT_NE(dialog, nullptr);
  std::string family = Realised(dialog)->choice().family;
  EXPECT_FALSE(Realised(dialog)->choice().installed);
  EXPECT_NE(family.find("Sans"), std::string::npos) << family;

  // An unknown face asked for with the Chinese character set still covers Chinese.
  HFONT unknown = MakeFont(L"No Such Face 42", 18, FW_NORMAL, DEFAULT_QUALITY, GB2312_CHARSET);
  ASSERT_NE(unknown, nullptr);
  EXPECT_FALSE(Realised(unknown)->choice().installed);
  EXPECT_EQ(Realised(unknown)->textMetrics().tmCharSet, GB2312_CHARSET);
  DeleteObject(song);
  DeleteObject(dialog);
  DeleteObject(unknown);
}

TEST(FontChoice, CharactersMissingFromTheFaceComeFromAnotherFace) {
  // The sans stand-in has no Chinese; 学 is still drawn, full width, not as an empty box.
  HFONT dialog = MakeFont(L"MS Shell Dlg", 18);
  GLYPHMETRICS gm = Metrics(dialog, L'\x5B66');
  EXPECT_GE(gm.gmCellIncX, 17);
  EXPECT_GT(gm.gmBlackBoxX, 12u);
  DeleteObject(dialog);
}

TEST(FontWeight, BoldWithoutABoldFaceIsEmboldened) {
  HFONT normal = MakeFont(L"SimSun", 22);
  HFONT bold = MakeFont(L"SimSun", 22, FW_BOLD);
  ASSERT_TRUE(Realised(bold)->choice().syntheticBold);
  EXPECT_FALSE(Realised(normal)->choice().syntheticBold);
  EXPECT_EQ(Realised(bold)->choice().family, Realised(normal)->choice().family);
  GLYPHMETRICS n = Metrics(normal, L'\x5B66');
  GLYPHMETRICS b = Metrics(bold, L'\x5B66');
  EXPECT_GT(b.gmBlackBoxX, n.gmBlackBoxX);
  EXPECT_GT(b.gmCellIncX, n.gmCellIncX);

  // A face with a bold member uses it.
  HFONT sansBold = MakeFont(L"DejaVu Sans", 22, FW_BOLD);
  EXPECT_FALSE(Realised(sansBold)->choice().syntheticBold);
  EXPECT_EQ(Realised(sansBold)->textMetrics().tmWeight, FW_BOLD);
  DeleteObject(normal);
  DeleteObject(bold);
  DeleteObject(sansBold);
}

TEST(FontHeight, NegativeIsCharacterHeightPositiveIsCellHeight) {
  for (int pixels : {12, 18, 26}) {
    HFONT em = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HFONT cell = CreateFontW(pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    const TEXTMETRICW& a = Realised(em)->textMetrics();
    const TEXTMETRICW& b = Realised(cell)->textMetrics();
    // DejaVu's capitals are 0.73 em high.
    EXPECT_NEAR(Metrics(em, L'H').gmBlackBoxY, pixels * 0.73, 1.0);
    EXPECT_NEAR(b.tmHeight, pixels, 1);
    EXPECT_LT(b.tmHeight, a.tmHeight);
    DeleteObject(em);
    DeleteObject(cell);
  }
}

TEST(FontObject, LogicalFontReadsBackAsCreated) {
  LOGFONTW lf{};
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  lf.lfCharSet = GB2312_CHARSET;
  std::wcscpy(lf.lfFaceName, L"SimSun");
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
  LOGFONTW back{};
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
  EXPECT_EQ(GetObjectW(font, sizeof back - 1, &back), 0);
  EXPECT_TRUE(Realised(font)->textMetrics().tmItalic);
  EXPECT_TRUE(Realised(font)->textMetrics().tmUnderlined);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), 0);
}

TEST(FontObject, StockFontsAndBadArguments) {
  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(gui, nullptr);
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(gui, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_STREQ(lf.lfFaceName, L"MS Shell Dlg");
  EXPECT_LT(lf.lfHeight, 0);
  EXPECT_NE(GetStockObject(SYSTEM_FONT), nullptr);
  EXPECT_TRUE(DeleteObject(gui));  // harmless for stock objects
  EXPECT_EQ(GetObjectW(gui, sizeof lf, &lf), static_cast<int>(sizeof lf));

  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  EXPECT_EQ(CreateFontW(-100000, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"SimSun"), nullptr);
  EXPECT_EQ(GetStockObject(9999), nullptr);
  // A face name without terminator is cut, not read past.
  LOGFONTW unterminated{};
  unterminated.lfHeight = -12;
  for (auto& c : unterminated.lfFaceName) c = L'x';
  HFONT font = CreateFontIndirectW(&unterminated);
  ASSERT_NE(font, nullptr);
  DeleteObject(font);
}

}  // namespace
