// CDataExchange and DDX_Control: binding a dialog's controls to objects.
#pragma once

#include "win32/windows.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

// Binds the dialog's control `id` to `control` (its PreSubclassWindow runs) the first time.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
