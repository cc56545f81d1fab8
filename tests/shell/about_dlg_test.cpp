// The About box, headless: its bound controls, the bold product line and the logo.
#include "shell/about_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine_testing.h"
#include "framework/gdiplus.h"
#include "framework/program_images.h"
#include "res/program_resources.h"
#include "control_dialog_fixture.h"

namespace {

// Runs a test's checks from within DoModal. The base call comes first, so the controls are bound
// and have their fonts when afterInit runs; afterInit has to end the dialog, or DoModal would go
// on waiting.
class ProbeAbout : public CAboutDlg {
 public:
  std::function<void(ProbeAbout&)> afterInit;
  BOOL OnInitDialog() override {
    BOOL result = CAboutDlg::OnInitDialog();
    if (afterInit) afterInit(*this);
    return result;
  }
};

class AboutBox : public ::testing::Test {
 protected:
  // The template has to be registered and GDI+ started before a dialog is created and draws its
  // PNG logo; the token from the start is what the shutdown needs.
  void SetUp() override {
    RegisterProgramResources();
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(token_); }
  ULONG_PTR token_ = 0;
};

}  // namespace

TEST_F(AboutBox, DrawsTheLogoAndTheTexts) {
  ProbeAbout about;
  std::vector<std::uint32_t> argb;
  int w = 0, h = 0;
  bool repainted = false;
  about.afterInit = [&](ProbeAbout& a) {
    a.ShowWindow(SW_SHOW);
    // The second picture forces another paint, so the two are equal only if a repaint brings back
    // the whole content, logo included.
    shell_test::Picture(a, argb, w, h);
    std::vector<std::uint32_t> again;
    int w2 = 0, h2 = 0;
    shell_test::Picture(a, again, w2, h2);
    repainted = again == argb;
    a.EndDialog(IDOK);
  };
  EXPECT_EQ(about.DoModal(), IDOK);
  ASSERT_GT(w * h, 0);
  if (const char* out = std::getenv("ZINDELO_ABOUT_PNG")) engine_testing::WritePng(argb, w, h, out);
  EXPECT_TRUE(repainted) << "every repaint draws the logo again";

  // The logo at (30, 30), 210 x 60, pixel for pixel the resource's picture.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_ABOUT_LOGO), L"PNG");
  ASSERT_NE(found, nullptr);
  std::vector<std::uint32_t> logo;
  int lw = 0, lh = 0;
  ASSERT_TRUE(DecodePng(LockResource(LoadResource(nullptr, found)), SizeofResource(nullptr, found), logo, lw, lh));
  ASSERT_EQ(lw, 210);
  ASSERT_EQ(lh, 60);
  // Rows are stored top down without padding, so (h - 1) * w is the first pixel of the bottom row.
  const std::uint32_t face = argb[static_cast<std::size_t>(h - 1) * w];  // the dialog's own colour
  int same = 0, drawn = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 210; ++x) {
      const std::uint32_t want = logo[static_cast<std::size_t>(y) * 210 + x];
      if ((want >> 24) != 0xFF) continue;  // blended edges
      ++drawn;
      // Alpha is masked off on both sides, so only the colour has to match. With no opaque pixel
      // both counts would be 0 and equal, which the ASSERT_GT after the loop rules out.
      same += (argb[static_cast<std::size_t>(30 + y) * w + 30 + x] & 0xFFFFFF) == (want & 0xFFFFFF);
    }
  }
  ASSERT_GT(drawn, 0);
  EXPECT_EQ(same, drawn);
  // The logo covers x 30 to 239 and y 30 to 89, so (29, 29) lies just before its upper left corner
  // and (241, 91) just past its lower right one.
  EXPECT_EQ(argb[static_cast<std::size_t>(29) * w + 29], face) << "nothing drawn outside the logo";
  EXPECT_EQ(argb[static_cast<std::size_t>(91) * w + 241], face);
}

TEST_F(AboutBox, TheProductLineIsBoldAndTheOthersInTheDialogsFont) {
  ProbeAbout about;
  LONG product = 0, rights = 0, dialogWeight = 0;
  about.afterInit = [&](ProbeAbout& a) {
    LOGFONTW lf{};
    a.m_stcProduct.m_font.GetLogFont(&lf);
    product = lf.lfWeight;
    a.m_stcRights.m_font.GetLogFont(&lf);
    rights = lf.lfWeight;
    a.GetFont()->GetLogFont(&lf);
    dialogWeight = lf.lfWeight;
    EXPECT_NE(a.m_btnOK.m_hWnd, nullptr);
    EXPECT_EQ(a.m_stcReserved.m_hWnd, nullptr) << "the template has no such line";
    a.EndDialog(IDOK);
  };
  EXPECT_EQ(about.DoModal(), IDOK);
  EXPECT_EQ(product, FW_BOLD);
  EXPECT_EQ(rights, dialogWeight);
}

TEST_F(AboutBox, IsCentredOverTheApplicationsMainWindow) {
  CWinApp app(L"Zindelo");
  shell_test::ControlDialog main;
  CRect mainRect, aboutRect;
  main.afterInit = [&](shell_test::ControlDialog& m) {
    m.SetWindowPos(nullptr, 100, 80, 800, 600, SWP_NOZORDER);
    m.GetWindowRect(&mainRect);
    // The About box is centred over the window that m_pMainWnd names, so the pointer is set while
    // the inner DoModal runs and cleared before this dialog closes.
    app.m_pMainWnd = &m;
    ProbeAbout about;
    about.afterInit = [&](ProbeAbout& a) {
      a.GetWindowRect(&aboutRect);
      a.EndDialog(IDOK);
    };
    about.DoModal();
    app.m_pMainWnd = nullptr;
    m.EndDialog(IDOK);
  };
  ASSERT_EQ(main.DoModal(), IDOK);
  // The sum of two edges is twice the centre, which avoids a division. For the main window it is
  // 100 + 900 = 1000; an About box of odd width gives 999 or 1001, so a tolerance of 1 allows for
  // half a pixel of rounding.
  EXPECT_NEAR(aboutRect.left + aboutRect.right, mainRect.left + mainRect.right, 1);
  EXPECT_NEAR(aboutRect.top + aboutRect.bottom, mainRect.top + mainRect.bottom, 1);
}
