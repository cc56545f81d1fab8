#include "shell/about_dlg.h"

#include "res/program_resources.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT_DIALOG, nullptr) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDC_ABOUT_PRODUCT, m_stcProduct);
  DDX_Control(pDX, IDC_ABOUT_RIGHTS, m_stcRights);
  DDX_Control(pDX, IDC_ABOUT_RESERVED, m_stcReserved);
  DDX_Control(pDX, IDC_ABOUT_HOMEPAGE, m_lnkHomePage);
  DDX_Control(pDX, IDC_ABOUT_EMAIL, m_lnkEmail);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}
