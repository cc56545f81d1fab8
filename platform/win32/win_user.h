// Windows, messages, timers and message boxes of the Windows programming interface.
//
// Threads own windows as under Windows: a window belongs to the thread that made it, its
// procedure runs only on that thread, and its posted messages wait in that thread's queue, so
// PeekMessageW / GetMessageW of another thread never see them. SendMessageW to a window of
// another thread queues the call for the owner and waits until the owner's message calls have
// run the procedure. A top-level window made on the process's main thread (the user-interface
// thread) is an SDL window of its client size; a child window is a rectangle of its top-level
// window. Only the main thread talks to SDL: its message calls turn SDL's events into the
// messages of the window under them, and show the frames handed over with Win32PresentFrame.
#pragma once

#include "win32/win_types.h"

// Window classes. Class names compare without regard to case.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// Windows. A top-level window's size is its outer size: a frame of 3-pixel borders and a
// 27-pixel caption surrounds the client area (896 x 600 outer is 890 x 570 client), unless it is
// a popup without caption. A child window (WS_CHILD) has no frame; its position is in its
// parent's client area. The menu argument of a child is its control id.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Only the owning thread can destroy a window; its children go with it.
BOOL DestroyWindow(HWND hwnd);
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
// Called from another thread, these run on the window's owner and wait for it, as on Windows.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ShowWindow(HWND hwnd, int command);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount);
int GetWindowTextLengthW(HWND hwnd);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
// The window gets one WM_PAINT at its owner's next message call; BeginPaint is not needed.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);

// Enabling, activation and the keyboard focus, kept per thread as on Windows. A disabled window
// (or one inside a disabled window) takes no mouse or key input and cannot get the focus;
// disabling the window that holds the focus, or one of its parents, takes the focus away.
// EnableWindow answers whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
// The focused window gets the keys that reach its top-level window; SetFocus makes that
// top-level window the active one and asks the desktop to give it the keyboard. The window
// gets WM_SETFOCUS, the one that loses the focus WM_KILLFOCUS. A window whose top-level window
// is hidden keeps its claim and gets the focus when that window is shown. Both answer the
// window that had the focus before (null when none did, or when SetFocus refused).
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// Activates a visible, enabled top-level window of the calling thread: the focus goes back to
// the window in it that had it last, else to the window itself. Showing a top-level window
// (other than with SW_SHOWNA, SW_SHOWNOACTIVATE or minimised) activates it; hiding or
// destroying the active window activates its owner when that can take input.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

// Messages. A window's messages wait in the queue of its owning thread; PeekMessageW and
// GetMessageW take only the calling thread's messages (hwnd null: all of them; (HWND)-1: those
// of no window; else that window's, and WM_QUIT). Both first run the calls that other threads
// have sent to this thread, and on the main thread turn SDL's pending events into messages and
// bring the screen up to date.
BOOL PeekMessageW(LPMSG message, HWND hwnd, UINT first, UINT last, UINT remove);
// 0 for WM_QUIT, -1 for a window that is not the calling thread's, else nonzero.
BOOL GetMessageW(LPMSG message, HWND hwnd, UINT first, UINT last);
LRESULT DispatchMessageW(const MSG* message);
// From any thread; wakes the owner. A null window posts to the calling thread itself.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// WM_TIMER for the window (or the calling thread when hwnd is null) every `elapse` ms; only
// the window's owner may set or kill its timers.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Message boxes. The box is modal to the calling thread; the answer is an ID* value, or 0 when
// no box could be shown. See message_box_hook.h.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
