// The frame callback's body: the GUI update, the dispatch of the control that reported
// activity by its id and the game state, and one step of the link trail.
#include <cwchar>

#include "engine/hge_gui.h"
#include "game/controls/elem_button.h"
#include "game/engine_host.h"
#include "game/fonts/gfx_font.h"
#include "game/level_notice.h"
#include "shell/app_messages.h"
#include "game/link_game.h"
#include "win32/windows.h"

namespace {

constexpr float kTimeWarning = 8.0f;
constexpr DWORD kTileTextColour = 0xFF000000;

void PlaySound(CLinkGame& game, HEFFECT sound) {
  if (game.m_bSound) game.m_pHGE->Effect_Play(sound);
}

void PauseMusic(CLinkGame& game) {
  if (game.m_pHGE->Channel_IsPlaying(game.m_chnMusic)) game.m_pHGE->Channel_Pause(game.m_chnMusic);
}

RECT ClientRect(const CLinkGame& game) {
  RECT rc = {};
  GetClientRect(game.m_hwndParent, &rc);
  return rc;
}

void GameOver(CLinkGame& game, bool& outcome) {
  game.m_nGameState = GAME_OVER;
  outcome = true;
  PlaySound(game, game.m_sndGameOver);
  game.UpdateToolbar();
}

void RunClock(CLinkGame& game, float dt) {
  game.m_fElapsed += dt;
  if (game.m_fElapsed > game.m_fTimeLimit) GameOver(game, game.m_bLose);
  if (game.m_fTimeLimit - game.m_fElapsed < kTimeWarning && !game.m_bTimeWarned) {
    game.m_bTimeWarned = true;
    PlaySound(game, game.m_sndTimeNotify);
  }
  if (game.m_nRemaining == 0) GameOver(game, game.m_bWin);
}

// Tells the player, through the main dialog, what keeps the chosen level from being played.
void TellLevelFailed(CLinkGame& game, const wchar_t* format, const wchar_t* what, int level = 0) {
  wchar_t text[kLevelNoticeChars] = {};
  std::swprintf(text, kLevelNoticeChars, format, what, level);
  PostLevelNotice(game.m_pHGE->System_GetStateHwnd(HGE_HWNDPARENT), text);
}

// Level choice: a word list of the mode and level drawn at random, the tile pictures, the tile
// fonts for the mode, and the board screen with Start and Back. False when no word list or no
// tile picture could be read; the level menu then stays and the player is told what is missing.
bool ChooseLevel(CLinkGame& game, int level) {
  const int* counts = game.m_nMode == MODE_PINYIN        ? game.m_nMaxChar
                      : game.m_nMode == MODE_EXPLANATION ? game.m_nMaxExplain
                      : game.m_nMode == MODE_PHRASE      ? game.m_nMaxPhrase
                                                         : nullptr;
  // No word-list file for the mode and level (or no mode): nothing to draw from, which is
  // taken as a word list that cannot be read.
  if (counts == nullptr || counts[level] <= 0 || game.m_pszPrefix == nullptr) {
    const wchar_t* key = game.m_nMode == MODE_EXPLANATION ? L"MaxExplain"
                         : game.m_nMode == MODE_PHRASE    ? L"MaxPhrase"
                                                          : L"MaxChar";
    TellLevelFailed(game, L"No word list is set for this level: GameCfg.ini lacks %ls%d or gives 0.", key, level);
    return false;
  }
  const int file = game.m_pHGE->Random_Int(0, counts[level] - 1);

  wchar_t name[255] = {};
  std::swprintf(name, 255, L"%ls_%d_%d_%d.txt", game.m_pszPrefix, game.m_nMode, level, file);
  if (!game.LoadWordList(name)) {
    TellLevelFailed(game, L"The word list %ls cannot be read. Please reinstall this program.", name);
    return false;
  }
  // Without the tile pictures no tile could be seen or pressed: the level is not played.
  if (!game.m_bElemLoaded && !game.LoadElements()) {
    game.m_vecWords.clear();
    TellLevelFailed(game, L"The tile picture %ls cannot be loaded. Please reinstall this program.",
                    game.m_texSel == 0 ? L"Sel.png" : L"VorrelElement.png");
    return false;
  }

  if (game.m_pGfxFontValue == nullptr || game.m_nPrevMode != game.m_nMode) {
    if (game.m_pGfxFontValue != nullptr) DeleteGfxFont(game.m_pGfxFontValue);
    game.m_pGfxFontValue = nullptr;
    if (game.m_pGfxFontKey != nullptr) DeleteGfxFont(game.m_pGfxFontKey);
    game.m_pGfxFontKey = nullptr;
    const bool pinyin = game.m_nMode == MODE_PINYIN;
    game.m_pGfxFontValue = new GfxFont(L"SimSun", pinyin ? 18 : 14, TRUE, FALSE, FALSE);
    game.m_pGfxFontValue->SetColor(kTileTextColour, -1);
    game.m_pGfxFontKey = new GfxFont(L"SimSun", pinyin ? 26 : 22, TRUE, FALSE, FALSE);
    game.m_pGfxFontKey->SetColor(kTileTextColour, -1);
  }

  game.m_nLevel = level;
  game.LeaveLevelMenu();
  game.m_pGUI->EnableCtrl(ID_BTN_START, true);
  game.m_pGUI->EnableCtrl(ID_BTN_BACK, true);
  return true;
}

// One control's activity (or none) by its id and the game state. False when a level choice
// failed, which ends the frame at once.
bool Dispatch(CLinkGame& game, int id, float dt) {
  HGE* hge = game.m_pHGE;
  hgeGUI* gui = game.m_pGUI;
  const int state = game.m_nGameState;

  if (id == ID_BTN_START && state == GAME_PAUSED) {
    game.m_nGameState = GAME_PLAYING;
    hge->Channel_Resume(game.m_chnMusic);
    game.UpdateToolbar();
  } else if (id == ID_BTN_START) {
    game.StartGame();
    game.UpdateToolbar();
  } else if (id == ID_BTN_PAUSE && state == GAME_PLAYING) {
    PauseMusic(game);
    game.m_nGameState = GAME_PAUSED;
    game.UpdateToolbar();
  } else if (id == ID_BTN_HINT && state == GAME_PLAYING) {
    game.SelectHint();
  } else if (id == ID_BTN_RESORT && state == GAME_PLAYING) {
    PlaySound(game, game.m_sndResort);
    game.Resort();
  } else if (id == ID_TOGGLE_MUSIC) {
    game.m_bMusic = !game.m_bMusic;
    if (auto* toggle = static_cast<CElemButton*>(gui->GetCtrl(ID_TOGGLE_MUSIC))) toggle->m_bToggleOn = game.m_bMusic;
    if (game.m_bMusic) {
      hge->Channel_Resume(game.m_chnMusic);
    } else {
      PauseMusic(game);
    }
  } else if (id == ID_TOGGLE_SOUND) {
    game.m_bSound = !game.m_bSound;
    if (auto* toggle = static_cast<CElemButton*>(gui->GetCtrl(ID_TOGGLE_SOUND))) toggle->m_bToggleOn = game.m_bSound;
  } else if (id == ID_BTN_BACK) {
    const RECT rc = ClientRect(game);
    game.BuildMainMenu(&rc, game.m_sndMenu);
    game.m_bHelp = 0;
    game.m_nGameState = GAME_IDLE;
    game.UpdateToolbar();
    game.ResetGame();
    gui->EnableCtrl(ID_BTN_START, false);
  } else if (id == ID_MENU_PINYIN || id == ID_MENU_EXPLANATION || id == ID_MENU_PHRASE) {
    game.LeaveMainMenu();
    game.m_nPrevMode = game.m_nMode;
    if (id == ID_MENU_PINYIN) {
      game.m_nMode = MODE_PINYIN;
      game.m_pszPrefix = game.m_szCharPrefix;
    } else if (id == ID_MENU_EXPLANATION) {
      game.m_nMode = MODE_EXPLANATION;
      game.m_pszPrefix = game.m_szExplainPrefix;
    } else {
      game.m_nMode = MODE_PHRASE;
      game.m_pszPrefix = game.m_szPhrasePrefix;
    }
    const RECT rc = ClientRect(game);
    game.BuildLevelMenu(&rc, game.m_sndMenu);
  } else if (id == ID_MENU_EXIT) {
    PostMessageW(hge->System_GetStateHwnd(HGE_HWNDPARENT), WM_QUIT_GAME, 0, 0);
  } else if (id == ID_MENU_ABOUT) {
    PostMessageW(hge->System_GetStateHwnd(HGE_HWNDPARENT), WM_SHOW_ABOUT, 0, 0);
  } else if (id == ID_MENU_HELP) {
    game.LeaveMainMenu();
    game.m_bHelp = 1;
    gui->EnableCtrl(ID_BTN_BACK, true);
  } else if (id >= ID_LEVEL_EASY && id <= ID_LEVEL_DIFFICULT) {
    return ChooseLevel(game, id - ID_LEVEL_EASY);
  } else if (id == ID_LEVEL_BACK) {
    game.LeaveLevelMenu();
    const RECT rc = ClientRect(game);
    game.BuildMainMenu(&rc, game.m_sndMenu);
  } else if (id >= ID_TILE_BASE && state == GAME_PLAYING) {
    if (game.m_nSel1 != -1 && game.m_nSel2 != -1) game.TryMatch();
  } else if (state == GAME_PLAYING) {
    RunClock(game, dt);
  } else if (state == GAME_IDLE || state == GAME_OVER) {
    if (hge->Channel_IsPlaying(game.m_chnMusic)) hge->Channel_Stop(game.m_chnMusic);
  }
  return true;
}

}  // namespace

bool GameFrame() {
  CLinkGame* game = g_pGame;
  if (game == nullptr || game->m_pHGE == nullptr) return false;
  HGE* hge = game->m_pHGE;
  if (hge->System_IsBusy()) return true;
  // Nothing was loaded: no GUI, nothing to dispatch.
  if (game->m_pGUI == nullptr) return false;

  const float dt = hge->Timer_GetDelta();
  const int id = game->m_pGUI->Update(dt);
  if (!Dispatch(*game, id, dt)) return false;
  game->UpdateTrail(dt);
  return false;
}
