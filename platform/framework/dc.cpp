/*
 * Wraps device contexts, with m_bOwned deciding whether the destructor deletes the handle.
 * FromHandle keeps one non-owning wrapper per handle and thread, so repeated calls on a thread
 * return the same object.
 */
#include "framework/dc.h"

#include <map>
#include <memory>

CDC::~CDC() {
  if (m_bOwned) DeleteDC();
}

CDC* CDC::FromHandle(HDC hdc) {
  if (!hdc) return nullptr;
  struct Unowned : CDC {
    explicit Unowned(HDC h) {
      m_hDC = h;
      m_bOwned = false;
    }
  };
  thread_local std::map<HDC, std::unique_ptr<CDC>> wrappers;
  auto& slot = wrappers[hdc];
  if (!slot) slot = std::make_unique<Unowned>(hdc);
  return slot.get();
}

BOOL CDC::Attach(HDC hdc) {
  // Refuses a second context, since replacing the first would lose its handle.
  if (m_hDC || !hdc) return FALSE;
  m_hDC = hdc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = nullptr;
  return h;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach clears the member first, so the destructor does not delete the handle again.
  return ::DeleteDC(Detach());
}

CFont* CDC::SelectObject(CFont* font) {
  if (!font) return nullptr;
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (!brush) return nullptr;
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)));
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  // The brush lives only for this fill and is deleted here.
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(m_hDC, rect, brush);
  ::DeleteObject(brush);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hDC, text, count, &size);
  return CSize(size);
}
