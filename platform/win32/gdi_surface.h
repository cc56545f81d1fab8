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

// Makes and gives back the device contexts of windows in place of the usual ones. Without a
// provider, `GetDC` of a window gives a context on a surface of the window's client size that
// starts as the window's last frame, and `ReleaseDC` hands what was drawn to the window as its
// next frame (Win32PresentFrame).
struct GdiWindowDCProvider {
  std::function<HDC(HWND)> acquire;
  std::function<int(HWND, HDC)> release;
};
void GdiSetWindowDCProvider(GdiWindowDCProvider provider);

// Draws ARGB pixels (`srcWidth` x `srcHeight`, rows top-down) scaled into the rectangle
// (x, y, width, height) of a context, blended over what is there by their alpha. False for a
// bad context or picture.
bool GdiDrawArgb(HDC hdc, int x, int y, int width, int height, const std::uint32_t* argb, int srcWidth,
                 int srcHeight);
