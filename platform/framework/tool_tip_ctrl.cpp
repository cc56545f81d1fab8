/*
 * Runs tooltip popups from window messages and two timers. Create makes a hidden popup and files a
 * TipState under its handle, which ToolTipProc looks up on each message. A relayed mouse move
 * picks a tool and starts the show timer; when that fires, Show sizes and places the window and
 * starts the watch timer, which hides it once the cursor has left the tool. The popup is attached
 * but not subclassed, so its messages reach ToolTipProc directly and no message map sees them.
 * Tools can be added only after Create has succeeded.
 */
#include "framework/tool_tip_ctrl.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_items.h"

namespace {

constexpr wchar_t kToolTipClass[] = L"ZindeloToolTip";
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kWatchTimer = 2;
constexpr UINT kShowDelay = 500;
constexpr UINT kWatchPeriod = 100;

struct Tool {
  HWND hwnd;
  UINT_PTR id;
  std::wstring text;
  bool hasRect;
  RECT rect;
};

// `pending` and `shown` are indexes into `tools`, -1 for none. They stay valid because tools are
// only appended, never removed or reordered.
struct TipState {
  bool active = true;
  std::vector<Tool> tools;
  int pending = -1;  // the tool under the resting pointer
  int shown = -1;
  POINT point{};      // where the last relayed message put the pointer, screen coordinates
  POINT cursor{};     // the cursor position recorded with that message
};

std::map<HWND, TipState>& Tips() {  // user-interface thread only
  static std::map<HWND, TipState> tips;
  return tips;
}

// The tool's rectangle on the screen.
RECT ScreenRect(const Tool& tool) {
  RECT r = tool.rect;
  // Without a rectangle of its own the tool covers the client area as it is now, so it follows a
  // resized window.
  if (!tool.hasRect) GetClientRect(tool.hwnd, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ClientToScreen(tool.hwnd, &a);
  ClientToScreen(tool.hwnd, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Puts the state back to idle. Both timers stop, so a tip that was waiting to show is dropped as
// well as a visible one.
void Hide(HWND tip, TipState& state) {
  KillTimer(tip, kShowTimer);
  KillTimer(tip, kWatchTimer);
  state.pending = -1;
  if (state.shown >= 0) ShowWindow(tip, SW_HIDE);
  state.shown = -1;
}

void Show(HWND tip, TipState& state, POINT cursor) {
  // A show timer message already queued when Hide ran still arrives; `pending` is -1 by then and
  // nothing is shown.
  if (state.pending < 0 || state.pending >= static_cast<int>(state.tools.size())) return;
  const Tool& tool = state.tools[static_cast<std::size_t>(state.pending)];
  SetWindowTextW(tip, tool.text.c_str());
  InvalidateRect(tip, nullptr, TRUE);
  // The text is measured in a memory device context with the same font that WM_PAINT selects, so
  // that the window fits what is drawn.
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  GetTextExtentPoint32W(dc, tool.text.c_str(), static_cast<int>(tool.text.size()), &extent);
  DeleteDC(dc);
  // The tip sits 20 pixels below the pointer with a small margin: text of 60 by 13 makes a window
  // of 68 by 17.
  SetWindowPos(tip, nullptr, cursor.x, cursor.y + 20, extent.cx + 8, extent.cy + 4, SWP_NOZORDER);
  ShowWindow(tip, SW_SHOW);
  state.shown = state.pending;
  SetTimer(tip, kWatchTimer, kWatchPeriod, nullptr);
}

LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Tips().find(hwnd);
  // Messages sent while CreateWindowExW is still running come before Create has filed the state,
  // so they get the default handling.
  if (found == Tips().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  TipState& state = found->second;
  switch (message) {
    case TTM_ACTIVATE:
      state.active = wParam != 0;
      if (!state.active) Hide(hwnd, state);
      return 0;
    case TTM_RELAYEVENT: {
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      if (!msg) return 0;
      if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN) {
        Hide(hwnd, state);
        return 0;
      }
      if (msg->message != WM_MOUSEMOVE) return 0;
      // The packed client coordinates are signed, and they are made screen coordinates to match
      // ScreenRect.
      POINT p{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
      ClientToScreen(msg->hwnd, &p);
      state.point = p;
      state.cursor = msg->pt;
      int under = -1;
      // The search does not stop at the first hit: where tools of one window overlap, the one
      // added last wins.
      for (std::size_t i = 0; i < state.tools.size(); ++i) {
        if (state.tools[i].hwnd == msg->hwnd && Inside(ScreenRect(state.tools[i]), p)) under = static_cast<int>(i);
      }
      if (under < 0) {
        Hide(hwnd, state);
      } else if (state.active && under != state.shown) {
        state.pending = under;
        // Setting a timer that is already running restarts it, so each further move over the tool
        // puts the tip off by another 500 ms. It shows only when the pointer rests.
        SetTimer(hwnd, kShowTimer, kShowDelay, nullptr);
      }
      return 0;
    }
    case WM_TIMER: {
      DWORD pos = GetMessagePos();
      // The position packs x in the low word and y in the high word. The cast to SHORT keeps the
      // sign for monitors left of or above the primary one: 0xFFF6 is -10, not 65526.
      POINT cursor{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
      if (wParam == kShowTimer) {
        // Timers repeat until killed, and the tip must show once per rest.
        KillTimer(hwnd, kShowTimer);
        if (state.active) Show(hwnd, state, state.point);
      } else if (wParam == kWatchTimer && state.shown >= 0) {
        // The tool's owner relays nothing once the pointer has left it: the cursor tells.
        const Tool& tool = state.tools[static_cast<std::size_t>(state.shown)];
        // The tip is hidden only if the cursor has changed since the last relayed move. That
        // move's own coordinates may differ from the real cursor position, and a still cursor must
        // not close the tip.
        bool moved = cursor.x != state.cursor.x || cursor.y != state.cursor.y;
        if (!IsWindow(tool.hwnd) || (moved && !Inside(ScreenRect(tool), cursor))) Hide(hwnd, state);
      }
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH back = CreateSolidBrush(GetSysColor(24 /* info background */));
      FillRect(reinterpret_cast<HDC>(wParam), &r, back);
      DeleteObject(back);
      // A nonzero result tells the system that the background is done; the window class has no
      // brush of its own.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (!dc) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(23 /* info text */));
      // The text painted is the window text, which Show and UpdateTipText set. The buffer has one
      // place more than the length for the terminator, and `n` then becomes the count really
      // copied.
      int n = GetWindowTextLengthW(hwnd);
      std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
      n = GetWindowTextW(hwnd, text.data(), n + 1);
      DrawTextW(dc, text.c_str(), n, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // `found` and `state` are dead after the erase, so nothing may use them past this point.
    case WM_NCDESTROY: Tips().erase(found); return DefWindowProcW(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// Destroying the window here also clears m_hWnd, which leaves the base destructor nothing to
// destroy.
CToolTipCtrl::~CToolTipCtrl() { DestroyWindow(); }

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
  if (m_hWnd) return FALSE;
  static std::once_flag once;
  // A window class is registered once per process, however many tips are made.
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ToolTipProc;
    wc.lpszClassName = kToolTipClass;
    RegisterClassExW(&wc);
  });
  // Owned by the top-level window of the parent.
  HWND owner = parent ? parent->m_hWnd : nullptr;
  while (owner && (GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
  HWND tip = CreateWindowExW(0, kToolTipClass, L"", WS_POPUP, 0, 0, 1, 1, owner, nullptr, nullptr, nullptr);
  if (!tip) return FALSE;
  // Indexing creates the default state: active, with no tools. From here on ToolTipProc handles
  // the window's messages itself.
  Tips()[tip];
  return Attach(tip);
}

// Stores the window's handle, not the CWnd, and copies the text and rectangle. Duplicates of a
// window and id are accepted as separate tools.
BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCWSTR text, const RECT* rect, UINT_PTR id) {
  auto found = Tips().find(m_hWnd);
  if (found == Tips().end() || !wnd || !wnd->m_hWnd) return FALSE;
  Tool tool{wnd->m_hWnd, id, text ? text : L"", rect != nullptr, rect ? *rect : RECT{}};
  found->second.tools.push_back(tool);
  return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id) {
  auto found = Tips().find(m_hWnd);
  if (found == Tips().end() || !wnd) return;
  TipState& state = found->second;
  // The loop goes on after a match, so duplicates all get the new text, whereas GetToolText reads
  // the first one.
  for (std::size_t i = 0; i < state.tools.size(); ++i) {
    Tool& tool = state.tools[i];
    if (tool.hwnd != wnd->m_hWnd || tool.id != id) continue;
    tool.text = text ? text : L"";
    if (state.shown == static_cast<int>(i)) {
      SetWindowTextW(m_hWnd, tool.text.c_str());
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
  }
}

CString CToolTipCtrl::GetToolText(CWnd* wnd, UINT_PTR id) const {
  auto found = Tips().find(m_hWnd);
  if (found == Tips().end() || !wnd) return CString();
  for (const Tool& tool : found->second.tools) {
    if (tool.hwnd == wnd->m_hWnd && tool.id == id) return CString(tool.text);
  }
  return CString();
}
