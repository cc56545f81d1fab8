// Message maps: each class lists the messages it handles; a message goes to the first entry
// that matches, searching the class's own map and then its bases'.
#pragma once

#include "win32/windows.h"

// A declaration is enough here, as the tables hold only pointers to it; the casts in the macros
// need the complete class where a map is written.
class CCmdTarget;

// One row of a map. Rows are plain constant data made by the macros below, which fill the fields
// by position, so a change in field order must be made in every macro too.
struct MessageMapEntry {
  // A reflected WM_COMMAND is stored as 0xBC00 + 0x0111 = 0xBD11, so it cannot be mistaken for an
  // ordinary command.
  UINT message;  // the window message; WM_COMMAND for commands; kReflectBase + message when reflected
  UINT code;     // notification code of WM_COMMAND entries
  // The ends of an id range; the command and control macros here set both to the same id.
  UINT firstId;  // command or control ids of WM_COMMAND entries
  UINT lastId;
  // Takes the base type so that handlers of all classes fit one table; the lambda behind it casts
  // back to the class that owns the map.
  LRESULT (*call)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
  // Null in the other kinds of entry. The address is stored rather than the value because the
  // number is only known once the name has been registered at run time.
  const UINT* registered;  // a registered message's number, for ON_REGISTERED_MESSAGE
};

struct MessageMap {
  // A function rather than a map address, so the base's map is built when first asked for and does
  // not depend on the order in which static data is initialised.
  const MessageMap* (*base)();
  const MessageMapEntry* entries;  // ends with an entry whose `call` is null
};

// Messages that a parent hands back to the child they concern.
constexpr UINT kReflectBase = 0xBC00;

// Ends in `private:`, so members declared after it are private unless another access label
// follows. The static function names this exact class's map for derived classes to link to; the
// virtual one finds the map of the object's real class.
#define DECLARE_MESSAGE_MAP()                                  \
 protected:                                                    \
  static const MessageMap* GetThisMessageMap();                \
  const MessageMap* GetMessageMap() const override;            \
                                                               \
 private:

// Opens a function body and an array that END_MESSAGE_MAP must close; only entry macros may stand
// between them. The two aliases let the entries and the closing macro refer to the classes without
// being given their names again.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
  const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const MessageMap* theClass::GetThisMessageMap() {                         \
    using ThisClass = theClass;                                             \
    using TheBaseClass = baseClass;                                         \
    static const MessageMapEntry entries[] = {

// Adds the terminating entry, whose null `call` marks the end, and links the map to the base's.
// Both are function statics, so the returned address stays valid and the table is built once.
#define END_MESSAGE_MAP()                                   \
  { 0, 0, 0, 0, nullptr, nullptr }                          \
  };                                                        \
  static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                              \
  }

// `body` is pasted in as statements and must return the message's result. A comma in it has to be
// inside parentheses, or the preprocessor takes it for another argument. The lambda captures
// nothing, which is what lets it convert to the plain function pointer in `call`; being written
// inside a member function, it may also call private and protected handlers.
#define ZINDELO_MSG_ENTRY(msg, body)                                                              \
  {msg, 0, 0, 0,                                                                                  \
   [](CCmdTarget* target, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) -> LRESULT { \
     [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target);                          \
     body                                                                                         \
   },                                                                                             \
   nullptr},

#define ON_WM_PAINT() ZINDELO_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_CLOSE() ZINDELO_MSG_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_DESTROY() ZINDELO_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
// The device context comes in wParam, and the handler's own result is returned, as it tells
// whether the background was erased.
#define ON_WM_ERASEBKGND() \
  ZINDELO_MSG_ENTRY(WM_ERASEBKGND, return self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));)
#define ON_WM_QUERYDRAGICON() \
  ZINDELO_MSG_ENTRY(WM_QUERYDRAGICON, return reinterpret_cast<LRESULT>(self->OnQueryDragIcon());)
#define ON_WM_TIMER() ZINDELO_MSG_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
// wParam holds the key and button flags, and lParam both coordinates packed together, which CPoint
// takes apart.
#define ON_WM_MOUSEMOVE() \
  ZINDELO_MSG_ENTRY(WM_MOUSEMOVE, self->OnMouseMove(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_LBUTTONDOWN() \
  ZINDELO_MSG_ENTRY(WM_LBUTTONDOWN, self->OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_LBUTTONUP() \
  ZINDELO_MSG_ENTRY(WM_LBUTTONUP, self->OnLButtonUp(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
// wParam is the window under the cursor; the low word of lParam is the hit-test code and the high
// word the mouse message. The result says whether the search for a cursor ends here.
#define ON_WM_SETCURSOR()                                                                     \
  ZINDELO_MSG_ENTRY(WM_SETCURSOR, return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                                           LOWORD(static_cast<DWORD_PTR>(lParam)),          \
                                                           HIWORD(static_cast<DWORD_PTR>(lParam)));)
// The handler must be named with its class and without an ampersand, as in CFoo::OnBar, since the
// macro adds the `&` that forms the member pointer. It gets both parameters raw, and its result is
// passed on.
#define ON_MESSAGE(msg, memberFxn) ZINDELO_MSG_ENTRY(msg, return (self->*(&memberFxn))(wParam, lParam);)

// `number` must be a variable that outlives the static table, because its address is kept. The
// message field stays 0, so such an entry has to be matched through `registered`.
#define ON_REGISTERED_MESSAGE(number, memberFxn)                                                  \
  {0, 0, 0, 0,                                                                                    \
   [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                              \
     return (static_cast<ThisClass*>(target)->*(&memberFxn))(wParam, lParam);                     \
   },                                                                                             \
   &(number)},

// The handler takes no arguments and its result is dropped; the sender gets 0.
#define ON_COMMAND(id, memberFxn)                                                                 \
  {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id),                                   \
   [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                            \
     (static_cast<ThisClass*>(target)->*(&memberFxn))();                                          \
     return 0;                                                                                    \
   },                                                                                             \
   nullptr},

// Like ON_COMMAND but with a notification code, so one control can have separate handlers for
// different notifications.
#define ON_CONTROL(code, id, memberFxn)                                                           \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),             \
   [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                            \
     (static_cast<ThisClass*>(target)->*(&memberFxn))();                                          \
     return 0;                                                                                    \
   },                                                                                             \
   nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// A notification that the control's parent reflects back to the control itself.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                       \
  {kReflectBase + WM_COMMAND, static_cast<UINT>(code), 0, 0,                                      \
   [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                            \
     (static_cast<ThisClass*>(target)->*(&memberFxn))();                                          \
     return 0;                                                                                    \
   },                                                                                             \
   nullptr},

// WM_CTLCOLOR reflected to the control: HBRUSH CtlColor(CDC*, UINT kind); a null brush lets
// the parent choose.
#define ON_WM_CTLCOLOR_REFLECT()                                                                  \
  ZINDELO_MSG_ENTRY(kReflectBase + WM_CTLCOLORSTATIC,                                             \
                    return reinterpret_cast<LRESULT>(                                             \
                        self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam)));)
