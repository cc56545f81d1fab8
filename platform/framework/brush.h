// CBrush: a GDI brush owned by the object.
#pragma once

#include "framework/gdi_object.h"

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT

  // A wrapper of a handle that someone else owns, kept by the calling thread; null for null.
  static CBrush* FromHandle(HBRUSH brush);
};
