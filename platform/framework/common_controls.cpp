/*
 * Registers the framework's window classes after checking the size the caller states.
 */
#include "framework/common_controls.h"

#include "framework/dialog_items.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  framework_internal::RegisterClasses();
  return TRUE;
}
