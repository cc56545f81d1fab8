/*
 * Holds the application object and runs its life from construction to exit code. The constructor
 * registers the object in g_app, which FrameworkMain and the Afx functions read, so it must exist
 * before FrameworkMain is called.
 */
#include "framework/win_app.h"

#include <algorithm>

#include "framework/message_box_dialog.h"

namespace {
CWinApp* g_app = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR appName) {
  // The first object made stays the application; a later one does not replace it.
  if (!g_app) g_app = this;
  InstallFrameworkMessageBox();
  if (appName) {
    m_appName = appName;
  } else {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString file(path, static_cast<int>(n));
    // With no separator both searches give -1 and Mid starts at 0. For "C:\apps\demo.exe" the
    // slash is at 7, the dot of "demo.exe" at 4, and the name is "demo".
    int slash = std::max(file.ReverseFind(L'/'), file.ReverseFind(L'\\'));
    file = file.Mid(slash + 1);
    int dot = file.ReverseFind(L'.');
    m_appName = dot > 0 ? file.Left(dot) : file;
  }
  m_pszAppName = m_appName;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

int CWinApp::Run() {
  MSG msg{};
  for (;;) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      m_nExitCode = static_cast<int>(msg.wParam);
      break;
    }
    // An error also ends the loop, leaving the exit code as it was.
    if (got < 0) break;
    DispatchMessageW(&msg);
  }
  return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int FrameworkMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
  InstallFrameworkMessageBox();
  // Works without an application or main window too: the box then has no owner and an empty
  // caption.
  CWnd* main = AfxGetMainWnd();
  CWinApp* app = AfxGetApp();
  return MessageBoxW(main ? main->m_hWnd : nullptr, text, app ? app->m_pszAppName : L"", type);
}
