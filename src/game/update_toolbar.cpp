// The toolbar buttons shown, hidden, enabled and disabled for the game state.
#include "engine/hge_gui.h"
#include "game/controls/tiny_button.h"
#include "game/link_game.h"

namespace {

// Tests for non-zero, so a negative count passes as well as a positive one. An id without a
// control gives false, and the button is then disabled.
bool HasUsesLeft(hgeGUI& gui, int id) {
  const auto* button = static_cast<const CTinyButton*>(gui.GetCtrl(id));
  return button != nullptr && button->m_nCount != 0;
}

}  // namespace

// Start and Pause occupy one spot, so each handled state shows one and hides the other. A state
// outside the switch leaves the buttons as they were.
void CLinkGame::UpdateToolbar() {
  if (m_pGUI == nullptr) return;
  hgeGUI& gui = *m_pGUI;
  switch (m_nGameState) {
    case GAME_PLAYING:
      gui.EnableCtrl(ID_BTN_START, false);
      gui.ShowCtrl(ID_BTN_START, false);
      gui.ShowCtrl(ID_BTN_PAUSE, true);
      gui.EnableCtrl(ID_BTN_PAUSE, true);
      gui.EnableCtrl(ID_BTN_BACK, true);
      gui.EnableCtrl(ID_BTN_HINT, HasUsesLeft(gui, ID_BTN_HINT));
      gui.EnableCtrl(ID_BTN_RESORT, HasUsesLeft(gui, ID_BTN_RESORT));
      break;
    case GAME_PAUSED:
    case GAME_OVER:
    case GAME_IDLE:
      gui.EnableCtrl(ID_BTN_START, true);
      gui.ShowCtrl(ID_BTN_START, true);
      gui.ShowCtrl(ID_BTN_PAUSE, false);
      gui.EnableCtrl(ID_BTN_PAUSE, false);
      // Back works while paused or after the game has ended, but not in GAME_IDLE.
      gui.EnableCtrl(ID_BTN_BACK, m_nGameState != GAME_IDLE);
      gui.EnableCtrl(ID_BTN_HINT, false);
      gui.EnableCtrl(ID_BTN_RESORT, false);
      break;
    default:
      break;
  }
}
