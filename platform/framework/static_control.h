// CStatic: a static text control.
#pragma once

#include "framework/wnd.h"

class CStatic : public CWnd {};
