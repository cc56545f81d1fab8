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

constexpr int kMaxSide = 16384;

// Draws a window's frame and then its visible children (bottom to top) into `target`. `origin`
// is the window's client origin on the target; `clip` what its ancestors leave visible.
void DrawTreeLocked(const Window& window, SDL_Surface* target, SDL_Point origin, SDL_Rect clip) {
  SIZE client = ClientSizeLocked(window);
  SDL_Rect area{origin.x, origin.y, static_cast<int>(client.cx), static_cast<int>(client.cy)};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&area, &clip, &visible)) return;
  if (!window.frame.empty()) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(window.frame.data()), window.frameWidth, window.frameHeight, 32,
        window.frameWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source != nullptr) {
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
    DrawTreeLocked(*child, target, SDL_Point{origin.x + child->rect.left, origin.y + child->rect.top}, visible);
  }
}

}  // namespace

namespace win32_internal {

void ComposeScreens() {
  std::lock_guard lock(WindowsMutex());
  for (HWND hwnd : WindowsOfThreadLocked(CurrentThreadId())) {
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->sdl == nullptr || !window->composeNeeded) continue;
    window->composeNeeded = false;
    if (!(window->style & WS_VISIBLE) || window->iconic) continue;
    SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
    if (surface == nullptr) continue;
    SDL_SetClipRect(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    DrawTreeLocked(*window, surface, SDL_Point{0, 0}, SDL_Rect{0, 0, surface->w, surface->h});
    SDL_SetClipRect(surface, nullptr);
    SDL_UpdateWindowSurface(window->sdl);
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
    window->frame.assign(argb, argb + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    window->frameWidth = width;
    window->frameHeight = height;
    Window* top = TopLevelOfLocked(window);
    if (top != nullptr && top->sdl != nullptr) {
      top->composeNeeded = true;
      screenOwner = top->thread;
    }
  }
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
