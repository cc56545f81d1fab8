// Loading and release of the game's resources.
#include "board/link_finder.h"
#include "game/controls/speech_request.h"
#include "game/link_game.h"

// Not complete: the packs, backgrounds, sounds, music, fonts, GUI, menus, switches, time bar,
// toolbar, trail and pictures are not loaded yet. Only the last step, the board layouts, is.
bool CLinkGame::LoadResources() { return LoadMaps(); }

// Not complete: gives back only what the loading, the engine set-up and a game make so far:
// the pronunciation text buffer and the link finder of the last board.
void CLinkGame::ReleaseResources() {
  // A pronunciation request still waiting for the dialog reads nothing once the buffer is gone.
  CancelSpeechRequest(m_pszText);
  delete[] m_pszText;
  m_pszText = nullptr;
  delete m_pLinkFinder;
  m_pLinkFinder = nullptr;
}
