/*
 * Holds the window procedures of the dialog, static and button classes, and two process-wide maps
 * behind one mutex: state by window, and controls by dialog and id. Each procedure offers a
 * message to CommonMessage first and handles painting, mouse and close itself only when that
 * returns false. Controls ask their parent for colours when they paint, and a click goes back to
 * the parent as WM_COMMAND. Window state starts at WM_CREATE and goes at WM_NCDESTROY, together
 * with the window's item list.
 */
#include "framework/dialog_items.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/resources.h"
#include "win32/window_icons.h"

namespace framework_internal {

const wchar_t kDialogClass[] = L"ZindeloDialog";
const wchar_t kStaticClass[] = L"Static";
const wchar_t kButtonClass[] = L"Button";

namespace {

// The handles are borrowed: erasing an entry deletes neither the font nor the icons, so whoever
// set them still has to free them.
struct ControlState {
  HFONT font = nullptr;
  bool pressed = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
};

// Guards both States and Items. It is not recursive, so FontOf, FindItem, ForgetItems and the
// other functions that lock it must not be called while it is held.
std::mutex& StateLock() {
  static std::mutex lock;
  return lock;
}

std::map<HWND, ControlState>& States() {
  static std::map<HWND, ControlState> states;
  return states;
}

std::map<HWND, std::map<int, HWND>>& Items() {
  static std::map<HWND, std::map<int, HWND>> items;
  return items;
}

// Null for a window without an entry or without a font; the painters then leave the device
// context's own font selected.
HFONT FontOf(HWND hwnd) {
  std::lock_guard<std::mutex> hold(StateLock());
  auto it = States().find(hwnd);
  return it == States().end() ? nullptr : it->second.font;
}

// Made at the first call and shared from then on, also as the answer to the WM_CTLCOLOR messages,
// so callers must not delete it.
HBRUSH FaceBrush() {
  static HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_3DFACE));
  return brush;
}

std::wstring TextOf(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  // One character more than the length, because GetWindowTextW counts the terminating null in its
  // buffer size. For "OK" the buffer has 3 characters, 2 are copied, and the resize below drops
  // the null.
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  int got = GetWindowTextW(hwnd, text.data(), n + 1);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

// What every framework class does alike: fonts and forgetting the window.
bool CommonMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // True means that the message is finished and `result` is its answer; false leaves it to the
  // class's own procedure.
  switch (message) {
    case WM_CREATE: {
      std::lock_guard<std::mutex> hold(StateLock());
      // Indexing alone inserts the default entry, and from then on IsFrameworkWindow knows the
      // window.
      States()[hwnd];
      result = DefWindowProcW(hwnd, message, wParam, lParam);
      return true;
    }
    case WM_SETICON:
    case WM_GETICON: {
      HICON shown = nullptr;
      int size = 32;
      {
        std::lock_guard<std::mutex> hold(StateLock());
        ControlState& state = States()[hwnd];
        HICON& slot = wParam == ICON_BIG ? state.bigIcon : state.smallIcon;
        // Read before the slot is overwritten, so WM_SETICON answers with the previous icon and
        // WM_GETICON with the current one.
        result = reinterpret_cast<LRESULT>(slot);
        if (message == WM_GETICON) return true;
        slot = reinterpret_cast<HICON>(lParam);
        // The desktop shows one picture per window: the big icon, the small one without it.
        shown = state.bigIcon ? state.bigIcon : state.smallIcon;
        // The size follows the icon that is shown, not the one just set: setting a small icon
        // while a big one exists shows the big one again at 32.
        if (!state.bigIcon) size = 16;
      }
      IconImage image;
      // A child window only remembers its icons; the desktop is told about top-level windows
      // alone.
      const bool topLevel = !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD);
      if (topLevel && shown && IconImageNear(shown, size, image)) {
        Win32SetWindowIcon(hwnd, image.argb, image.width, image.height);
      }
      return true;
    }
    case WM_SETFONT: {
      {
        std::lock_guard<std::mutex> hold(StateLock());
        States()[hwnd].font = reinterpret_cast<HFONT>(wParam);
      }
      // For WM_SETFONT a nonzero lParam asks for an immediate redraw.
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      result = 0;
      return true;
    }
    case WM_GETFONT:
      result = reinterpret_cast<LRESULT>(FontOf(hwnd));
      return true;
    case WM_NCDESTROY: {
      {
        std::lock_guard<std::mutex> hold(StateLock());
        States().erase(hwnd);
      }
      // Called after the block above has released the lock, because ForgetItems takes the same
      // mutex and would otherwise deadlock.
      ForgetItems(hwnd);
      result = DefWindowProcW(hwnd, message, wParam, lParam);
      return true;
    }
    case WM_SETTEXT:
      // The default procedure stores the text first, so the repaint requested next reads the new
      // one through TextOf.
      result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    default: return false;
  }
}

// The parent may set text and background colours on `dc` while it answers, and returns the brush
// for the background. Without a parent, or with a null answer, DefaultControlColors does both.
HBRUSH AskParentForColors(HWND hwnd, HDC dc, UINT message) {
  HWND parent = GetParent(hwnd);
  HBRUSH brush = nullptr;
  if (parent) brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
  if (!brush) brush = DefaultControlColors(dc);
  return brush;
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (CommonMessage(hwnd, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (!dc) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH brush = AskParentForColors(hwnd, dc, WM_CTLCOLORSTATIC);
      FillRect(dc, &client, brush);
      if (HFONT font = FontOf(hwnd)) SelectObject(dc, font);
      DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
      UINT format = DT_LEFT;
      if ((style & SS_TYPEMASK) == SS_CENTER) format = DT_CENTER;
      if ((style & SS_TYPEMASK) == SS_RIGHT) format = DT_RIGHT;
      // DT_VCENTER takes effect only together with DT_SINGLELINE, so vertically centred text stays
      // on one line while other text wraps at words.
      format |= (style & SS_CENTERIMAGE) ? (DT_VCENTER | DT_SINGLELINE) : DT_WORDBREAK;
      std::wstring text = TextOf(hwnd);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      std::lock_guard<std::mutex> hold(StateLock());
      States()[hwnd].pressed = true;
      return 0;
    }
    case WM_LBUTTONUP: {
      bool pressed = false;
      {
        std::lock_guard<std::mutex> hold(StateLock());
        pressed = States()[hwnd].pressed;
        // Cleared under the lock, but the command is sent after it is released: the parent's
        // handler may call back into framework windows, which need the lock.
        States()[hwnd].pressed = false;
      }
      DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
      // A static reports clicks only with SS_NOTIFY, and only when the button also went down on
      // it. Unlike ButtonProc, it does not check where the release happened.
      if (pressed && (style & SS_NOTIFY)) {
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), STN_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
      }
      return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The four strips lie inside `r`. For a rectangle 100 wide and 30 high with width 2, the bottom
// strip covers y 28 to 30 and the right one x 98 to 100.
void Frame(HDC dc, const RECT& r, COLORREF color, int width) {
  HBRUSH brush = CreateSolidBrush(color);
  RECT edges[4] = {{r.left, r.top, r.right, r.top + width},
                   {r.left, r.bottom - width, r.right, r.bottom},
                   {r.left, r.top, r.left + width, r.bottom},
                   {r.right - width, r.top, r.right, r.bottom}};
  for (const RECT& e : edges) FillRect(dc, &e, brush);
  DeleteObject(brush);
}

// A flat themed push button: a light face with a grey border, blue for the default button,
// darker while pressed.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (CommonMessage(hwnd, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (!dc) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      // The returned brush is not used, since the face has its own colour, and the text colour and
      // background mode are set again below. The parent still receives WM_CTLCOLORBTN.
      AskParentForColors(hwnd, dc, WM_CTLCOLORBTN);
      bool pressed = false;
      {
        std::lock_guard<std::mutex> hold(StateLock());
        pressed = States()[hwnd].pressed;
      }
      DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
      HBRUSH face = CreateSolidBrush(pressed ? RGB(204, 228, 247) : RGB(225, 225, 225));
      FillRect(dc, &client, face);
      DeleteObject(face);
      // The low four bits of the style hold the button type; the bits above are separate flags.
      bool isDefault = (style & 0x0F) == BS_DEFPUSHBUTTON;
      Frame(dc, client, isDefault ? RGB(0, 120, 215) : RGB(173, 173, 173), isDefault ? 2 : 1);
      if (HFONT font = FontOf(hwnd)) SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      std::wstring text = TextOf(hwnd);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      {
        std::lock_guard<std::mutex> hold(StateLock());
        States()[hwnd].pressed = true;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONUP: {
      bool pressed = false;
      {
        std::lock_guard<std::mutex> hold(StateLock());
        pressed = States()[hwnd].pressed;
        States()[hwnd].pressed = false;
      }
      // Requested whether or not the click counts, so that a button released outside also loses
      // its pressed look.
      InvalidateRect(hwnd, nullptr, TRUE);
      RECT client;
      GetClientRect(hwnd, &client);
      // The coordinates are signed, so a release left of or above the button gives negative values
      // and fails the test below. The far edges are excluded: with a width of 75, x 74 is inside
      // and 75 is not.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      bool inside = p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
      if (pressed && inside) {
        // Sent last, since the parent's handler may end the dialog; nothing after it uses the
        // window.
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), BN_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
      }
      return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (CommonMessage(hwnd, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, FaceBrush());
      // Nonzero says that the background is erased.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The pair validates the update region; without it WM_PAINT would keep coming back.
      // BeginPaint also triggers the erase that fills the face.
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(DefaultControlColors(reinterpret_cast<HDC>(wParam)));
    case WM_CLOSE:
      // The close box is the Cancel command.
      SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      // Not passed on to DefWindowProcW, which would destroy the window; what happens next is up
      // to the handler of IDCANCEL.
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// Changes the device context as well as returning the brush, which is the shared one from
// FaceBrush.
HBRUSH DefaultControlColors(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_3DFACE));
  return FaceBrush();
}

void RegisterClasses() {
  static std::once_flag once;
  // A second thread that arrives during the registration waits until it is complete, so the
  // classes can be used as soon as this returns.
  std::call_once(once, [] {
    const std::pair<const wchar_t*, WNDPROC> classes[] = {
        {kDialogClass, DialogProc}, {kStaticClass, StaticProc}, {kButtonClass, ButtonProc}};
    for (const auto& [name, proc] : classes) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = proc;
      wc.lpszClassName = name;
      RegisterClassExW(&wc);
    }
  });
}

// Compares the whole name without regard to case: "BUTTON" gives kButtonClass, while null or an
// unknown name gives null.
const wchar_t* ClassForTemplate(const wchar_t* templateClass) {
  if (!templateClass) return nullptr;
  std::wstring name(templateClass);
  for (auto& c : name) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (name == L"static") return kStaticClass;
  if (name == L"button") return kButtonClass;
  return nullptr;
}

bool IsFrameworkWindow(HWND hwnd) {
  std::lock_guard<std::mutex> hold(StateLock());
  return States().count(hwnd) != 0;
}

void NoteItem(HWND dialog, int id, HWND control) {
  std::lock_guard<std::mutex> hold(StateLock());
  // A repeated id replaces the earlier control, so FindItem returns the last one noted.
  Items()[dialog][id] = control;
}

HWND FindItem(HWND dialog, int id) {
  std::lock_guard<std::mutex> hold(StateLock());
  // Uses find rather than indexing, so that asking about an unknown dialog or id adds no entries.
  auto d = Items().find(dialog);
  if (d == Items().end()) return nullptr;
  auto it = d->second.find(id);
  return it == d->second.end() ? nullptr : it->second;
}

// Does nothing for a window without items, which is why CommonMessage can call it for controls as
// well as dialogs.
void ForgetItems(HWND dialog) {
  std::lock_guard<std::mutex> hold(StateLock());
  Items().erase(dialog);
}

}  // namespace framework_internal
