// CXHyperLink: a static text control shown as a hyperlink. Its text is drawn in the link
// colour, in the visited colour once its URL has been opened and in the hover colour (and
// underlined) while the mouse is over it; the cursor over it is a hand; a click opens the URL
// through the desktop, with the browser registered for ".htm" files as the fallback.
#pragma once

#include "framework/framework.h"
#include "framework/tool_tip_ctrl.h"

// Sent (not posted) to the parent after a click when the link notifies its parent: wParam is
// the control's id, lParam 0.
extern const UINT WM_XHYPERLINK_CLICKED;

class CXHyperLink : public CStatic {
 public:
  CXHyperLink();
  ~CXHyperLink() override;

  void SetURL(CString strURL);
  void SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover);
  void EnableTooltip(BOOL bEnable);
  void SetNotifyParent(BOOL bNotify) { m_bNotifyParent = bNotify; }

  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Opens the URL: above 32 on success. An empty URL opens nothing and counts as success.
  static int OpenURL(LPCWSTR url);
  // Reads the default value of an open key through a buffer of MAX_PATH characters into out
  // (which holds MAX_PATH), and closes the key.
  static LONG ReadRegDefault(HKEY hKey, WCHAR* out);

  COLORREF m_crLink;
  COLORREF m_crVisited;
  COLORREF m_crHover;
  BOOL m_bHover = FALSE;
  BOOL m_bVisited = FALSE;
  CString m_strURL;
  CFont m_fontUnderline;
  CFont m_fontNormal;
  HCURSOR m_hLinkCursor = nullptr;
  CToolTipCtrl m_toolTip;
  BOOL m_bNotifyParent = FALSE;
  BOOL m_bToolTip = TRUE;

 protected:
  void PreSubclassWindow() override;
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnTimer(UINT_PTR nIDEvent);
  void OnClicked();
  BOOL OnEraseBkgnd(CDC* pDC);

  void FitToText();
  void SetDefaultCursor();

  DECLARE_MESSAGE_MAP()
};
