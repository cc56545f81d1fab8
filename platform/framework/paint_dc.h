// CPaintDC and CClientDC: a window's device context for painting in answer to WM_PAINT, and
// for drawing at other times; both hand the picture to the window when they go.
#pragma once

#include "framework/wnd.h"

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
  }
  ~CPaintDC() override {
    if (m_hDC) {
      ::EndPaint(m_hWnd, &m_ps);
      Detach();
    }
  }
  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
  ~CClientDC() override {
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
  }

 private:
  HWND m_hWnd;
};
