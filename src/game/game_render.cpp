// The render callback's body: background, "Timer" label and time bar, the GUI, the link trail,
// the picture of the state and the help page.
#include "engine/hge_gui.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "game/engine_host.h"
#include "game/fonts/bitmap_font.h"
#include "game/link_game.h"
#include "win32/windows.h"

namespace {

constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kHelpGreen = 0xFF24FD07;
constexpr DWORD kHelpMagenta = 0xFFFB09F8;

// The bar's inside runs from x 71 to W - 400; the caps are 11 pixels wide.
constexpr int kBarLeft = 60;
constexpr int kBarInside = 71;
constexpr int kBarRightMargin = 400;
constexpr float kBarTop = 15;
constexpr float kBarBottom = 31;

DWORD HelpColor(int background) {
  switch (background) {
    case 1:
    case 3:
      return kHelpGreen;
    case 2:
      return kHelpMagenta;
    default:
      return kBlack;
  }
}

void RenderTimeBar(CLinkGame* game, int w) {
  const float right = static_cast<float>(w - kBarRightMargin);
  if (game->m_pSprTimeLeft != nullptr) game->m_pSprTimeLeft->Render(kBarLeft, kBarTop);
  if (game->m_pSprTimeEmpty != nullptr) game->m_pSprTimeEmpty->RenderStretch(kBarInside, kBarTop, right, kBarBottom);
  if (game->m_pSprTimeRight != nullptr) game->m_pSprTimeRight->Render(right, kBarTop);

  if (game->m_fElapsed < 0) game->m_fElapsed = 0;
  if (game->m_fTimeLimit > game->m_fElapsed && game->m_pSprTimeFill != nullptr) {
    const int inside = w - kBarInside - kBarRightMargin;
    const int length = static_cast<int>((1.0f - game->m_fElapsed / game->m_fTimeLimit) * static_cast<float>(inside));
    game->m_pSprTimeFill->RenderStretch(kBarInside, kBarTop, static_cast<float>(kBarInside + length), kBarBottom);
  }
}

void RenderStatePicture(CLinkGame* game, int w, int h) {
  hgeSprite* sprite = nullptr;
  int x = 0;
  int y = 0;
  if (game->m_nGameState == GAME_OVER && game->m_bLose) {
    sprite = game->m_pSprLose;
    x = (w - 191) / 2;
    y = (h - 232) / 2;
  } else if (game->m_nGameState == GAME_OVER && game->m_bWin) {
    sprite = game->m_pSprWin;
    x = (w - 174) / 2;
    y = (h - 233) / 2;
  } else if (game->m_nGameState == GAME_PAUSED) {
    sprite = game->m_pSprGamePause;
    x = (w - 197) / 2;
    y = (h - 197) / 2;
  }
  if (sprite != nullptr) sprite->Render(static_cast<float>(x), static_cast<float>(y));
}

void RenderHelp(CLinkGame* game) {
  CBitmapFont* font = game->m_pFntButton;
  if (font == nullptr) return;
  font->SetColor(HelpColor(game->m_nCurBack));
  font->printf(60, 60, HGETEXT_LEFT, L"This will help how to play this game!");
  font->printf(60, 80, HGETEXT_LEFT,
               L"\nChoose a pair of the same color and the same meaning box.\nOne is chinese character and another is "
               L"the pinyin or explanation.\nIf you choose the right, the two boxes will disappear.");
  font->printf(60, 160, HGETEXT_LEFT,
               L"Note: The two block connection no more than three turning.\nYou must clear all blocks in the specified "
               L"time, Otherwise you will lose the game.");
  if (game->m_pSprSelect != nullptr) game->m_pSprSelect->Render(60, 240);
  if (game->m_pSprSelectPy != nullptr) game->m_pSprSelectPy->Render(350, 240);
}

}  // namespace

bool GameRender() {
  CLinkGame* game = g_pGame;
  if (game == nullptr || game->m_pHGE == nullptr) return false;
  HGE* hge = game->m_pHGE;
  if (hge->System_IsBusy()) return true;
  if (!hge->Gfx_BeginScene(0)) return false;
  hge->Gfx_Clear(0);

  GetClientRect(game->m_hwndParent, &game->m_rcClient);
  const int w = game->m_rcClient.right;
  const int h = game->m_rcClient.bottom;

  // Everything below exists once the loading has succeeded, and no frame runs before that; the
  // checks only keep a frame of a game object that was never loaded from failing.
  if (game->m_pSprBack != nullptr) game->m_pSprBack->Render(0, 0);
  // In the colour of the last help page or black: see the end of the render.
  if (game->m_pFntButton != nullptr) game->m_pFntButton->printf(10, 13, HGETEXT_LEFT, L"Timer");
  if (w > 500) RenderTimeBar(game, w);

  if (game->m_pGUI != nullptr) game->m_pGUI->Render();
  if (game->m_pParTrail != nullptr) game->m_pParTrail->Render();
  RenderStatePicture(game, w, h);

  // The font keeps this colour until the next render: the toolbar's counters and tooltips and
  // the next "Timer" label take it.
  if (game->m_bHelp != 0) {
    RenderHelp(game);
  } else if (game->m_pFntButton != nullptr) {
    game->m_pFntButton->SetColor(kBlack);
  }

  if (!hge->System_IsBusy()) hge->Gfx_EndScene();
  return true;
}
