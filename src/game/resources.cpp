// Loading and release of the game's resources.
#include "game/link_game.h"

// Not complete: the packs, backgrounds, sounds, music, fonts, GUI, menus, switches, time bar,
// toolbar, trail and pictures are not loaded yet. Only the last step, the board layouts, is.
bool CLinkGame::LoadResources() { return LoadMaps(); }

// Not complete: releases only what the loading and the engine set-up make so far, the text
// buffer of the pronunciation.
void CLinkGame::ReleaseResources() {
  delete[] m_pszText;
  m_pszText = nullptr;
}
