/*
 * Hosts the game in a dialog window. The constructor makes the dictionary and finds the program's
 * folder; OnInitDialog, once there is a window, prepares sound, speech and dictionary data, then
 * makes the game and starts the engine. After that the dialog mostly answers messages posted by
 * the game thread. DestroyWindow takes things down the other way round, the game before the
 * dictionary.
 */
#include "shell/tandu_single_app_dlg.h"

#include "dictionary/zevoda_zira_rudazu.h"
#include "game/engine_host.h"
#include "framework/program_images.h"
#include "game/link_game.h"
#include "shell/about_dlg.h"
#include "shell/app_messages.h"
#include "shell/program_folder.h"

BEGIN_MESSAGE_MAP(CTanduSingleAppDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_MESSAGE(WM_QUIT_GAME, CTanduSingleAppDlg::OnQuitGame)
  ON_MESSAGE(WM_SHOW_ABOUT, CTanduSingleAppDlg::OnShowAbout)
  ON_MESSAGE(WM_SPEAK_TEXT, CTanduSingleAppDlg::OnSpeakText)
  ON_MESSAGE(WM_LEVEL_NOTICE, CTanduSingleAppDlg::OnLevelNotice)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CTanduSingleAppDlg::CTanduSingleAppDlg() : CDialog(IDD_MAIN_DIALOG, nullptr) {
  // The icon is found by id, so the program's resources must be registered before this object is
  // constructed.
  m_hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP_ICON));
  m_pDicManager = new ZEVOdaZiraRudazu();
  // If the call fails the zeroed buffer stays empty, and so does m_strAppPath.
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  m_strAppPath = FolderOfProgramPath(path);
}

CTanduSingleAppDlg::~CTanduSingleAppDlg() {
  // A dialog whose window was never made has not given these back in DestroyWindow.
  if (m_pDicManager) {
    // The buffer is freed through the dictionary, so this must precede the delete.
    if (m_pSoundBuf) m_pDicManager->FreeSoundFile(m_pSoundBuf);
    delete m_pDicManager;
  }
  m_pSoundBuf = nullptr;
  m_pDicManager = nullptr;
}

BOOL CTanduSingleAppDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  // Pixels, replacing the template's dialog units. SWP_NOZORDER makes the null window argument
  // ignored.
  SetWindowPos(nullptr, 0, 0, 896, 600, SWP_NOZORDER);

  m_sound.Initial(m_hWnd, 1);
  // A speech failure is reported but does not stop the start-up.
  if (!m_tts.Initialize()) AfxMessageBox(m_tts.m_szError, MB_OK, 0);

  m_pDicManager->SetCurrentPath(const_cast<wchar_t*>(static_cast<LPCWSTR>(m_strAppPath)));
  m_pDicManager->LoadAllSoundFile();
  m_pDicManager->LoadAllCharacterInfo();

  // The game receives this window's handle, so it cannot be made in the constructor. DestroyWindow
  // deletes it.
  g_pGame = new CLinkGame(m_hWnd);
  InitEngine();

  SetWindowText(L"Zindelo");
  return TRUE;
}

void CTanduSingleAppDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // The added 1 rounds an odd gap up: with a width of 37 and an icon of 32, x is (5 + 1) / 2 =
    // 3.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
  } else {
    CDialog::OnPaint();
  }
}

HCURSOR CTanduSingleAppDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

LRESULT CTanduSingleAppDlg::OnQuitGame(WPARAM, LPARAM) {
  // The quit message ends the modal loop the dialog runs in. An answer other than Yes changes
  // nothing.
  if (MessageBoxW(m_hWnd, L"Are you sure want to quit?", L"Information", MB_YESNO) == IDYES) PostQuitMessage(0);
  return 0;
}

BOOL CTanduSingleAppDlg::PreTranslateMessage(MSG* msg) {
  // Returning FALSE without calling CDialog's version is what keeps Enter from becoming the
  // dialog's OK.
  if (msg->message != WM_KEYDOWN || !Contains(msg->hwnd)) return FALSE;
  if (msg->wParam == static_cast<WPARAM>(VK_ESCAPE)) {
    // A held key repeats: only the press asks.
    const bool repeat = (msg->lParam & (1 << 30)) != 0;
    // A repeat is swallowed too, so holding Esc does not pass it on to the focused window.
    if (!repeat) OnQuitGame(0, 0);
    return TRUE;
  }
  return FALSE;
}

LRESULT CTanduSingleAppDlg::OnShowAbout(WPARAM, LPARAM) {
  CAboutDlg about;
  about.DoModal();
  return 0;
}

LRESULT CTanduSingleAppDlg::OnSpeakText(WPARAM wParam, LPARAM) {
  if (!wParam) return 1;
  // The game thread rewrites its buffer when the mouse enters the next tile: the text is
  // copied out through the hand-over, which also frees the buffer for the next request. A
  // message whose request is gone (taken already, or cancelled with the game) reads nothing.
  wchar_t copy[kSpeechBufferChars] = {};
  if (TakeSpeechText(wParam, copy, kSpeechBufferChars)) PronounceText(copy);
  return 1;
}

LRESULT CTanduSingleAppDlg::OnLevelNotice(WPARAM, LPARAM) {
  wchar_t text[kLevelNoticeChars] = {};
  // EndLevelNotice is called after the box has closed, and only for a notice that was read.
  if (!ReadLevelNotice(text, kLevelNoticeChars)) return 0;
  MessageBoxW(m_hWnd, text, L"Error", MB_ICONERROR);
  EndLevelNotice();
  return 0;
}

void CTanduSingleAppDlg::OnClose() { Default(); }

// The game goes first, because its thread posts requests that use the dictionary and the voices.
// Each pointer is cleared after its release, so a second call or the destructor frees nothing
// twice.
BOOL CTanduSingleAppDlg::DestroyWindow() {
  if (g_pGame) {
    ShutdownGame();
    delete g_pGame;
    g_pGame = nullptr;
  }
  // Freed through the dictionary, so it comes before the dictionary's deletion below.
  if (m_pSoundBuf && m_pDicManager) {
    m_pDicManager->FreeSoundFile(m_pSoundBuf);
    m_pSoundBuf = nullptr;
  }
  if (m_pDicManager) {
    delete m_pDicManager;
    m_pDicManager = nullptr;
  }
  return CWnd::DestroyWindow();
}
