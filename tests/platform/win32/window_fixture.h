// Windows whose procedure records every message it gets, for the tests of the layer.
#pragma once

#include <mutex>
#include <vector>

#include "win32/windows.h"

struct Recorded {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;
};

class MessageLog {
 public:
  void Add(const Recorded& r);
  std::vector<Recorded> All() const;
  std::vector<UINT> Messages() const;
  std::vector<Recorded> Of(UINT message) const;
  void Clear();
  // What WM_CREATE answers (-1 refuses the window).
  LRESULT createResult = 0;

 private:
  mutable std::mutex mutex_;
  std::vector<Recorded> entries_;
};

// The class "ZindeloTestWindow": its procedure records into the MessageLog given as the
// creation parameter, then does what DefWindowProcW does.
LPCWSTR TestWindowClass();
HWND MakeTopLevel(MessageLog* log, int width = 896, int height = 600,
                  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
HWND MakeChild(MessageLog* log, HWND parent, int id, int x, int y, int width, int height);
// Takes and dispatches every message waiting for the calling thread.
void PumpPending();
