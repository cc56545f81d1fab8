// The Windows programming interface as the game's code uses it.
#pragma once

#include "win32/win_types.h"
#include "win32/win_base.h"
#include "win32/win_user.h"
#include "win32/win_shell.h"
#include "win32/win_registry.h"

#if __has_include("wingdi.h")
#include "wingdi.h"
#endif
