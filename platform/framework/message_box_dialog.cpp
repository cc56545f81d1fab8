/*
 * Builds a message box as an in-memory dialog template and turns each way of closing it into a
 * button id. The type flags drive everything: ButtonsOf gives the row of buttons, and the default
 * and Esc choices are picked from that row, both when the template is laid out and when input
 * arrives. The template is made before the base dialog is constructed, and the type is kept for
 * the later key and command handling. FrameworkMessageBox runs one such box to its end, and
 * installing it makes it the default behind MessageBoxW.
 */
#include "framework/message_box_dialog.h"

#include <algorithm>
#include <string>

#include "win32/message_box_hook.h"

namespace {

// Differs from the ids in ButtonsOf, so the text is not taken for a button.
constexpr int kTextId = 0xFFFF;
// Dialog units: the margin, the gap under the text, a button and the gap between buttons.
constexpr int kMargin = 7;
constexpr int kTextGap = 10;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
// The text is wrapped to at most this many pixels.
constexpr int kMaxTextWidth = 420;

const wchar_t* LabelOf(int id) {
  switch (id) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Cancel";
    case IDABORT: return L"Abort";
    case IDRETRY: return L"Retry";
    case IDIGNORE: return L"Ignore";
    case IDYES: return L"Yes";
    case IDNO: return L"No";
    default: return L"";
  }
}

// The template of a box: the text measured in the dialog font and wrapped, the buttons
// centred under it.
DialogTemplate BoxTemplate(LPCWSTR text, LPCWSTR caption, UINT type) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.caption = caption;

  HFONT font = CreateDialogFont(t);
  SIZE base = DialogBaseUnits(font);
  // Keeps the divisions below from dividing by zero when the font gives no usable size.
  if (base.cx <= 0 || base.cy <= 0) base = SIZE{6, 13};
  RECT measured{0, 0, kMaxTextWidth, 0};
  if (HDC dc = CreateCompatibleDC(nullptr)) {
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    // The font must be out of the context before it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  DeleteObject(font);
  // Pixels to dialog units, rounded up so that nothing is cut.
  int textWidth = static_cast<int>((std::max<LONG>(measured.right, 1) * 4 + base.cx - 1) / base.cx) + 1;
  int textHeight = static_cast<int>((std::max<LONG>(measured.bottom, base.cy) * 8 + base.cy - 1) / base.cy);

  std::vector<int> buttons = CMessageBoxDialog::ButtonsOf(type);
  const int count = static_cast<int>(buttons.size());
  // Three buttons take 3 * 50 + 2 * 4 = 158 units; with text of 68 the box is 158 + 14 = 172 wide
  // and the row starts at x = 7.
  const int row = count * kButtonWidth + (count - 1) * kButtonGap;
  const int width = std::max({textWidth, row, 100}) + 2 * kMargin;
  const int buttonsTop = kMargin + textHeight + kTextGap;
  t.cx = static_cast<short>(width);
  t.cy = static_cast<short>(buttonsTop + kButtonHeight + kMargin);
  t.items.push_back({kTextId, L"Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT, 0,
                     static_cast<short>(kMargin), static_cast<short>(kMargin), static_cast<short>(textWidth),
                     static_cast<short>(textHeight)});
  const int defaultId = CMessageBoxDialog::DefaultButtonOf(type);
  int x = (width - row) / 2;
  for (int id : buttons) {
    DWORD style = WS_CHILD | WS_VISIBLE | (id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    t.items.push_back({id, L"Button", LabelOf(id), style, 0, static_cast<short>(x), static_cast<short>(buttonsTop),
                       static_cast<short>(kButtonWidth), static_cast<short>(kButtonHeight)});
    x += kButtonWidth + kButtonGap;
  }
  return t;
}

}  // namespace

std::vector<int> CMessageBoxDialog::ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int CMessageBoxDialog::DefaultButtonOf(UINT type) {
  std::vector<int> buttons = ButtonsOf(type);
  std::size_t index = 0;
  if ((type & MB_DEFMASK) == MB_DEFBUTTON2) index = 1;
  if ((type & MB_DEFMASK) == MB_DEFBUTTON3) index = 2;
  // A default position beyond the row falls back to the first button: MB_DEFBUTTON3 on a Yes/No
  // box gives IDYES.
  return buttons[index < buttons.size() ? index : 0];
}

int CMessageBoxDialog::EscapeButtonOf(UINT type) {
  std::vector<int> buttons = ButtonsOf(type);
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
  return buttons.size() == 1 ? buttons.front() : 0;
}

CMessageBoxDialog::CMessageBoxDialog(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
    : CDialog(BoxTemplate(text ? text : L"", caption ? caption : L"Error", type), owner), m_type(type) {}

INT_PTR CMessageBoxDialog::DoModal() {
  INT_PTR result = CDialog::DoModal();
  // A negative result from the base means failure and becomes 0, which is no button's id.
  return result < 0 ? 0 : result;
}

// Enter ends the box with the default button whichever control has the focus. Esc is consumed even
// where no button answers to it, so it goes no further.
BOOL CMessageBoxDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || !Contains(msg->hwnd)) return FALSE;
  if (msg->wParam == static_cast<WPARAM>(VK_RETURN)) {
    EndDialog(DefaultButtonOf(m_type));
    return TRUE;
  }
  if (msg->wParam == static_cast<WPARAM>(VK_ESCAPE)) {
    if (int id = EscapeButtonOf(m_type)) EndDialog(id);
    return TRUE;
  }
  return FALSE;
}

void CMessageBoxDialog::OnOK() { EndDialog(IDOK); }

// Cancel, the close box included.
void CMessageBoxDialog::OnCancel() {
  if (int id = EscapeButtonOf(m_type)) EndDialog(id);
}

BOOL CMessageBoxDialog::OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const int id = LOWORD(wParam);
  std::vector<int> buttons = ButtonsOf(m_type);
  // IDOK and IDCANCEL are left to the base class; the other ids count only as clicks on a button
  // this box has.
  if (id != IDOK && id != IDCANCEL && HIWORD(wParam) == BN_CLICKED &&
      std::find(buttons.begin(), buttons.end(), id) != buttons.end()) {
    EndDialog(id);
    *result = 0;
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam, result);
}

int FrameworkMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  CMessageBoxDialog box(owner, text, caption, type);
  return static_cast<int>(box.DoModal());
}

void InstallFrameworkMessageBox() { Win32SetDefaultMessageBox(FrameworkMessageBox); }
