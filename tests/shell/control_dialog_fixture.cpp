/*
 * Builds a dialog from a template made in memory, lets a test hook into its start, and reads back
 * what its windows have painted. Constructing the dialog registers the template; DoModal then
 * leads to OnInitDialog, where the exchange callback binds the controls before afterInit uses
 * them, so both callbacks have to be set beforehand. The picture functions fill an array of width
 * * height pixels, row by row, which Ink and InkHeight compare with a background colour.
 */
#include "control_dialog_fixture.h"

#include "shell/xhyperlink.h"
#include "win32/window_frames.h"

namespace shell_test {

void RegisterControlTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = 240;
  t.cy = 160;
  t.caption = L"Controls";
  const DWORD text = WS_CHILD | WS_VISIBLE | 0x00020000;  // WS_GROUP
  t.items = {
      {kWrapId, L"Static", L"A line of words that is much wider than its narrow control", text | SS_LEFT, 0, 10, 10,
       60, 40},
      {kShortId, L"Static", L"Short text", text | SS_LEFT, 0, 10, 60, 100, 10},
      {kCentredId, L"Static", L"Centre", text | SS_CENTER | SS_CENTERIMAGE, 0, 120, 10, 100, 20},
      {kRightId, L"Static", L"Right", text | SS_RIGHT, 0, 120, 40, 100, 10},
      {kLinkId, L"Static", L"https://example.org/page", text | SS_LEFT, 0, 10, 80, 200, 10},
      {kEmptyLinkId, L"Static", L"", text | SS_LEFT, 0, 10, 100, 200, 10},
  };
  RegisterDialogTemplate(kControlTemplate, t);
}

BEGIN_MESSAGE_MAP(ControlDialog, CDialog)
  ON_REGISTERED_MESSAGE(WM_XHYPERLINK_CLICKED, ControlDialog::OnLinkClicked)
  ON_MESSAGE(WM_PROBE, ControlDialog::OnProbe)
END_MESSAGE_MAP()

LRESULT ControlDialog::OnLinkClicked(WPARAM wParam, LPARAM) {
  linkClicks.push_back(wParam);
  return 0;
}

LRESULT ControlDialog::OnProbe(WPARAM, LPARAM) {
  if (onProbe) onProbe(*this);
  return 0;
}

ControlDialog::ControlDialog() : CDialog(kControlTemplate) { RegisterControlTemplate(); }

BOOL ControlDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (afterInit) afterInit(*this);
  return TRUE;
}

void ControlDialog::DoDataExchange(CDataExchange* dx) {
  if (exchange) exchange(dx);
}

bool OwnPicture(CWnd& wnd, std::vector<std::uint32_t>& argb, int& width, int& height) {
  // Invalidate marks the whole window and UpdateWindow paints it at once instead of waiting for
  // the message loop, so the frame read next is a fresh one.
  wnd.Invalidate(TRUE);
  wnd.UpdateWindow();
  return Win32ReadPresentedFrame(wnd.m_hWnd, argb, width, height);
}

bool Picture(CWnd& wnd, std::vector<std::uint32_t>& argb, int& width, int& height) {
  if (!OwnPicture(wnd, argb, width, height)) return false;
  // Children are laid over the picture in the order of this list. Ids that the window lacks are
  // skipped, so one list serves different dialogs; a control with another id shows up only once it
  // is added here.
  for (int id : {IDOK, 1000, 1001, 1002, 1003, 1004, kWrapId, kShortId, kCentredId, kRightId, kLinkId, kEmptyLinkId}) {
    CWnd* item = wnd.GetDlgItem(id);
    std::vector<std::uint32_t> part;
    int pw = 0, ph = 0;
    if (!item || !::IsWindowVisible(item->m_hWnd) || !OwnPicture(*item, part, pw, ph)) continue;
    CRect r;
    item->GetWindowRect(&r);
    wnd.ScreenToClient(&r);
    for (int y = 0; y < ph; ++y) {
      for (int x = 0; x < pw; ++x) {
        const int tx = r.left + x, ty = r.top + y;
        // A child may reach past the window: with r.left = -2 its first two columns are dropped.
        // Without this test such pixels would land in a neighbouring row or outside the array.
        if (tx >= 0 && ty >= 0 && tx < width && ty < height) {
          argb[static_cast<std::size_t>(ty) * width + tx] = part[static_cast<std::size_t>(y) * pw + x];
        }
      }
    }
  }
  return true;
}

int Ink(const std::vector<std::uint32_t>& argb, std::uint32_t background) {
  int n = 0;
  for (std::uint32_t p : argb) n += (p & 0xFFFFFF) != (background & 0xFFFFFF);
  return n;
}

int InkHeight(const std::vector<std::uint32_t>& argb, int width, std::uint32_t background) {
  int first = -1, last = -1;
  for (std::size_t i = 0; i < argb.size(); ++i) {
    if ((argb[i] & 0xFFFFFF) == (background & 0xFFFFFF)) continue;
    const int row = static_cast<int>(i / static_cast<std::size_t>(width));
    if (first < 0) first = row;
    last = row;
  }
  // Blank rows in between count too: with width 4, ink at indices 5 and 14 lies in rows 1 and 3,
  // which gives 3 - 1 + 1 = 3.
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace shell_test
