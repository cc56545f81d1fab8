// The hand-over of a level choice that failed, from the frame (game thread) to the main dialog
// (user-interface thread), which tells the player in a message box. The frame copies the text
// into one shared slot and posts WM_LEVEL_NOTICE (wParam and lParam 0); it never waits for the
// box. While a notice waits or its box is still open, a later failure posts nothing, so the
// player is told once and boxes never pile up.
#pragma once

#include <cstddef>

#include "win32/windows.h"

constexpr UINT WM_LEVEL_NOTICE = WM_USER + 203;

// Characters of a notice, its terminator included.
constexpr std::size_t kLevelNoticeChars = 255;

// Copies text (cut to fit) into the slot and posts WM_LEVEL_NOTICE to target. False, with
// nothing posted, while the slot is taken, or without a target or a text; a post that fails
// leaves the slot free.
bool PostLevelNotice(HWND target, const wchar_t* text);

// The dialog's side: copies the waiting notice into out (count characters, cut to fit and
// terminated); false when none waits. The slot stays taken until EndLevelNotice.
bool ReadLevelNotice(wchar_t* out, std::size_t count);

// Frees the slot once the player has closed the box.
void EndLevelNotice();
