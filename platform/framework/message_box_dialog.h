// The message box as a dialog of the framework: the text, the caption and the buttons of the
// box's kind (OK, OK/Cancel, Yes/No ...), the default button (MB_DEFBUTTON2, 3) pressed by
// Enter, Cancel by Esc and the close box (OK in a box that has only OK; nothing in a Yes/No or
// Abort/Retry/Ignore box, which must be answered with a button). DoModal runs the dialog's
// nested modal loop, so the other windows go on showing their frames while it is open.
#pragma once

#include <vector>

#include "framework/dialog.h"

class CMessageBoxDialog : public CDialog {
 public:
  CMessageBoxDialog(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

  // The pressed button's id; 0 when the box could not be made.
  INT_PTR DoModal() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The box's buttons left to right, the default one, and the one that Esc presses (0: none).
  static std::vector<int> ButtonsOf(UINT type);
  static int DefaultButtonOf(UINT type);
  static int EscapeButtonOf(UINT type);

 protected:
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  UINT m_type;
};

// MessageBoxW's box on the user-interface thread from now on (while no hook is set). The
// application object does this at start-up; calling it again does no harm.
void InstallFrameworkMessageBox();
// The box itself, as MessageBoxW shows it.
int FrameworkMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
