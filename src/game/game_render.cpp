// The render callback's body.
#include "game/engine_host.h"
#include "game/link_game.h"
#include "win32/windows.h"

// Not complete: the background, the "Timer" label, the time bar, the GUI, the trail, the state
// pictures and the help page are not drawn yet. Until then a render clears the scene and keeps
// the client rectangle, with the busy and scene checks of the full render.
bool GameRender() {
  CLinkGame* game = g_pGame;
  if (game == nullptr || game->m_pHGE == nullptr) return false;
  HGE* hge = game->m_pHGE;
  if (hge->System_IsBusy()) return true;
  if (!hge->Gfx_BeginScene(0)) return false;
  hge->Gfx_Clear(0);
  GetClientRect(game->m_hwndParent, &game->m_rcClient);
  if (!hge->System_IsBusy()) hge->Gfx_EndScene();
  return true;
}
