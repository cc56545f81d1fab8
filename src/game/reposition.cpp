// Moving the tiles after a change of the client size. The menus and the toolbar move in
// menus.cpp.
#include "game/link_game.h"

// Not complete: the tiles are not made yet, so there is nothing to move.
void CLinkGame::RepositionTiles() {}
