/*
 * Gives CFont::FromHandle and CBrush::FromHandle a per-thread cache of wrappers that do not own
 * their handle.
 */
#include "framework/gdi_object.h"

#include <map>
#include <memory>

#include "framework/brush.h"
#include "framework/font.h"

namespace {

template <class T, class H>
T* Temporary(H handle) {
  if (!handle) return nullptr;
  thread_local std::map<HGDIOBJ, std::unique_ptr<T>> wrappers;
  // Asking again for a handle returns the same wrapper, which the cache owns; callers must not
  // delete it.
  std::unique_ptr<T>& slot = wrappers[handle];
  if (!slot) {
    struct Unowned : T {
      explicit Unowned(HGDIOBJ h) {
        this->m_hObject = h;
        this->m_bOwned = false;
      }
    };
    slot = std::make_unique<Unowned>(handle);
  }
  return slot.get();
}

}  // namespace

CFont* CFont::FromHandle(HFONT font) { return Temporary<CFont>(font); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return Temporary<CBrush>(brush); }
