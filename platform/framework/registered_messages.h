// Window messages registered by name: one number from 0xC000 up per name, the same for every
// caller that registers the same name (compared without regard to case).
#pragma once

#include "win32/windows.h"

// 0 for a null or empty name.
UINT RegisterWindowMessageW(LPCWSTR name);
