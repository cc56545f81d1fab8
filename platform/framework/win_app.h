// CWinApp: the application object. The program makes one static instance; FrameworkMain runs
// it: InitInstance, then (when it returns TRUE) the message loop, then ExitInstance.
#pragma once

#include "framework/cstring.h"
#include "framework/wnd.h"

constexpr UINT ID_HELP = 57670;

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return m_nExitCode; }
  // The message loop, until WM_QUIT; gives ExitInstance's result.
  virtual int Run();
  // Nothing is kept under the key here: the program stores no profile.
  void SetRegistryKey(LPCWSTR) {}

  CWnd* m_pMainWnd = nullptr;
  // The program file's name without its extension unless the constructor was given one.
  LPCWSTR m_pszAppName = nullptr;

 protected:
  void OnHelp() {}
  int m_nExitCode = 0;
  DECLARE_MESSAGE_MAP()

 private:
  CString m_appName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program's entry hands over here.
int FrameworkMain();
// A message box owned by the main window, captioned with the application's name.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
