// CFont: a GDI font owned by the object.
#pragma once

#include "framework/gdi_object.h"

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* logFont) { return Attach(::CreateFontIndirectW(logFont)); }
  BOOL CreatePointFont(int tenthsOfPoint, LPCWSTR face);
  int GetLogFont(LOGFONTW* logFont) const { return GetObject(static_cast<int>(sizeof(LOGFONTW)), logFont); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT

  // A wrapper of a handle that someone else owns, kept by the calling thread; null for null.
  static CFont* FromHandle(HFONT font);
};

inline BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCWSTR face) {
  LOGFONTW lf{};
  // Points at 96 pixels per inch, rounded.
  lf.lfHeight = -((tenthsOfPoint * 96 + 360) / 720);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirect(&lf);
}
