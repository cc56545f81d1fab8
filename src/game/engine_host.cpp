// The engine host: set-up, game thread, callbacks, layout and shutdown.
#include "game/engine_host.h"

#include <cwchar>

#include "engine/hge.h"
#include "game/link_game.h"
#include "win32/windows.h"

namespace {

constexpr int kShutdownWaits = 101;  // 50 ms each

// Copies an ini prefix with its terminator. A value too long for the field is refused and the
// field takes the default, which names the files that come with the game.
void CopyPrefix(wchar_t (&field)[48], const wchar_t* value, const wchar_t* fallback) {
  field[0] = 0;
  if (value == nullptr) return;
  if (std::wcslen(value) >= 48) value = fallback;
  std::wcscpy(field, value);
}

int ReadCount(HGE* hge, const wchar_t* format, int level) {
  wchar_t key[255] = {};
  std::swprintf(key, 255, format, level);
  return hge->Ini_GetInt(L"system", key, 0);
}

}  // namespace

void InitEngine() {
  CLinkGame* game = g_pGame;
  if (game == nullptr) return;
  game->m_pHGE = hgeCreate(HGE_VERSION);
  HGE* hge = game->m_pHGE;
  if (hge == nullptr) return;

  hge->System_SetStateString(HGE_LOGFILE, L"Log\\Pirrin.log");
  hge->System_SetStateFunc(HGE_FRAMEFUNC, FrameFunc);
  hge->System_SetStateFunc(HGE_RENDERFUNC, RenderFunc);
  hge->System_SetStateString(HGE_TITLE, L"Zindelo");
  hge->System_SetStateBool(HGE_WINDOWED, true);
  hge->System_SetStateInt(HGE_SCREENWIDTH, 794);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, 572);
  hge->System_SetStateInt(HGE_SCREENBPP, 32);
  hge->System_SetStateInt(HGE_FPS, 100);
  hge->System_SetStateBool(HGE_SHOWSPLASH, false);
  hge->System_SetStateHwnd(HGE_HWNDPARENT, game->m_hwndParent);
  hge->System_SetStateBool(HGE_HIDEMOUSE, false);
  hge->System_SetStateString(HGE_INIFILE, L"GameCfg.ini");

  if (!hge->System_Initiate()) return;

  RECT rc = {};
  GetClientRect(game->m_hwndParent, &rc);

  if (!game->LoadResources()) {
    MessageBoxW(nullptr, L"Load resource failed！please reinstall this program！", L"Error", MB_ICONERROR);
    return;
  }

  hge->System_Start();
  game->ResizeGame(rc.right, rc.bottom);

  for (int i = 0; i < 3; ++i) {
    game->m_nMaxChar[i] = ReadCount(hge, L"MaxChar%d", i);
    game->m_nMaxExplain[i] = ReadCount(hge, L"MaxExplain%d", i);
    game->m_nMaxPhrase[i] = ReadCount(hge, L"MaxPhrase%d", i);
  }
  CopyPrefix(game->m_szCharPrefix, hge->Ini_GetString(L"system", L"CharPrefix", L"LevelChar"), L"LevelChar");
  CopyPrefix(game->m_szExplainPrefix, hge->Ini_GetString(L"system", L"ExplainPrefix", L"LevelExp"), L"LevelExp");
  CopyPrefix(game->m_szPhrasePrefix, hge->Ini_GetString(L"system", L"PhrasePrefix", L"LevelPhrase"),
             L"LevelPhrase");

  game->m_hThread = CreateThread(nullptr, 0, GameThreadProc, game, 0, nullptr);
  game->m_pszText = new wchar_t[255]();
}

DWORD WINAPI GameThreadProc(LPVOID lpParameter) {
  CLinkGame* game = static_cast<CLinkGame*>(lpParameter);
  // The last message taken, kept for the thread's whole life.
  MSG last = {};
  bool haveLast = false;

  while (game->m_nStop.load() == STOP_RUN) {
    HGE* hge = game->m_pHGE;
    if (hge == nullptr) break;

    HWND hwnd = hge->System_GetStateHwnd(HGE_HWND);
    if (hwnd != nullptr) {
      MSG msg;
      if (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
        last = msg;
        haveLast = true;
        if (msg.message == WM_QUIT) break;
        DispatchMessageW(&msg);
      }
    }

    // A frame may start only from FRAME_IDLE; a layout that has begun keeps the thread out,
    // without sleeping, until the engine has caught up with the new size.
    int state = FRAME_IDLE;
    if (!game->m_nFrameState.compare_exchange_strong(state, FRAME_RUNNING)) {
      if (state == FRAME_RESIZING && !hge->System_IsBusy()) game->m_nFrameState.store(FRAME_IDLE);
      continue;
    }
    const bool sizing = haveLast && (last.message == WM_SIZE || last.message == WM_SIZING);
    if (!sizing && hwnd != nullptr) hge->System_Start();
    game->m_nFrameState.store(FRAME_IDLE);
    Sleep(50);
  }

  game->m_nStop.store(STOP_FINISHED);
  return 1;
}

bool FrameFunc() { return GameFrame(); }

bool RenderFunc() { return GameRender(); }

bool CLinkGame::ResizeGame(int w, int h) {
  if (m_pHGE == nullptr) return false;
  HWND hwnd = m_pHGE->System_GetStateHwnd(HGE_HWND);
  if (hwnd == nullptr) return false;

  // Taking FRAME_IDLE and setting FRAME_RESIZING is one step, so no frame can start between.
  for (;;) {
    int state = FRAME_IDLE;
    if (m_nFrameState.compare_exchange_strong(state, FRAME_RESIZING)) break;
    if (state == FRAME_RESIZING) return false;
    Sleep(50);
  }

  const RECT rc = {0, 0, w, h};
  RepositionMainMenu(rc);
  RepositionLevelMenu(rc);
  RepositionToolbar(rc);

  g_nBoardX = w > 900 ? (w - 900) / 2 - 30 : -30;
  g_nBoardY = h > 480 ? (h - 480) / 2 : 0;
  RepositionTiles();

  MoveWindow(hwnd, 0, 0, w, h, TRUE);
  return true;
}

bool ShutdownGame() {
  CLinkGame* game = g_pGame;
  if (game == nullptr || game->m_pHGE == nullptr) return true;
  HGE* hge = game->m_pHGE;

  game->m_nStop.store(STOP_REQUESTED);
  // A set-up that failed before the game thread was started leaves no one to answer: there is
  // nothing to wait for.
  if (game->m_hThread != nullptr) {
    int waits = 0;
    do {
      Sleep(50);
      ++waits;
    } while (game->m_nStop.load() > 0 && waits < kShutdownWaits);
  }

  // A game thread that has neither answered nor ended may still be inside a frame: nothing it
  // uses may be released before it is gone, however long that takes. Meanwhile the calls that
  // the frame may have sent to this thread's windows are served, so that it can finish.
  if (game->m_nStop.load() > 0 && game->m_hThread != nullptr &&
      WaitForSingleObject(game->m_hThread, 0) == WAIT_TIMEOUT) {
    hge->System_Log(L"The game thread has not stopped after 5 seconds; waiting for it to end.");
    while (game->m_nStop.load() > 0 && WaitForSingleObject(game->m_hThread, 50) == WAIT_TIMEOUT) {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
  }
  if (game->m_hThread != nullptr) {
    CloseHandle(game->m_hThread);
    game->m_hThread = nullptr;
  }

  game->ReleaseResources();
  hge->Resource_RemoveAllPacks();
  hge->System_Shutdown();
  hge->Release();
  game->m_pHGE = nullptr;
  return true;
}
