/*
 * Builds dialogs from templates and runs them modally. DoModal has Create make the window and its
 * controls, sends WM_INITDIALOG, then shows the dialog and runs its own message loop. Commands
 * reach OnOK and OnCancel through the message map, and EndDialog sets the result and the flag that
 * ends the loop. DoModal destroys the window only after the loop has returned, so handlers can
 * still use it after calling EndDialog.
 */
#include "framework/dialog.h"

#include <algorithm>

#include "framework/dialog_items.h"
#include "framework/dialog_template.h"
#include "framework/resources.h"
#include "framework/win_app.h"

namespace {

// Set by the modal loop before it passes a message on, so a handler that calls GetMessagePos gets
// the position of the message being handled.
thread_local MSG t_lastMessage{};

bool IsInput(UINT message) {
  return (message >= WM_KEYDOWN && message <= 0x0109) || (message >= WM_MOUSEMOVE && message <= 0x020E);
}

}  // namespace

DWORD GetMessagePos() {
  // x goes into the low word and y into the high one. Narrowing to WORD first keeps a negative x
  // from spilling into y: -1 becomes 0xFFFF.
  return static_cast<DWORD>(static_cast<WORD>(t_lastMessage.pt.x)) |
         (static_cast<DWORD>(static_cast<WORD>(t_lastMessage.pt.y)) << 16);
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  // A control that already has a window is left alone, so later UpdateData calls do not bind it
  // again.
  if (!exchange || !exchange->m_pDlgWnd || control.m_hWnd) return;
  HWND item = framework_internal::FindItem(exchange->m_pDlgWnd->m_hWnd, id);
  if (item) control.SubclassWindow(item);
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, CDialog::OnOK)
  ON_COMMAND(IDCANCEL, CDialog::OnCancel)
  ON_MESSAGE(WM_INITDIALOG, CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(const DialogTemplate& dialogTemplate, HWND owner)
    : m_nIDTemplate(0),
      m_pParentWnd(nullptr),
      m_ownTemplate(std::make_unique<DialogTemplate>(dialogTemplate)),
      m_hOwner(owner) {}

CDialog::~CDialog() {
  // The window goes before the font, which it and its controls were told to use.
  if (m_hWnd) CWnd::DestroyWindow();
  if (m_hFont) DeleteObject(m_hFont);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

void CDialog::OnOK() {
  // OnOK leaves the dialog open when UpdateData fails.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  m_nResult = result;
  m_bEnded = true;
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
}

bool CDialog::Contains(HWND hwnd) const {
  for (int depth = 0; hwnd && depth < 64; ++depth) {
    if (hwnd == m_hWnd) return true;
    // For a window that is not a child, GetParent can return its owner, so the walk stops there;
    // otherwise a popup owned by the dialog would count as part of it. The depth limit bounds the
    // walk.
    if (!(::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)) return false;
    hwnd = ::GetParent(hwnd);
  }
  return false;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || !Contains(msg->hwnd)) return FALSE;
  int command = 0;
  if (msg->wParam == static_cast<WPARAM>(VK_RETURN)) command = IDOK;
  if (msg->wParam == static_cast<WPARAM>(VK_ESCAPE)) command = IDCANCEL;
  if (!command) return FALSE;
  HWND button = framework_internal::FindItem(m_hWnd, command);
  // Sent as a button click, so Enter and Escape take the same path through the message map as the
  // buttons do. It is sent even when the dialog has no such button.
  SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return TRUE;
}

bool CDialog::Create() {
  // A template given to the constructor takes precedence over one looked up by number.
  const DialogTemplate* t = m_ownTemplate ? m_ownTemplate.get() : FindDialogTemplate(m_nIDTemplate);
  if (!t) return false;
  framework_internal::RegisterClasses();
  if (!m_hFont) m_hFont = CreateDialogFont(*t);
  const SIZE base = DialogBaseUnits(m_hFont);
  const RECT client = DialogUnitsToPixels(RECT{0, 0, t->cx, t->cy}, base);

  // Without a parent or an owner of its own, the application's main window owns the dialog.
  CWnd* ownerWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  HWND owner = ownerWnd && ownerWnd != this ? ownerWnd->m_hWnd : nullptr;
  if (!m_pParentWnd && m_hOwner) owner = m_hOwner;
  if (owner && !::IsWindow(owner)) owner = nullptr;
  // The window stays hidden while it is filled; DoModal shows it after WM_INITDIALOG.
  const DWORD style = (t->style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  HWND hwnd = ::CreateWindowExW(t->exStyle, framework_internal::kDialogClass, t->caption, style, 0, 0,
                                client.right, client.bottom, owner, nullptr, nullptr, nullptr);
  if (!hwnd) return false;
  // The template gives the client size; the outer size adds the frame.
  RECT inner{}, outer{};
  ::GetClientRect(hwnd, &inner);
  ::GetWindowRect(hwnd, &outer);
  // If a 300-pixel request leaves 290 inside the frame, the width becomes 300 + 300 - 290 = 310.
  int width = client.right + (outer.right - outer.left) - inner.right;
  int height = client.bottom + (outer.bottom - outer.top) - inner.bottom;
  int x = 0, y = 0;
  if (owner) {
    RECT o{};
    ::GetWindowRect(owner, &o);
    // Centres on the owner: with the owner from 100 to 900 and a width of 310, x is 100 + 490 / 2
    // = 345. The lower limit keeps the left edge from going negative.
    x = std::max<LONG>(0, o.left + ((o.right - o.left) - width) / 2);
    y = std::max<LONG>(0, o.top + ((o.bottom - o.top) - height) / 2);
  }
  ::SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER);

  // The object is attached before the controls are made, so it already handles the window's
  // messages by then.
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return false;
  }
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
  for (const DialogItem& item : t->items) {
    const wchar_t* cls = framework_internal::ClassForTemplate(item.className);
    // An item whose class is not known is left out, and the rest of the dialog is still built.
    if (!cls) continue;
    RECT r = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
    HWND control = ::CreateWindowExW(item.exStyle, cls, item.text, (item.style | WS_CHILD) & ~WS_POPUP, r.left,
                                     r.top, r.right - r.left, r.bottom - r.top, hwnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), nullptr, nullptr);
    if (!control) continue;
    framework_internal::NoteItem(hwnd, item.id, control);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
  }
  return true;
}

INT_PTR CDialog::DoModal() {
  // Resetting both lets the same object be run again.
  m_bEnded = false;
  m_nResult = -1;
  if (!Create()) return -1;
  // The owner takes no input while the dialog is open; shown, the dialog is the active window
  // and has the keyboard.
  HWND owner = ::GetParent(m_hWnd);
  // EnableWindow tells whether the window was disabled before, so this is true only for an owner
  // that was enabled. One that something else had disabled is not enabled at the end.
  const bool disabledOwner = owner && !::EnableWindow(owner, FALSE);
  SendMessage(WM_INITDIALOG, 0, 0);
  // OnInitDialog may already have called EndDialog; then the dialog is never shown and that result
  // is returned.
  INT_PTR result = m_nResult;
  if (!m_bEnded) {
    ::ShowWindow(m_hWnd, SW_SHOW);
    result = RunModalLoop();
  }
  // The owner gets the keyboard back before the dialog goes, so that no other window of the
  // desktop comes between.
  if (disabledOwner) ::EnableWindow(owner, TRUE);
  // A handler may have destroyed the owner while the loop ran.
  if (owner && ::IsWindow(owner)) {
    const HWND active = ::GetActiveWindow();
    // Activation moves only when no window or this dialog has it, so another active window keeps
    // it.
    if (!active || active == m_hWnd) ::SetActiveWindow(owner);
  }
  DestroyWindow();
  return result;
}

INT_PTR CDialog::RunModalLoop() {
  while (!m_bEnded) {
    MSG msg{};
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // WM_QUIT ends this loop and every loop outside it.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      m_nResult = -1;
      break;
    }
    if (got < 0) break;
    t_lastMessage = msg;
    // While the dialog is open, the other windows of the thread take no input.
    if (IsInput(msg.message) && !Contains(msg.hwnd)) continue;
    // The window under the pointer chooses the cursor; the arrow when it does not.
    if (msg.message == WM_MOUSEMOVE &&
        (framework_internal::IsFrameworkWindow(msg.hwnd) || CWnd::FromHandlePermanent(msg.hwnd))) {
      LRESULT chosen = ::SendMessageW(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd),
                                      MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(WM_MOUSEMOVE)));
      if (!chosen) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    bool taken = false;
    // Each object from the target window up to the dialog may take the message, innermost first. A
    // message without a window skips this walk.
    for (HWND h = msg.hwnd; h && !taken; h = ::GetParent(h)) {
      if (CWnd* wnd = CWnd::FromHandlePermanent(h)) taken = wnd->PreTranslateMessage(&msg);
      // Going further would offer the message to the dialog's owner.
      if (h == m_hWnd) break;
    }
    if (!taken) ::DispatchMessageW(&msg);
  }
  return m_nResult;
}
