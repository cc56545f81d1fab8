// Dialog units become pixels by the base units of the template's font.
#include <gtest/gtest.h>

#include "framework/dc.h"
#include "framework/dialog_template.h"

namespace {

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. Each edge is converted and rounded by itself.
TEST(DialogUnits, ConvertByBaseUnitsRounded) {
  // Base units 6 x 13, the usual ones of an 8-point dialog font.
  RECT ok = DialogUnitsToPixels(RECT{168, 145, 218, 159}, SIZE{6, 13});
  EXPECT_EQ(ok.left, 252);    // 168 * 6 / 4
  EXPECT_EQ(ok.top, 236);     // 145 * 13 / 8 = 235.625
  EXPECT_EQ(ok.right, 327);   // 218 * 6 / 4
  EXPECT_EQ(ok.bottom, 258);  // 159 * 13 / 8 = 258.375
  RECT half = DialogUnitsToPixels(RECT{1, 4, 3, 12}, SIZE{6, 13});
  EXPECT_EQ(half.left, 2);     // 1.5 rounds up
  EXPECT_EQ(half.top, 7);      // 6.5 rounds up
  EXPECT_EQ(half.right, 5);    // 4.5
  EXPECT_EQ(half.bottom, 20);  // 19.5
  // Halves round away from zero: -1.5 becomes -2 and -6.5 becomes -7. Adding a half and rounding
  // down would give -1 and -6.
  RECT negative = DialogUnitsToPixels(RECT{-1, -4, 0, 0}, SIZE{6, 13});
  EXPECT_EQ(negative.left, -2);
  EXPECT_EQ(negative.top, -7);
}

TEST(DialogUnits, BaseUnitsOfTheTemplateFont) {
  DialogTemplate about;
  about.pointSize = 8;
  about.faceName = L"MS Shell Dlg";
  HFONT font = CreateDialogFont(about);
  ASSERT_NE(font, nullptr);
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  // A negative height asks for the character height without internal leading: 8 * 96 / 72 = 10.67,
  // rounded to 11.
  EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 pixels per inch
  SIZE base = DialogBaseUnits(font);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SIZE letters{};
  GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  // Deleting the context first releases the font, which must not be deleted while selected.
  DeleteDC(dc);
  EXPECT_EQ(base.cy, tm.tmHeight);
  // The base width is the average over the 52 letters, rounded to a whole pixel, hence the
  // tolerance of a half.
  EXPECT_NEAR(base.cx, letters.cx / 52.0, 0.5);
  EXPECT_GE(base.cx, 5);
  EXPECT_LE(base.cx, 8);
  DeleteObject(font);
}

TEST(DialogTemplates, RegisteredById) {
  DialogTemplate t;
  t.caption = L"Dialog";
  t.cx = 224;
  t.cy = 166;
  t.items.push_back(DialogItem{1, L"Button", L"OK", 0x50010001, 0, 168, 145, 50, 14});
  RegisterDialogTemplate(9103, t);
  const DialogTemplate* found = FindDialogTemplate(9103);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->caption, L"Dialog");
  ASSERT_EQ(found->items.size(), 1u);
  EXPECT_EQ(found->items[0].text, L"OK");
  EXPECT_EQ(FindDialogTemplate(9104), nullptr);
}

TEST(GdiWrappers, TemporaryWrappersDoNotOwnTheirHandle) {
  CFont font;
  LOGFONTW lf{};
  lf.lfHeight = -12;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  // Refusing keeps the first handle from being overwritten and lost.
  EXPECT_FALSE(font.CreateFontIndirect(&lf));  // already holds a font
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CFont* previous = dc.SelectObject(&font);
  ASSERT_NE(previous, nullptr);
  // Selecting the old font back hands out the wrapper that FromHandle gives for the same handle,
  // so the pointers can be compared. It also frees the font for deletion below.
  EXPECT_EQ(dc.SelectObject(previous), CFont::FromHandle(font));
  EXPECT_EQ(CFont::FromHandle(font)->m_hObject, font.m_hObject);
  CSize extent = dc.GetTextExtent(CString(L"abc"));
  EXPECT_GT(extent.cx, 0);
  LOGFONTW back{};
  EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, -12);
  HGDIOBJ handle = font.m_hObject;
  {
    CFont copy;
    copy.Attach(handle);
    // Without Detach the destructor of copy would delete a font that still belongs to the outer
    // object.
    copy.Detach();
  }
  EXPECT_EQ(GetObjectW(handle, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_TRUE(font.DeleteObject());
  // GetObjectW answers 0 once the handle no longer names an object.
  EXPECT_EQ(GetObjectW(handle, 0, nullptr), 0);
}

}  // namespace
