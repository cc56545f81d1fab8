// Windows, messages, timers and message boxes of the Windows programming interface.
//
// Threads own windows as under Windows: a window belongs to the thread that made it, its
// procedure runs only on that thread, and its posted messages wait in that thread's queue, so
// PeekMessageW / GetMessageW of another thread never see them. SendMessageW to a window of
// another thread queues the call for the owner and waits until the owner's message calls have
// run the procedure. A top-level window made on the process's main thread (the user-interface
// thread) is an SDL window of its client size; a child window is a rectangle of its top-level
// window. Only the main thread talks to SDL: its message calls turn SDL's events into the
// messages of the window under them, and show the frames handed over with Win32PresentFrame.
#pragma once

#include "win32/win_types.h"

// Message boxes. The box is modal to the calling thread; the answer is an ID* value, or 0 when
// no box could be shown. See message_box_hook.h.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
