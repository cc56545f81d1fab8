// CToolTipCtrl: a small window that shows a tool's text when the pointer rests on the tool.
// The tool's owner relays its mouse messages (RelayEvent); while the control is active, the
// text shows half a second after the pointer came to rest on a tool and goes when the pointer
// leaves it or a button is pressed.
#pragma once

#include "framework/wnd.h"

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;

class CToolTipCtrl : public CWnd {
 public:
  ~CToolTipCtrl() override;
  BOOL Create(CWnd* parent, DWORD style = 0);
  // `rect` in the tool window's client coordinates; null for all of its client area.
  BOOL AddTool(CWnd* wnd, LPCWSTR text, const RECT* rect = nullptr, UINT_PTR id = 0);
  void UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id = 0);
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate ? TRUE : FALSE, 0); }
  void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  // The text of the tool, empty when there is none.
  CString GetToolText(CWnd* wnd, UINT_PTR id = 0) const;
};
