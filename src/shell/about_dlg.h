// The About box: product and rights lines, the home page and e-mail links, the logo and OK.
#pragma once

#include "framework/framework.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

  CXTPButton m_btnOK;
  CStatic m_stcProduct;
  CStatic m_stcRights;
  CStatic m_stcReserved;
  CStatic m_lnkHomePage;
  CStatic m_lnkEmail;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
