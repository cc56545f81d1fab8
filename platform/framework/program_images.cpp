/*
 * Turns PNG data into plain ARGB pixels and connects them with the icon table. RegisterIconPng
 * decodes and passes the pixels on to be copied into an icon group; DrawIcon later picks an image
 * from such a group and blends it onto a device context.
 */
#include "framework/program_images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>

#include "framework/resources.h"
#include "win32/gdi_surface.h"

bool DecodePng(const void* data, std::size_t size, std::vector<std::uint32_t>& argb, int& width, int& height) {
  // SDL takes the length as an int, so larger sizes are refused before the cast.
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
  SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!in) return false;
  SDL_Surface* decoded = IMG_LoadPNG_RW(in);
  // The PNG loader leaves the stream open, so it is closed here whether or not decoding worked.
  SDL_RWclose(in);
  if (!decoded) return false;
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!pixels) return false;
  width = pixels->w;
  height = pixels->h;
  argb.assign(static_cast<std::size_t>(width) * height, 0);
  SDL_LockSurface(pixels);
  for (int row = 0; row < height; ++row) {
    // The pitch is in bytes and may include padding after each row, so rows are copied one at a
    // time into the unpadded array.
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                             static_cast<std::ptrdiff_t>(row) * pixels->pitch);
    std::copy(src, src + width, argb.begin() + static_cast<std::ptrdiff_t>(row) * width);
  }
  SDL_UnlockSurface(pixels);
  SDL_FreeSurface(pixels);
  return width > 0 && height > 0;
}

bool RegisterIconPng(LPCWSTR name, const void* png, std::size_t size) {
  std::vector<std::uint32_t> argb;
  int width = 0, height = 0;
  if (!DecodePng(png, size, argb, width, height)) return false;
  RegisterIconImage(name, width, height, argb.data());
  return true;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  IconImage image;
  if (!IconImageNear(icon, 32, image)) return FALSE;
  return GdiDrawArgb(hdc, x, y, image.width, image.height, image.argb, image.width, image.height) ? TRUE : FALSE;
}
