/*
 * Wraps the caller's ARGB pixels in a temporary SDL surface and sets it as the icon of the SDL
 * window found for the handle.
 */
#include "win32/window_icons.h"

#include <SDL.h>

#include "win32/sdl_windows.h"
#include "win32/thread_state.h"

bool Win32SetWindowIcon(HWND hwnd, const std::uint32_t* argb, int width, int height) {
  if (argb == nullptr || width <= 0 || height <= 0 || !win32_internal::IsMainThread()) return false;
  SDL_Window* window = win32_internal::SdlWindowOf(hwnd);
  if (window == nullptr) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return false;
  // SDL keeps its own copy of the icon, so the surface can be freed at once.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  return true;
}
