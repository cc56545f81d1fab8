// CDialog: a modal dialog made from a template described in code (see dialog_template.h).
// DoModal runs the dialog's modal loop on the calling thread: it takes and dispatches every
// message of the thread, other windows' too, until EndDialog, OK (Enter), Cancel (Esc, the
// close box) or WM_QUIT, which it puts back for the loops outside. While the dialog is open its
// owner is disabled and the dialog has the keyboard; when it ends, the owner is enabled again
// and has the keyboard back.
#pragma once

#include <memory>

#include "framework/data_exchange.h"
#include "framework/dialog_template.h"
#include "framework/wnd.h"

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // The button's id or the EndDialog result; -1 when the dialog could not be made or the loop
  // ended on WM_QUIT.
  virtual INT_PTR DoModal();
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* msg) override;

  // Whether `hwnd` is the dialog or one of its controls.
  bool Contains(HWND hwnd) const;

 protected:
  // A dialog on a template of its own rather than a registered one, owned by any window.
  CDialog(const DialogTemplate& dialogTemplate, HWND owner);
  // The template's font, once the dialog has made it.
  HFONT DialogFont() const { return m_hFont; }

  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange*) {}
  void OnPaint() { Default(); }
  LRESULT HandleInitDialog(WPARAM, LPARAM);

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

  DECLARE_MESSAGE_MAP()

 private:
  bool Create();
  INT_PTR RunModalLoop();

  bool m_bEnded = false;
  INT_PTR m_nResult = -1;
  HFONT m_hFont = nullptr;
  std::unique_ptr<DialogTemplate> m_ownTemplate;
  HWND m_hOwner = nullptr;
};

// The cursor position of the last message that a modal loop took, screen coordinates packed
// as x in the low and y in the high word.
DWORD GetMessagePos();
