/*
 * Holds the shared game pointer and board origin, null and zero at start.
 */
#include "game/link_game.h"

CLinkGame* g_pGame = nullptr;
int g_nBoardX = 0;
int g_nBoardY = 0;
