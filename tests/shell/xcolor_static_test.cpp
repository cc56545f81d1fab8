// The colour static on a dialog of the tests: its font copy, bold, wrapping and its one colour
// block.
#include "shell/xcolor_static.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_dialog_fixture.h"
#include "win32/window_frames.h"

namespace {

using shell_test::ControlDialog;

// Reads back the LOGFONTW behind a font handle. The structure starts zeroed, so a null handle
// gives height 0 and an empty face name instead of leftover stack bytes.
LOGFONTW FontOf(HFONT font) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  return lf;
}

}  // namespace

TEST(ColourStatic, CopiesTheControlsFontAndMakesItBoldAtOnce) {
  ControlDialog dlg;
  CXColorStatic text;
  dlg.exchange = [&](CDataExchange* dx) { DDX_Control(dx, shell_test::kShortId, text); };
  LOGFONTW control{}, copy{}, bold{};
  int inkBefore = 0, inkAfter = 0;
  dlg.afterInit = [&](ControlDialog& d) {
    // Taken before SetBold, as the baseline for both the copy and the bold font. WM_GETFONT gives
    // the control's own font, while m_font is the copy held by the C++ object.
    control = FontOf(reinterpret_cast<HFONT>(text.SendMessage(WM_GETFONT)));
    copy = FontOf(text.m_font);
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(shell_test::OwnPicture(text, argb, w, h));
    // The normal weight has to be counted now, because the same vector is refilled with the bold
    // picture below.
    inkBefore = shell_test::Ink(argb, text.m_crBack);
    text.SetBold(TRUE);
    // Redrawn by SetBold itself: the picture is read without painting again.
    ASSERT_TRUE(Win32ReadPresentedFrame(text.m_hWnd, argb, w, h));
    inkAfter = shell_test::Ink(argb, text.m_crBack);
    bold = FontOf(text.m_font);
    d.EndDialog(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(copy.lfHeight, control.lfHeight);
  EXPECT_EQ(copy.lfWeight, control.lfWeight);
  EXPECT_EQ(std::wstring(copy.lfFaceName), std::wstring(control.lfFaceName));
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_EQ(bold.lfHeight, control.lfHeight);
  EXPECT_EQ(std::wstring(bold.lfFaceName), std::wstring(control.lfFaceName));
  EXPECT_GT(inkBefore, 0);
  EXPECT_GT(inkAfter, inkBefore) << "bold strokes cover more pixels";
}

TEST(ColourStatic, WrapsALongTextAndShowsAsOneBlockOfTheButtonFaceColour) {
  ControlDialog dlg;
  CXColorStatic wrap, single;
  dlg.exchange = [&](CDataExchange* dx) {
    DDX_Control(dx, shell_test::kWrapId, wrap);
    DDX_Control(dx, shell_test::kShortId, single);
  };
  std::vector<std::uint32_t> wrapped, line;
  int ww = 0, wh = 0, lw = 0, lh = 0;
  dlg.afterInit = [&](ControlDialog& d) {
    shell_test::OwnPicture(wrap, wrapped, ww, wh);
    shell_test::OwnPicture(single, line, lw, lh);
    d.EndDialog(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF holds its bytes as 0x00BBGGRR and the pictures hold 0xAARRGGBB, so red and blue
  // change places: RGB(1, 2, 3) is 0x00030201 as a COLORREF and becomes 0xFF010203 here.
  const std::uint32_t back = 0xFF000000u | (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  EXPECT_EQ(wrap.m_crBack, face);
  EXPECT_EQ(wrap.m_crText, GetSysColor(COLOR_BTNTEXT));
  // The pictures must not be empty: front() and back() are read from both of them further down.
  ASSERT_GT(ww * wh, 0);
  ASSERT_GT(lw * lh, 0);
  const int oneLine = shell_test::InkHeight(line, lw, back);
  ASSERT_GT(oneLine, 0);
  // Two lines of text also have the gap between them, so their ink spans at least twice the height
  // of one line: with 9 rows of ink and 13 rows from line to line, 22 against the 18 asked for.
  EXPECT_GE(shell_test::InkHeight(wrapped, ww, back), 2 * oneLine) << "the text goes on below its first line";
  // Everything that is not text is the background colour: the corners and the row under the text.
  for (const auto* picture : {&wrapped, &line}) {
    // The mask drops the alpha byte, so that only the colour is compared.
    EXPECT_EQ(picture->front() & 0xFFFFFF, back & 0xFFFFFF);
    EXPECT_EQ(picture->back() & 0xFFFFFF, back & 0xFFFFFF);
  }
}

TEST(ColourStatic, AControlWithoutFontPaintsWithACopyOfTheStockGuiFont) {
  ControlDialog dlg;
  CXColorStatic text;
  LOGFONTW copy{};
  int ink = 0;
  dlg.afterInit = [&](ControlDialog& d) {
    // A window created directly is not sent WM_SETFONT, as a dialog does for the controls of its
    // template, so it has no font of its own. The HMENU argument carries the control id of a child
    // window.
    HWND bare = CreateWindowExW(0, L"Static", L"No font", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 120, 20, d.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(1200)), nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(SendMessageW(bare, WM_GETFONT, 0, 0), 0);
    text.SubclassWindow(bare);
    // Read straight after the subclassing: binding alone must have made the copy, before anything
    // is painted.
    copy = FontOf(text.m_font);
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    shell_test::OwnPicture(text, argb, w, h);
    ink = shell_test::Ink(argb, text.m_crBack);
    text.DestroyWindow();
    d.EndDialog(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const LOGFONTW stock = FontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  EXPECT_EQ(copy.lfHeight, stock.lfHeight);
  EXPECT_EQ(std::wstring(copy.lfFaceName), std::wstring(stock.lfFaceName));
  EXPECT_GT(ink, 0);
}
