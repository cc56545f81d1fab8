// CXColorStatic: a static text control that paints its window text itself, with its own copy
// of the control's font (which can be made bold), in a text colour on an opaque background.
#pragma once

#include "framework/framework.h"

class CXColorStatic : public CStatic {
 public:
  // Text and background colours are the system's button colours at this moment.
  CXColorStatic();
  ~CXColorStatic() override;

  void SetBold(BOOL bBold);
  // Rebuilds the control's font from the description with the bold setting and redraws at once.
  void RebuildFont(const LOGFONTW* pLogFont);

  CFont m_font;
  COLORREF m_crText;
  COLORREF m_crBack;
  CBrush* m_pBackBrush;
  BOOL m_bBold = FALSE;

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()
};
