/*
 * Keeps a copy of the last picture given to each window and draws these copies into SDL window
 * surfaces. A new frame is compared with the old one, and the rectangle that differs is added to
 * the top-level window's changed area before its thread is woken. ComposeScreens, run on that
 * thread, clears the noted area or the whole surface and redraws the window tree inside it. The
 * window table's mutex guards the frames and the changed areas, so frames may come from other
 * threads.
 */
#include "win32/window_frames.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "win32/message_queue.h"
#include "win32/sdl_events.h"
#include "win32/sdl_windows.h"
#include "win32/thread_state.h"
#include "win32/window_object.h"

using namespace win32_internal;

namespace {

// With this limit a row is at most 16384 * 4 = 65536 bytes, so the pitch given to SDL as an int
// cannot overflow.
constexpr int kMaxSide = 16384;

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Grows `into` to the box around both. Empty rectangles are left out, since {0,0,0,0} would
// otherwise pull the box to the corner: {10,10,20,20} with {50,0,60,5} gives {10,0,60,20}.
void Unite(RECT& into, const RECT& r) {
  if (IsEmpty(r)) return;
  if (IsEmpty(into)) {
    into = r;
    return;
  }
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

// Takes a new frame into the window's copy and gives the rectangle of its pixels that differ
// from the last one (all of them when the size changed; empty when nothing did).
RECT TakeFrameLocked(Window& window, const std::uint32_t* argb, int width, int height) {
  const auto w = static_cast<std::size_t>(width);
  if (window.frameWidth != width || window.frameHeight != height || window.frame.size() != w * height) {
    window.frame.assign(argb, argb + w * static_cast<std::size_t>(height));
    window.frameWidth = width;
    window.frameHeight = height;
    return RECT{0, 0, width, height};
  }
  // Starts inside out so that the first differing row sets every side. In a 4 by 3 frame where
  // only column 2 of row 1 differs, the result is {2,1,3,2}, with right and bottom exclusive.
  RECT changed{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    std::uint32_t* mine = window.frame.data() + w * y;
    const std::uint32_t* theirs = argb + w * y;
    // Equal rows must be skipped here: the two scans below have no bounds check and stop only
    // because the row holds a differing pixel.
    if (std::memcmp(mine, theirs, w * 4) == 0) continue;
    int left = 0, right = width;
    while (mine[left] == theirs[left]) ++left;
    while (mine[right - 1] == theirs[right - 1]) --right;
    changed.left = std::min<LONG>(changed.left, left);
    changed.right = std::max<LONG>(changed.right, right);
    changed.top = std::min<LONG>(changed.top, y);
    changed.bottom = y + 1;
    std::memcpy(mine + left, theirs + left, static_cast<std::size_t>(right - left) * 4);
  }
  return IsEmpty(changed) ? RECT{} : changed;
}

// Draws a window's frame and then its visible children (bottom to top) into `target`. `origin`
// is the window's client origin on the target; `clip` what its ancestors leave visible.
void DrawTreeLocked(const Window& window, SDL_Surface* target, SDL_Point origin, SDL_Rect clip) {
  SIZE client = ClientSizeLocked(window);
  SDL_Rect area{origin.x, origin.y, static_cast<int>(client.cx), static_cast<int>(client.cy)};
  SDL_Rect visible;
  // A window cut away completely ends the descent, as its children are confined to the same area.
  if (!SDL_IntersectRect(&area, &clip, &visible)) return;
  if (!window.frame.empty()) {
    // The surface borrows the frame's memory, so nothing is copied, and freeing the surface leaves
    // the pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(window.frame.data()), window.frameWidth, window.frameHeight, 32,
        window.frameWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source != nullptr) {
      // SDL blends surfaces that have an alpha channel by default; without this, pixels with alpha
      // 0 would not appear.
      SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
      SDL_SetClipRect(target, &visible);
      SDL_Rect to{origin.x, origin.y, window.frameWidth, window.frameHeight};
      SDL_BlitSurface(source, nullptr, target, &to);
      SDL_FreeSurface(source);
    }
  }
  for (HWND handle : window.children) {
    const Window* child = FindWindowLocked(handle);
    if (child == nullptr || !(child->style & WS_VISIBLE)) continue;
    // A child's rectangle is relative to its parent's client area and has no frame, so adding the
    // two corners gives its client origin.
    DrawTreeLocked(*child, target, SDL_Point{origin.x + child->rect.left, origin.y + child->rect.top}, visible);
  }
}

}  // namespace

namespace win32_internal {

void ComposeScreens() {
  std::lock_guard lock(WindowsMutex());
  for (HWND hwnd : WindowsOfThreadLocked(CurrentThreadId())) {
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->sdl == nullptr) continue;
    const bool whole = window->composeNeeded;
    const RECT changed = window->changed;
    // Both notes are taken and cleared under the lock, before the tests that skip a window. A
    // hidden or minimized window therefore keeps no old request, and showing it needs a new mark.
    window->composeNeeded = false;
    window->changed = RECT{};
    if (!whole && IsEmpty(changed)) continue;
    if (!(window->style & WS_VISIBLE) || window->iconic) continue;
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
    if (surface == nullptr) continue;
    const SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect area = all;
    if (!whole) {
      const SDL_Rect part{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top};
      if (!SDL_IntersectRect(&part, &all, &area)) continue;
    }
    SDL_SetClipRect(surface, &area);
    // Parts that no frame covers come out black instead of keeping the earlier picture.
    SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, 0, 0, 0));
    DrawTreeLocked(*window, surface, SDL_Point{0, 0}, area);
    SDL_SetClipRect(surface, nullptr);
    if (whole) {
      SDL_UpdateWindowSurface(window->sdl);
    } else {
      SDL_UpdateWindowSurfaceRects(window->sdl, &area, 1);
    }
  }
}

}  // namespace win32_internal

bool Win32PresentFrame(HWND hwnd, const std::uint32_t* argb, int width, int height) {
  if (argb == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  DWORD screenOwner = 0;
  {
    std::lock_guard lock(WindowsMutex());
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) return false;
    RECT changed = TakeFrameLocked(*window, argb, width, height);
    Window* top = TopLevelOfLocked(window);
    // A frame like the last one changes nothing on the screen: nobody is woken for it.
    if (top != nullptr && top->sdl != nullptr && !IsEmpty(changed)) {
      const POINT at = ClientOriginLocked(*window);
      const POINT base = ClientOriginLocked(*top);
      // Moves the rectangle from the window's client area to that of its top-level window. With
      // client origins (113,147) and (103,127), {0,0,5,5} becomes {10,20,15,25}.
      changed.left += at.x - base.x;
      changed.right += at.x - base.x;
      changed.top += at.y - base.y;
      changed.bottom += at.y - base.y;
      Unite(top->changed, changed);
      screenOwner = top->thread;
    }
  }
  // Thread 0 stands for nobody to wake. The wake comes after the lock is released, so the woken
  // thread need not wait for it.
  if (screenOwner != 0) {
    if (auto queue = QueueOfThread(screenOwner)) queue->Wake();
  }
  return true;
}

bool Win32ReadPresentedFrame(HWND hwnd, std::vector<std::uint32_t>& argb, int& width, int& height) {
  std::lock_guard lock(WindowsMutex());
  Window* window = FindWindowLocked(hwnd);
  if (window == nullptr || window->frame.empty()) return false;
  argb = window->frame;
  width = window->frameWidth;
  height = window->frameHeight;
  return true;
}

bool Win32ReadComposedWindow(HWND hwnd, std::vector<std::uint32_t>& argb, int& width, int& height) {
  if (!IsMainThread()) return false;
  SDL_Window* window = SdlWindowOf(hwnd);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return false;
  // The window surface may have another pixel format, so it is converted first. The copy's rows
  // may be padded, hence the row by row copying by pitch below.
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (copy == nullptr) return false;
  width = copy->w;
  height = copy->h;
  argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  SDL_LockSurface(copy);
  for (int y = 0; y < height; ++y) {
    std::memcpy(argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                static_cast<const std::uint8_t*>(copy->pixels) + static_cast<std::size_t>(y) * copy->pitch,
                static_cast<std::size_t>(width) * 4);
  }
  SDL_UnlockSurface(copy);
  SDL_FreeSurface(copy);
  return true;
}
