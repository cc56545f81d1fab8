// Tooltips: shown after the pointer rests on the tool while active, never while inactive.
#include <gtest/gtest.h>

#include "dialog_support.h"

namespace {

// Sets up the tip, lets the pointer rest and looks at the tip once from a timer. The findings go
// into members, as the windows are gone when DoModal returns.
class TipDialog : public dialog_test::TestDialog {
 public:
  CToolTipCtrl tip;
  bool activate = true;
  bool visibleAtCheck = false;
  CString textAtCheck;

  BOOL OnInitDialog() override {
    TestDialog::OnInitDialog();
    CWnd* link = GetDlgItem(dialog_test::kLinkId);
    EXPECT_TRUE(tip.Create(link));
    EXPECT_TRUE(tip.AddTool(link, L"http://first.example"));
    // Replaces the text before the tip is shown, so the check sees whether the update took effect.
    tip.UpdateTipText(L"http://second.example", link);
    tip.Activate(activate);
    MSG move{link->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), 0, {0, 0}};
    // The tip learns of the pointer through relayed messages; this one starts its delay.
    tip.RelayEvent(&move);
    // Must be longer than the tip's delay, or the active tip would not be visible yet.
    SetTimer(7, 800);
    return TRUE;
  }

 protected:
  void OnTimer(UINT_PTR) {
    KillTimer(7);
    visibleAtCheck = tip.IsWindowVisible();
    tip.GetWindowText(textAtCheck);
    EndDialog(IDOK);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TipDialog, dialog_test::TestDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(ToolTip, ShowsTheToolTextOnlyWhileActive) {
  TipDialog shown;
  EXPECT_EQ(shown.DoModal(), IDOK);
  EXPECT_TRUE(shown.visibleAtCheck);
  EXPECT_EQ(shown.textAtCheck, L"http://second.example");
  EXPECT_EQ(shown.tip.GetToolText(nullptr), L"");

  TipDialog inactive;
  inactive.activate = false;
  EXPECT_EQ(inactive.DoModal(), IDOK);
  EXPECT_FALSE(inactive.visibleAtCheck);
}

}  // namespace
