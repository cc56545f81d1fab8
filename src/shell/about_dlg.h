// The About box: the product and rights lines, the home page and e-mail links, the logo and OK.
#pragma once

#include "framework/framework.h"
#include "shell/markup_static.h"
#include "shell/xcolor_static.h"
#include "shell/xhyperlink.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

  CMarkupStatic m_wndMarkup;
  CXTPButton m_btnOK;
  CXColorStatic m_stcProduct;
  CXColorStatic m_stcRights;
  CXColorStatic m_stcReserved;
  CXHyperLink m_lnkHomePage;
  CXHyperLink m_lnkEmail;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Draws the logo from the program's resources at (30, 30), 210 x 60 pixels.
  void OnPaint();

  DECLARE_MESSAGE_MAP()
};
