// CGdiObject: owns one GDI object handle and deletes it with itself.
#pragma once

#include "win32/windows.h"

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject() {
    if (m_bOwned) DeleteObject();
  }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Takes ownership of a handle; false when the object already holds one.
  BOOL Attach(HGDIOBJ handle);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  int GetObject(int size, LPVOID out) const { return m_hObject ? ::GetObjectW(m_hObject, size, out) : 0; }

  HGDIOBJ m_hObject = nullptr;

 protected:
  // The temporary wrappers that FromHandle gives out do not own their handle.
  bool m_bOwned = true;
};

inline BOOL CGdiObject::Attach(HGDIOBJ handle) {
  if (m_hObject || !handle) return FALSE;
  m_hObject = handle;
  return TRUE;
}

inline HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

inline BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  HGDIOBJ h = Detach();
  return ::DeleteObject(h);
}
