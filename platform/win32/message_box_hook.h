// The one road of every message box: MessageBoxW hands its call to the hook when one is set,
// and the hook's answer (IDOK, IDYES ...) is the box's result. Tests set a hook to record the
// call and answer it; an empty hook gives the real box back.
#pragma once

#include <functional>

#include "win32/win_types.h"

using MessageBoxHook = std::function<int(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)>;
void Win32SetMessageBoxHook(MessageBoxHook hook);

// The box that MessageBoxW shows on the user-interface thread when no hook is set and a display
// is there to show it on; the dialog framework registers its own box here at start-up. Other
// threads, and a program without such a box, get SDL's box.
void Win32SetDefaultMessageBox(MessageBoxHook box);
