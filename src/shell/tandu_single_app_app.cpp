/*
 * Brackets the modal main dialog between the start of common controls, COM and GDI+ and their
 * shutdown in ExitInstance.
 */
#include "shell/tandu_single_app_app.h"

#include "framework/app_startup.h"
#include "framework/gdiplus.h"
#include "shell/tandu_single_app_dlg.h"
#include "speechapi/com_base.h"

BEGIN_MESSAGE_MAP(CTanduSingleAppApp, CWinApp)
  ON_COMMAND(ID_HELP, CTanduSingleAppApp::OnHelp)
END_MESSAGE_MAP()

CTanduSingleAppApp::CTanduSingleAppApp() = default;

BOOL CTanduSingleAppApp::InitInstance() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  CWinApp::InitInstance();
  AfxEnableControlContainer();

  CoInitialize(nullptr);
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
  XTPDeclareDpiAware();
  SetRegistryKey(L"Local AppWizard-Generated Applications");

  {
    // The block destroys the dialog and its members while COM and GDI+ are still up; m_pMainWnd is
    // cleared first so that it does not outlive its target.
    CTanduSingleAppDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
  }
  return FALSE;
}

int CTanduSingleAppApp::ExitInstance() {
  // Reverse order of InitInstance: GDI+ goes down before COM.
  Gdiplus::GdiplusShutdown(m_gdiplusToken);
  m_gdiplusToken = 0;
  CoUninitialize();
  return CWinApp::ExitInstance();
}
