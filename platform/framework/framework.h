// The dialog framework: application, windows, dialogs, controls, strings and device contexts.
#pragma once

#include "framework/brush.h"
#include "framework/button.h"
#include "framework/common_controls.h"
#include "framework/cstring.h"
#include "framework/dc.h"
#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/font.h"
#include "framework/geometry.h"
#include "framework/markup_context.h"
#include "framework/paint_dc.h"
#include "framework/resources.h"
#include "framework/static_control.h"
#include "framework/win_app.h"
#include "framework/wnd.h"
#include "framework/xtp_button.h"
