/*
 * Turns a static control into a clickable link. PreSubclassWindow makes a plain and an underlined
 * font, shrinks or grows the window to its text and sets up cursor and tooltip. The first mouse
 * move switches to the hover look and starts a timer, which polls the pointer and restores the
 * plain look once it has left. A click goes through OpenURL, whose result decides the visited
 * state. The URL and the displayed text are separate: SetURL changes the target, not the label.
 */
#include "shell/xhyperlink.h"

#include <string>

#include "framework/registered_messages.h"

// Registering the same string gives the same number throughout the session, so a parent can
// recognise the message by its name.
const UINT WM_XHYPERLINK_CLICKED = RegisterWindowMessageW(L"WM_XHYPERLINK_CLICKED");

namespace {

constexpr UINT_PTR kHoverTimer = 100;
constexpr UINT kHoverPeriod = 100;
constexpr UINT_PTR kToolId = 1;
// Includes the terminating null, so a command line has at most 519 characters.
constexpr int kCommandChars = 520;

}  // namespace

BEGIN_MESSAGE_MAP(CXHyperLink, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_CONTROL_REFLECT(STN_CLICKED, CXHyperLink::OnClicked)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CXHyperLink::CXHyperLink() : m_crLink(RGB(0, 0, 238)), m_crVisited(RGB(85, 26, 139)), m_crHover(RGB(255, 0, 0)) {}

CXHyperLink::~CXHyperLink() {
  // This is the copy made in SetDefaultCursor, so the control owns it.
  if (m_hLinkCursor) DestroyCursor(m_hLinkCursor);
  m_hLinkCursor = nullptr;
  m_fontUnderline.DeleteObject();
}

void CXHyperLink::SetURL(CString strURL) {
  m_strURL = strURL;
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    // Fits to the window text, so a longer URL alone does not widen the control.
    FitToText();
    if (m_toolTip.m_hWnd) m_toolTip.UpdateTipText(strURL, this, kToolId);
  }
}

void CXHyperLink::SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover) {
  m_crLink = crLink;
  m_crVisited = crVisited;
  m_crHover = crHover;
  if (m_hWnd && ::IsWindow(m_hWnd)) Invalidate(TRUE);
}

// The tooltip window is made in PreSubclassWindow, and only if the flag is set by then; afterwards
// this call just activates or silences it.
void CXHyperLink::EnableTooltip(BOOL bEnable) {
  m_bToolTip = bEnable;
  if (m_toolTip.m_hWnd) m_toolTip.Activate(bEnable);
}

BOOL CXHyperLink::DestroyWindow() {
  // The timer belongs to the window, so it is stopped while the handle is still valid.
  if (m_hWnd) KillTimer(kHoverTimer);
  return CStatic::DestroyWindow();
}

BOOL CXHyperLink::PreTranslateMessage(MSG* pMsg) {
  // The tooltip learns of mouse movement through these relayed messages.
  if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(pMsg);
  return CStatic::PreTranslateMessage(pMsg);
}

void CXHyperLink::PreSubclassWindow() {
  // Without SS_NOTIFY a static control sends no STN_CLICKED and lets the mouse through to its
  // parent.
  ModifyStyle(0, SS_NOTIFY);
  CString text;
  GetWindowText(text);
  // A URL set before the control was bound wins; otherwise the label doubles as the target.
  if (m_strURL.IsEmpty()) m_strURL = text;
  // An empty label shows the URL instead. The fit here runs before the fonts exist and is
  // corrected by the one further down.
  if (text.IsEmpty()) {
    SetWindowText(L"");
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    SetWindowText(m_strURL);
    FitToText();
  }

  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (!font) font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  LOGFONTW lf{};
  // Both fonts come from one description and differ in the underline alone, so hovering does not
  // change the typeface or size.
  if (font && ::GetObjectW(font, sizeof lf, &lf)) {
    m_fontNormal.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&lf);
  }

  // Must follow the font creation, since the text is measured in the underlined font.
  FitToText();
  SetDefaultCursor();

  if (m_bToolTip) {
    CRect client;
    GetClientRect(&client);
    m_toolTip.Create(this, 0);
    m_toolTip.AddTool(this, m_strURL, &client, kToolId);
  }
  CStatic::PreSubclassWindow();
}

// Resizes the window to its text and keeps the edge or centre that the alignment style names. With
// a borderless window 200 wide and a text 120 wide, left alignment moves the right edge in by 80,
// right alignment moves the left edge, and centring moves each side by 40.
void CXHyperLink::FitToText() {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return;
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  // SetWindowPos takes a child's position in its parent's coordinates, so the screen rectangles
  // are converted.
  if (CWnd* parent = GetParent()) {
    parent->ScreenToClient(&window);
    parent->ScreenToClient(&client);
  }

  CString text;
  GetWindowText(text);
  SIZE extent{};
  HDC dc = ::GetDC(m_hWnd);
  if (dc) {
    // The previous font is selected back before the context is released; if there is no underlined
    // font, the default one measures.
    HGDIOBJ previous = m_fontUnderline.GetSafeHandle() ? ::SelectObject(dc, m_fontUnderline.GetSafeHandle()) : nullptr;
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    if (previous) ::SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
  }

  // The difference between window and client width is the border, which has to be added to the
  // bare text.
  const int newWidth = extent.cx + (window.Width() - client.Width());
  const int newHeight = extent.cy + (window.Height() - client.Height());
  const DWORD style = GetStyle();
  if (style & SS_CENTERIMAGE) {
    // Negative when the text is taller than the window: height 10 and text 16 give -3, which grows
    // the window by 3 at top and bottom.
    const int d = (window.Height() - newHeight) / 2;
    window.top += d;
    window.bottom -= d;
  } else {
    window.bottom = window.top + newHeight;
  }
  if (style & SS_CENTER) {
    const int d = (window.Width() - newWidth) / 2;
    window.left += d;
    window.right -= d;
  } else if (style & SS_RIGHT) {
    window.left = window.right - newWidth;
  } else {
    window.right = window.left + newWidth;
  }
  SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER);
}

// LoadCursorW returns a shared cursor that must not be destroyed; the copy is what the destructor
// may destroy.
void CXHyperLink::SetDefaultCursor() {
  if (m_hLinkCursor) return;
  // The desktop's hand cursor; there is no help program to borrow one from here.
  if (HCURSOR hand = LoadCursorW(nullptr, IDC_HAND)) m_hLinkCursor = CopyIcon(hand);
}

// Hover outranks visited, and visited outranks the normal colour. The hollow brush leaves the
// background to OnEraseBkgnd, and returning a brush at all marks the reflected message as handled,
// so the parent does not choose the colours.
HBRUSH CXHyperLink::CtlColor(CDC* pDC, UINT) {
  if (pDC) {
    pDC->SetTextColor(m_bHover ? m_crHover : m_bVisited ? m_crVisited : m_crLink);
    pDC->SetBkMode(TRANSPARENT);
  }
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CXHyperLink::OnEraseBkgnd(CDC* pDC) {
  if (!pDC) return FALSE;
  CRect rect;
  GetClientRect(&rect);
  pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
  return TRUE;
}

BOOL CXHyperLink::OnSetCursor(CWnd*, UINT, UINT) {
  // FALSE leaves the cursor to the default handling.
  if (!m_hLinkCursor) return FALSE;
  ::SetCursor(m_hLinkCursor);
  return TRUE;
}

void CXHyperLink::OnMouseMove(UINT nFlags, CPoint point) {
  // Only the move that enters the link does this work; later moves find the flag set and neither
  // change the font nor restart the timer.
  if (!m_bHover) {
    m_bHover = TRUE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontUnderline.GetSafeHandle()), TRUE);
    Invalidate(TRUE);
    SetTimer(kHoverTimer, kHoverPeriod);
  }
  CStatic::OnMouseMove(nFlags, point);
}

void CXHyperLink::OnTimer(UINT_PTR nIDEvent) {
  // The timer message names no point, so the pointer is taken from the message position in screen
  // coordinates. The short casts keep the sign on a monitor left of or above the primary one:
  // 0xFFF6 becomes -10, not 65526.
  const DWORD pos = GetMessagePos();
  CPoint point(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
  ScreenToClient(&point);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) {
    // Leaving ends the polling; the next mouse move sets the flag and starts the timer again.
    m_bHover = FALSE;
    KillTimer(kHoverTimer);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontNormal.GetSafeHandle()), TRUE);
    client.bottom += 10;
    InvalidateRect(&client, TRUE);
  }
  CStatic::OnTimer(nIDEvent);
}

void CXHyperLink::OnClicked() {
  m_bHover = FALSE;
  const int result = OpenURL(m_strURL);
  // Results above 32 mean success, as with ShellExecuteW. A failed click also clears an earlier
  // visited state.
  m_bVisited = result > 32;
  if (!m_bVisited) {
    ::MessageBeep(MB_ICONEXCLAMATION);
  } else {
    Invalidate(TRUE);
  }
  // The parent is told of every click, whether or not the URL opened; wParam carries the control's
  // id.
  if (m_bNotifyParent) {
    if (CWnd* parent = GetParent()) {
      parent->SendMessage(WM_XHYPERLINK_CLICKED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    }
  }
}

// Reads the key's default value and closes the key on success and failure alike, so the caller
// must not use it again. A given out must hold MAX_PATH characters; it stays untouched if the read
// fails, which includes a value too long for the buffer.
LONG CXHyperLink::ReadRegDefault(HKEY hKey, WCHAR* out) {
  WCHAR data[MAX_PATH] = {};
  DWORD size = sizeof data;
  const LONG result = RegQueryValueExW(hKey, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  if (result == ERROR_SUCCESS && out) {
    // A registry string may be stored without its terminating null, so one is forced.
    data[MAX_PATH - 1] = 0;
    for (int i = 0; i < MAX_PATH; ++i) {
      out[i] = data[i];
      if (!data[i]) break;
    }
  }
  RegCloseKey(hKey);
  return result;
}

int CXHyperLink::OpenURL(LPCWSTR url) {
  // An empty URL counts as opened: 36 is above the limit of 32 that OnClicked tests.
  if (!url || !*url) return 36;
  const int shell = static_cast<int>(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOW)));
  if (shell > 32) return shell;

  // The fallback splits its command line into arguments: a URL with blanks or quotes would
  // split into more than one, so it is not given to a command line at all.
  const std::wstring target(url);
  // A leading hyphen is refused as well, because the program started could take it for an option.
  if (target.find_first_of(L" \t\"") != std::wstring::npos || target.front() == L'-') return shell;

  WCHAR className[MAX_PATH] = {};
  HKEY key = nullptr;
  // From here on a failed step returns ShellExecuteW's own code, at most 32, so the caller still
  // sees a failure.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return shell;
  if (ReadRegDefault(key, className) != ERROR_SUCCESS) return shell;

  // The default value of .htm names a class, and that class holds the open command: htmlfile leads
  // to htmlfile\shell\open\command.
  std::wstring commandKey = std::wstring(className) + L"\\shell\\open\\command";
  WCHAR command[MAX_PATH] = {};
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, commandKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return shell;
  if (ReadRegDefault(key, command) != ERROR_SUCCESS) return shell;

  std::wstring line(command);
  std::size_t cut = line.find(L"\"%1\"");
  // The quoted placeholder is tried first so that its opening quote is removed too. Everything
  // from the placeholder on is cut: b.exe "%1" -x becomes b.exe, followed by blanks and the URL.
  // Without a placeholder the URL is simply appended.
  if (cut == std::wstring::npos) cut = line.find(L"%1");
  if (cut != std::wstring::npos) line.erase(cut);
  line += L' ';
  line += target;
  if (line.size() >= static_cast<std::size_t>(kCommandChars)) return shell;  // does not fit the command buffer

  // WinExec takes an ANSI string; four bytes per character leave room for multibyte code pages.
  char ansi[kCommandChars * 4] = {};
  if (WideCharToMultiByte(CP_ACP, 0, line.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr) <= 0) return shell;
  return static_cast<int>(WinExec(ansi, SW_SHOW));
}
