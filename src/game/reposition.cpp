// Moving the menus, the toolbar and the tiles after a change of the client size.
#include "game/link_game.h"

// Not complete: the menu items, toolbar buttons, switches and tiles are not written yet, so
// there is nothing to move; these do nothing until the GUI holds them.
void CLinkGame::RepositionMainMenu(const RECT&) {}
void CLinkGame::RepositionLevelMenu(const RECT&) {}
void CLinkGame::RepositionToolbar(const RECT&) {}
void CLinkGame::RepositionTiles() {}
