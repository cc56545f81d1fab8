// How the window layer and the framework hand pixel surfaces to GDI and read them back.
// Platform layers only; the game's code never includes this header.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "win32/wingdi.h"

// A device context over ARGB pixels that the caller owns and keeps alive until `DeleteDC`.
// `stride` is the row length in pixels; logical (0, 0) lies at `origin` of the pixels, and
// drawing is clipped to `clip` (pixel coordinates, also kept inside the pixels). Null for a bad
// surface.
HDC GdiCreatePixelDC(std::uint32_t* argb, int width, int height, int stride, POINT origin, RECT clip);

// Copies the pixels that a context draws into: the selected bitmap of a memory context, a
// window context's surface. False for a context without pixels.
bool GdiReadPixels(HDC hdc, std::vector<std::uint32_t>& argb, int& width, int& height);

// Makes and gives back the device contexts of windows. Without a provider, `GetDC` of a
// window gives a context on a surface of its own of the size `clientSize` reports (nothing when
// it is empty), which `ReleaseDC` deletes.
struct GdiWindowDCProvider {
  std::function<HDC(HWND)> acquire;
  std::function<int(HWND, HDC)> release;
  std::function<bool(HWND, int& width, int& height)> clientSize;
};
void GdiSetWindowDCProvider(GdiWindowDCProvider provider);
