// The program's own resources, embedded in the binary: the program's resource tables register
// them at start-up and the Windows calls find them by type and name (a string or a number made
// with MAKEINTRESOURCEW). Icons are registered as images; cursors are the desktop's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/windows.h"

// The data must stay valid for the life of the program (static tables).
void RegisterResource(LPCWSTR type, LPCWSTR name, const void* data, std::size_t size);
// One image of an icon group; the pixels are copied.
void RegisterIconImage(LPCWSTR name, int width, int height, const std::uint32_t* argb);

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);

// The icon group's images; null when there is no such icon. Icons loaded by name are shared
// and never destroyed.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// The desktop's cursors (IDC_ARROW, IDC_HAND ...); null where the desktop has none.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Shows the cursor over the program's windows; gives the previous one. Only on the
// user-interface thread.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// An icon or cursor of one's own that is the same as `icon`, to be destroyed by its owner.
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
int GetSystemMetrics(int index);

// What an icon holds, for the layers that show it.
struct IconImage {
  int width = 0;
  int height = 0;
  const std::uint32_t* argb = nullptr;
};
// The image of `icon` nearest to `size` pixels; false for a cursor or a bad handle.
bool IconImageNear(HICON icon, int size, IconImage& out);
