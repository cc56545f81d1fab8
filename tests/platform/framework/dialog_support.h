// A small dialog template and a dialog class whose behaviour each test sets.
#pragma once

#include <functional>
#include <vector>

#include "framework/framework.h"

namespace dialog_test {

constexpr UINT kTemplate = 9001;
constexpr int kTextId = 1000;
constexpr int kLinkId = 1001;
constexpr UINT WM_RECORD = WM_APP + 1;

inline void RegisterTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // Sizes and positions in a template are dialog units, not pixels.
  t.cx = 200;
  t.cy = 100;
  t.caption = L"Test";
  t.items = {
      {IDOK, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 140, 80, 50, 14},
      {kTextId, L"Static", L"Some text", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 10, 10, 120, 20},
      {kLinkId, L"Static", L"Link", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0, 10, 40, 60, 10},
  };
  RegisterDialogTemplate(kTemplate, t);
}

class TestDialog : public CDialog {
 public:
  // The base class gets just the id, so the template can be registered after it is constructed, as
  // long as that happens before DoModal looks it up.
  explicit TestDialog(CWnd* parent = nullptr) : CDialog(kTemplate, parent) { RegisterTemplate(); }
  std::function<void(TestDialog&)> onInit;
  std::function<void(CDataExchange*)> exchange;
  std::vector<WPARAM> recorded;
  // How many WM_RECORD messages it takes to end the dialog.
  std::size_t endAfter = 1;

  BOOL OnInitDialog() override {
    // The base class runs the data exchange, so bound controls are ready when onInit is called.
    CDialog::OnInitDialog();
    if (onInit) onInit(*this);
    return TRUE;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    if (exchange) exchange(dx);
  }
  LRESULT OnRecord(WPARAM wParam, LPARAM) {
    recorded.push_back(wParam);
    // 77 differs from IDOK and IDCANCEL, so a test can tell this way out from the buttons.
    if (recorded.size() >= endAfter) EndDialog(77);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

}  // namespace dialog_test
