// The hand-over of a pronunciation request from a tile (game thread) to the main dialog
// (user-interface thread). The tile copies its text into the game's text buffer and posts
// WM_SPEAK_TEXT with the buffer's address in wParam and 0 in lParam; the dialog copies the text
// out with TakeSpeechText when it handles the message.
//
// While a request is posted and not yet taken, the buffer belongs to the reader: a tile entered
// meanwhile asks for nothing, so the text that the dialog is about to read cannot change under
// it. The next tile the mouse enters after the dialog has taken the text is pronounced again.
#pragma once

#include <cstddef>

#include "win32/windows.h"

constexpr UINT WM_SPEAK_TEXT = WM_USER + 200;

// Characters of the game's text buffer, its terminator included.
constexpr std::size_t kSpeechBufferChars = 255;

// Copies text (cut to fit, always terminated) into buffer, which holds kSpeechBufferChars
// characters, and posts WM_SPEAK_TEXT to target. Nothing is written or posted, and the result
// is false, while an earlier request on this buffer has not been taken, or without a buffer, a
// text or a target; a post that fails leaves the buffer free again.
bool PostSpeechRequest(HWND target, wchar_t* buffer, const wchar_t* text);

// The reader's side, for WM_SPEAK_TEXT: when wParam is the buffer of the request that waits,
// copies its text into out (count characters, cut to fit and terminated), frees the buffer for
// the next request and gives true. Any other wParam, a message that was taken already or an
// empty out gives false and reads nothing.
bool TakeSpeechText(WPARAM wParam, wchar_t* out, std::size_t count);

// Forgets a request that waits on this buffer, before the buffer is freed: its message, when it
// arrives, reads nothing.
void CancelSpeechRequest(const wchar_t* buffer);
