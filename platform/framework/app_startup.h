// Start-up steps of a dialog application: the control container and the toolkit's declaration
// that the process is DPI-aware.
#pragma once

#include "win32/windows.h"

// Readies the hosting of embedded controls; there are none to host here, so nothing is needed.
void AfxEnableControlContainer();
// The desktop lays windows out in real pixels already: the process counts as DPI-aware. TRUE.
BOOL SetProcessDPIAware();
// The toolkit's start-up step: declares the process DPI-aware where the system offers that.
void XTPDeclareDpiAware();
