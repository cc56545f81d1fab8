// Dialog templates described in code: the dialog's style, size in dialog units, caption,
// font and items, registered under their resource id; and the conversion of dialog units to
// pixels with the base units of the template's font.
#pragma once

#include <vector>

#include "framework/cstring.h"
#include "win32/windows.h"

struct DialogItem {
  int id = 0;
  CString className;  // "Button", "Static" ...
  CString text;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  CString caption;
  WORD pointSize = 8;
  CString faceName = L"MS Shell Dlg";
  WORD weight = FW_NORMAL;
  BYTE italic = 0;
  std::vector<DialogItem> items;
};

// The program's templates, registered once at start-up (before any dialog is made).
void RegisterDialogTemplate(UINT id, DialogTemplate dialogTemplate);
// Null when no template has that id.
const DialogTemplate* FindDialogTemplate(UINT id);

// The template's font: its point size at 96 pixels per inch, its face, weight and slant.
HFONT CreateDialogFont(const DialogTemplate& dialogTemplate);

// Base units of a font: cx the average width of the 52 Latin letters, cy the font's height.
SIZE DialogBaseUnits(HFONT font);
// Dialog units to pixels: x by cx / 4, y by cy / 8, rounded to the nearest pixel.
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);
