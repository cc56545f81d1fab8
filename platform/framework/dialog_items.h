// The framework's own window classes (dialog, static text, push button) and the controls
// that dialogs made from templates. Internal to the framework.
#pragma once

#include "win32/windows.h"

namespace framework_internal {

extern const wchar_t kDialogClass[];
extern const wchar_t kStaticClass[];
extern const wchar_t kButtonClass[];

// Registers the classes once.
void RegisterClasses();
// The class that a template item names ("Button", "Static"), or null when there is none.
const wchar_t* ClassForTemplate(const wchar_t* templateClass);

// Whether the window is of one of the framework's classes.
bool IsFrameworkWindow(HWND hwnd);

void NoteItem(HWND dialog, int id, HWND control);
HWND FindItem(HWND dialog, int id);
void ForgetItems(HWND dialog);

// The brush and colours that controls get when nobody answers WM_CTLCOLOR.
HBRUSH DefaultControlColors(HDC dc);

}  // namespace framework_internal
