// The requests that the game thread posts to the main dialog. They are always posted, never
// sent, so their results reach nobody.
#pragma once

#include "game/controls/speech_request.h"  // WM_SPEAK_TEXT, the hand-over of a tile's text
#include "game/level_notice.h"               // WM_LEVEL_NOTICE, a level that cannot be played
#include "win32/windows.h"

// Asks whether to quit; wParam and lParam 0.
constexpr UINT WM_QUIT_GAME = WM_USER + 201;
// Shows the About box; wParam and lParam 0.
constexpr UINT WM_SHOW_ABOUT = WM_USER + 202;
