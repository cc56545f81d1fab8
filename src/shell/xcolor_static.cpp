/*
 * Draws a static control's text with a private font and chosen colours. PreSubclassWindow copies
 * the control's font into m_font, SetBold rebuilds that copy through RebuildFont, and OnPaint
 * selects it. Erasing uses a brush made once in the constructor, so it does not follow a later
 * change of m_crBack.
 */
#include "shell/xcolor_static.h"

namespace {

// The control's font, else the stock GUI font, else the stock system font.
HFONT ControlFont(HWND hwnd) {
  // WM_GETFONT gives null when the control uses the system font. The returned handle is not ours
  // to delete, hence the private copy in m_font.
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
  if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (!font) font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  return font;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXColorStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CXColorStatic::CXColorStatic()
    : m_crText(::GetSysColor(COLOR_BTNTEXT)),
      m_crBack(::GetSysColor(COLOR_BTNFACE)),
      m_pBackBrush(new CBrush(m_crBack)) {}

CXColorStatic::~CXColorStatic() {
  m_font.DeleteObject();
  if (m_pBackBrush) {
    m_pBackBrush->DeleteObject();
    delete m_pBackBrush;
    m_pBackBrush = nullptr;
  }
}

void CXColorStatic::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  HFONT font = ControlFont(m_hWnd);
  LOGFONTW lf{};
  // If this fails m_font stays empty and OnPaint draws with the device context's default font.
  if (font && ::GetObjectW(font, sizeof lf, &lf)) m_font.CreateFontIndirect(&lf);
}

void CXColorStatic::SetBold(BOOL bBold) {
  m_bBold = bBold;
  LOGFONTW lf{};
  // A control without a font of its own is rebuilt from the stock GUI font, as it paints.
  HFONT font = ControlFont(m_hWnd);
  // Read from the control's font, not from m_font, so switching bold on and off starts from the
  // same description.
  if (font) ::GetObjectW(font, sizeof lf, &lf);
  lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
  RebuildFont(&lf);
}

void CXColorStatic::RebuildFont(const LOGFONTW* pLogFont) {
  if (!pLogFont) return;
  // A CFont holds one handle; the old one must go before a new font is created in it.
  m_font.DeleteObject();
  LOGFONTW lf = *pLogFont;
  lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
  m_font.CreateFontIndirect(&lf);
  // Without a window the font is still rebuilt, just not shown yet.
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CXColorStatic::OnEraseBkgnd(CDC* pDC) {
  if (!pDC) return FALSE;
  CRect rect;
  GetClientRect(&rect);
  pDC->FillRect(&rect, m_pBackBrush);
  return TRUE;
}

void CXColorStatic::OnPaint() {
  CPaintDC dc(this);
  const int saved = dc.SaveDC();
  dc.SetTextColor(m_crText);
  dc.SetBkColor(m_crBack);
  dc.SetBkMode(OPAQUE);
  if (m_font.GetSafeHandle()) dc.SelectObject(&m_font);

  CString text;
  GetWindowText(text);
  const DWORD style = GetStyle();
  UINT format = DT_LEFT;
  // Left alignment has no style bit of its own, so it is what remains when neither test matches.
  if (style & SS_CENTER) {
    format = DT_CENTER;
  } else if (style & SS_RIGHT) {
    format = DT_RIGHT;
  }
  // DT_VCENTER works only together with DT_SINGLELINE, so a vertically centred text stays on one
  // line while others wrap.
  format |= (style & SS_CENTERIMAGE) ? (DT_VCENTER | DT_SINGLELINE) : DT_WORDBREAK;

  CRect rect;
  GetClientRect(&rect);
  dc.DrawText(text, &rect, format);
  // Puts the original font back, so m_font is no longer selected when the device context is
  // released.
  dc.RestoreDC(saved);
}
