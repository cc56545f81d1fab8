/*
 * Counts start-ups, decodes a stream through SDL_image into rows of 32-bit ARGB pixels, and draws
 * them with GdiDrawArgb. Failures in decoding are kept as the image's status, which DrawImage
 * checks before it uses the pixels.
 */
#include "framework/gdiplus.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <new>

#include "win32/gdi_surface.h"

namespace Gdiplus {

namespace {
std::atomic<int> g_started{0};
std::atomic<ULONG_PTR> g_nextToken{1};
}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token || !input || input->GdiplusVersion != 1) return InvalidParameter;
  *token = g_nextToken++;
  ++g_started;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  if (token == 0) return;
  int now = g_started.load();
  // A failed exchange reloads `now`, and the loop stops at zero, so surplus shutdowns cannot make
  // the count negative.
  while (now > 0 && !g_started.compare_exchange_weak(now, now - 1)) {
  }
}

Image* Image::FromStream(IStream* stream, BOOL) {
  // The caller owns the image on every path, including the failed ones.
  auto* image = new Image();
  if (g_started.load() <= 0) {
    image->status_ = GdiplusNotInitialized;
    return image;
  }
  if (!stream) {
    image->status_ = InvalidParameter;
    return image;
  }
  std::vector<unsigned char> bytes;
  unsigned char chunk[4096];
  for (;;) {
    ULONG got = 0;
    HRESULT hr = stream->Read(chunk, sizeof chunk, &got);
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A short read counts as the end, after its bytes have been kept: 10000 bytes arrive as 4096,
    // 4096 and 1808.
    if (FAILED(hr) || got < sizeof chunk) break;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close `rw` even on failure. `rw` only refers to `bytes`, which must live
  // until decoding ends.
  SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!decoded) {
    image->status_ = UnknownImageFormat;
    return image;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) {
    image->status_ = OutOfMemory;
    return image;
  }
  image->width_ = argb->w;
  image->height_ = argb->h;
  image->argb_.resize(static_cast<std::size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  // Copied row by row because the surface's pitch may be larger than its width times 4, while
  // argb_ has no padding.
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(image->argb_.data() + static_cast<std::size_t>(y) * argb->w,
                static_cast<const unsigned char*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  image->status_ = Ok;
  return image;
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  if (!image || image->GetLastStatus() != Ok) return InvalidParameter;
  if (!GdiDrawArgb(hdc_, x, y, width, height, image->pixels(), static_cast<int>(image->GetWidth()),
                   static_cast<int>(image->GetHeight()))) {
    return InvalidParameter;
  }
  return Ok;
}

}  // namespace Gdiplus
