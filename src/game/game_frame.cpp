// The frame callback's body.
#include "game/engine_host.h"
#include "game/link_game.h"

// Not complete: the GUI update and the dispatch of its controls (toolbar, switches, menus, level
// choice, tiles, clock, trail) are not written yet. Until then a frame does what it does while
// nothing is loaded: it returns at once while the engine is busy, and does nothing otherwise.
bool GameFrame() {
  CLinkGame* game = g_pGame;
  if (game == nullptr || game->m_pHGE == nullptr) return false;
  if (game->m_pHGE->System_IsBusy()) return true;
  return false;
}
