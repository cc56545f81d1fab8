// A dialog of the tests' own with static controls, for the About box's control classes, and the
// picture that a window and its controls show.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/framework.h"

namespace shell_test {

constexpr UINT kControlTemplate = 9301;
constexpr int kWrapId = 1100;      // left-aligned, narrower than its text
constexpr int kShortId = 1101;     // left-aligned, a short text
constexpr int kCentredId = 1102;   // SS_CENTER | SS_CENTERIMAGE
constexpr int kRightId = 1103;     // SS_RIGHT
constexpr int kLinkId = 1104;      // a link's text, left-aligned
constexpr int kEmptyLinkId = 1105; // no text

void RegisterControlTemplate();

// A dialog on that template; the test binds and drives its controls.
class ControlDialog : public CDialog {
 public:
  ControlDialog();
  std::function<void(CDataExchange*)> exchange;
  std::function<void(ControlDialog&)> afterInit;

  std::function<void(ControlDialog&)> onProbe;  // at WM_APP + 9
  std::vector<WPARAM> linkClicks;               // WM_XHYPERLINK_CLICKED's ids

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnProbe(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

constexpr UINT WM_PROBE = WM_APP + 9;

// The picture of a window as a person sees it: its own, with each child's over its rectangle.
// The window and its children are painted first.
bool Picture(CWnd& wnd, std::vector<std::uint32_t>& argb, int& width, int& height);
// The picture of one window alone (a control's own), painted first.
bool OwnPicture(CWnd& wnd, std::vector<std::uint32_t>& argb, int& width, int& height);

// Pixels whose colour differs from `background`.
int Ink(const std::vector<std::uint32_t>& argb, std::uint32_t background);
// The rows that hold ink, from the first to the last; 0 for none.
int InkHeight(const std::vector<std::uint32_t>& argb, int width, std::uint32_t background);

}  // namespace shell_test
