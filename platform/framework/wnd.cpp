/*
 * Ties window handles to CWnd objects and routes messages through them. SubclassWindow binds a
 * window and installs BoundWindowProc, which looks up the object and calls WindowProc; OnWndMsg
 * then tries the child control concerned and this object's map, and DefWindowProc passes on what
 * nobody took. The table of bound objects is shared by all threads under one lock, while the
 * message stack and the temporary wrappers belong to each thread.
 */
#include "framework/wnd.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/dialog_items.h"

namespace {

std::mutex& MapLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<HWND, CWnd*>& Permanent() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

struct CurrentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// The messages in progress on this thread, innermost last. It is a stack because a handler can
// send further messages before it returns; Default reads it.
thread_local std::vector<CurrentMessage> t_current;

}  // namespace

struct CWndTemporaries {
  static CWnd* Get(HWND hwnd) {
    thread_local std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    auto& slot = wrappers[hwnd];
    if (!slot) {
      slot = std::make_unique<CWnd>();
      slot->m_bTemporary = true;
    }
    // Set on each call, because a caller may have cleared the handle of a wrapper that is being
    // reused.
    slot->m_hWnd = hwnd;
    return slot.get();
  }
};

CWnd::~CWnd() {
  if (m_hWnd && !m_bTemporary) {
    // The handle is copied first, since destroying a bound window runs BoundWindowProc, which
    // detaches this object and clears m_hWnd. The lock is taken only afterwards: that procedure
    // takes it too, and the mutex is not recursive.
    HWND h = m_hWnd;
    if (::IsWindow(h)) ::DestroyWindow(h);
    std::lock_guard<std::mutex> hold(MapLock());
    auto it = Permanent().find(h);
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  }
  if (m_bTemporary) m_hWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  std::lock_guard<std::mutex> hold(MapLock());
  auto it = Permanent().find(hwnd);
  return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* bound = FromHandlePermanent(hwnd)) return bound;
  return CWndTemporaries::Get(hwnd);
}

// Keeps the pairing one to one: it fails if this object has a window or the window has an object.
// Messages are not redirected; SubclassWindow does that.
BOOL CWnd::Attach(HWND hwnd) {
  if (m_hWnd || !hwnd || !::IsWindow(hwnd)) return FALSE;
  std::lock_guard<std::mutex> hold(MapLock());
  if (Permanent().count(hwnd)) return FALSE;
  Permanent()[hwnd] = this;
  m_hWnd = hwnd;
  return TRUE;
}

// Only undoes the pairing. The window lives on and its procedure is left as it is.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    std::lock_guard<std::mutex> hold(MapLock());
    auto it = Permanent().find(h);
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  // The hook runs with m_hWnd already set but before messages arrive through this object.
  PreSubclassWindow();
  auto previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::BoundWindowProc)));
  // If the window already had BoundWindowProc, storing it would make DefWindowProc call back into
  // this object without end. m_pfnSuper stays null and the system default is used instead.
  if (previous != &CWnd::BoundWindowProc) m_pfnSuper = previous;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  // The item may be a temporary wrapper; only its handle is used. An item already bound to an
  // object makes Attach fail.
  CWnd* item = parent->GetDlgItem(static_cast<int>(id));
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  // The old procedure goes back before Detach, while the handle is still known.
  if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

LRESULT CALLBACK CWnd::BoundWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandlePermanent(hwnd);
  if (!wnd) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  t_current.push_back({hwnd, message, wParam, lParam});
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  t_current.pop_back();
  // This is the last message a window gets, so the binding ends here. PostNcDestroy comes last
  // because an override may delete the object; only the local `result` is used after it.
  if (message == WM_NCDESTROY) {
    framework_internal::ForgetItems(hwnd);
    wnd->Detach();
    wnd->m_pfnSuper = nullptr;
    wnd->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) return OnCommand(wParam, lParam, result);
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN || message == WM_CTLCOLORDLG) {
    // A control's own object gets the first say on its colours. The test against `this` matters
    // for WM_CTLCOLORDLG, where the handle is the dialog itself.
    CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (child && child != this && child->OnChildNotify(message, wParam, lParam, result)) return TRUE;
  }
  if (const MessageMapEntry* e = FindEntry(message, 0, 0)) {
    *result = e->call(this, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A wParam of 0x03000065 splits into code 0x300 and id 101. lParam is the control's handle, or
  // zero for a menu or accelerator command.
  const UINT code = HIWORD(wParam);
  const UINT id = LOWORD(wParam);
  if (lParam) {
    CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, result)) return TRUE;
  }
  if (const MessageMapEntry* e = FindEntry(WM_COMMAND, code, id)) {
    *result = e->call(this, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  if (message == WM_COMMAND) {
    // Reflected notifications are filed at an offset of kReflectBase, which keeps them apart from
    // commands this window receives for itself. The id is 0 because the control itself is meant.
    if (const MessageMapEntry* e = FindEntry(kReflectBase + WM_COMMAND, HIWORD(wParam), 0)) {
      e->call(this, 0, 0);
      *result = 0;
      return TRUE;
    }
    return FALSE;
  }
  UINT kind = message == WM_CTLCOLORBTN ? CTLCOLOR_BTN : message == WM_CTLCOLORDLG ? CTLCOLOR_DLG : CTLCOLOR_STATIC;
  // The three colour messages share one entry, and `kind` tells the handler which it was. A null
  // brush counts as not handled, so the parent's own map gets its turn.
  if (const MessageMapEntry* e = FindEntry(kReflectBase + WM_CTLCOLORSTATIC, 0, 0)) {
    LRESULT brush = e->call(this, wParam, static_cast<LPARAM>(kind));
    if (brush) {
      *result = brush;
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Searches from the innermost message outwards and skips those of other windows, so a handler
  // gets the message its own window is processing. Outside any message the result is 0.
  for (auto it = t_current.rbegin(); it != t_current.rend(); ++it) {
    if (it->hwnd == m_hWnd) return DefWindowProc(it->message, it->wParam, it->lParam);
  }
  return 0;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  BOOL ok = ::DestroyWindow(h);
  // A subclassed window has been detached by BoundWindowProc already. One that was only attached,
  // such as a tooltip, is detached here, and a window that could not be destroyed stays bound.
  if (m_hWnd == h && !::IsWindow(h)) Detach();
  return ok;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::GetWindowText(CString& text) const {
  int n = ::GetWindowTextLengthW(m_hWnd);
  wchar_t* buffer = text.GetBufferSetLength(n);
  // The count passed includes the terminator. The string is then cut to what was copied, or
  // emptied on failure.
  int got = ::GetWindowTextW(m_hWnd, buffer, n + 1);
  text.ReleaseBuffer(got > 0 ? got : 0);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

// Honours the invalidate, erase and update flags and ignores the region. Invalidating comes first
// so that the immediate paint covers the new area.
BOOL CWnd::RedrawWindow(const RECT* rect, void*, UINT flags) {
  if (!m_hWnd) return FALSE;
  if (flags & RDW_INVALIDATE) ::InvalidateRect(m_hWnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}

void CWnd::UpdateWindow() {
  // Sends WM_PAINT directly, so painting is done when this returns, without a check for an invalid
  // area.
  if (m_hWnd) ::SendMessageW(m_hWnd, WM_PAINT, 0, 0);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(framework_internal::FindItem(m_hWnd, id)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  DWORD style = GetStyle();
  // Removal comes before adding, so a bit in both ends up set: style 5 with 4 removed and 2 added
  // gives 3.
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
  return TRUE;
}

void CWnd::ScreenToClient(LPRECT rect) const {
  POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPRECT rect) const {
  POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}
