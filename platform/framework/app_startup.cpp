/*
 * Answers start-up calls that need no work on this system.
 */
#include "framework/app_startup.h"

void AfxEnableControlContainer() {}

BOOL SetProcessDPIAware() { return TRUE; }

void XTPDeclareDpiAware() { SetProcessDPIAware(); }
