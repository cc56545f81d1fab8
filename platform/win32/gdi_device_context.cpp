/*
 * Creates, finds and destroys device contexts and keeps their drawing state. A context draws on a
 * selected bitmap, on a buffer of its own for a window, or on pixels lent by a caller; target()
 * and pixels() turn each into one Target. Every entry point that takes an HDC looks it up in a
 * shared set of live contexts first, so an unknown handle fails instead of being dereferenced.
 * GetDC fills a window buffer from the last presented frame, drawing changes it and ReleaseDC
 * presents it. An installed provider can supply window contexts instead.
 */
#include "win32/gdi_device_context.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "win32/gdi_surface.h"
#include "win32/win_user.h"
#include "win32/window_frames.h"

namespace gdi {

namespace {

// Guards the set of live contexts and not the contexts themselves. FindDC lets go of it before the
// caller uses the pointer, so a context must not be deleted on one thread while another works with
// it.
std::mutex& DcLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_set<HDC__*>& LiveDCs() {
  // The set is deliberately not freed, so it can still be used while other static objects are
  // destroyed at exit.
  static auto* live = new std::unordered_set<HDC__*>();
  return *live;
}

std::mutex& ProviderLock() {
  static std::mutex lock;
  return lock;
}

GdiWindowDCProvider& Provider() {
  static GdiWindowDCProvider provider;
  return provider;
}

HDC Track(HDC__* dc) {
  std::lock_guard<std::mutex> hold(DcLock());
  LiveDCs().insert(dc);
  return dc;
}

void Untrack(HDC__* dc) {
  std::lock_guard<std::mutex> hold(DcLock());
  LiveDCs().erase(dc);
}

// The font stays null and CurrentFont supplies the system font when asked. A memory context starts
// with the stock bitmap, which pixels() treats as no surface, so drawing has no effect until a
// real bitmap is selected.
DcState FreshState(DcType type) {
  DcState s;
  s.brush = FindAs<Brush>(GetStockObject(WHITE_BRUSH), Kind::Brush);
  if (type == DcType::Memory) s.bitmap = StockBitmap();
  return s;
}

// Clears the owner just when it is this context. A saved state may name a bitmap that another
// context has selected since, and that claim must stay.
void ReleaseBitmap(HDC__* dc, const std::shared_ptr<Bitmap>& bitmap) {
  if (!bitmap) return;
  HDC expected = dc;
  bitmap->owner.compare_exchange_strong(expected, nullptr);
}

void DestroyDC(HDC__* dc) {
  // Taken out of the set first, so that FindDC stops handing it out before its memory goes.
  Untrack(dc);
  ReleaseBitmap(dc, dc->state.bitmap);
  for (auto& s : dc->saved) ReleaseBitmap(dc, s.bitmap);
  delete dc;
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet collapse to an empty one: 0..10 and 20..30 give left 20 and right
  // 10, and right is raised to 20.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

}  // namespace

HDC__* FindDC(HDC hdc) {
  if (!hdc) return nullptr;
  std::lock_guard<std::mutex> hold(DcLock());
  // The handle is compared and not dereferenced, so a stale one is merely not found.
  return LiveDCs().count(hdc) ? hdc : nullptr;
}

std::shared_ptr<Font> CurrentFont(HDC__& dc) {
  if (dc.state.font) return dc.state.font;
  return FindAs<Font>(GetStockObject(SYSTEM_FONT), Kind::Font);
}

std::uint32_t ToArgb(COLORREF color) {
  // COLORREF keeps red in the low byte and ARGB keeps blue there, so the two swap: RGB(255, 0, 0),
  // which is 0x000000FF, becomes 0xFFFF0000 with full alpha.
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

void FillTarget(const Target& target, const RECT& rect, std::uint32_t argb) {
  if (target.empty()) return;
  RECT r{rect.left + target.originX, rect.top + target.originY, rect.right + target.originX,
         rect.bottom + target.originY};
  // The clip bounds the writes below. With originX 10 and a clip of 0..40, a rectangle of 0..50
  // moves to 10..60 and is cut to 10..40.
  r = Intersect(r, target.clip);
  for (LONG y = r.top; y < r.bottom; ++y) {
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
    std::fill(row + r.left, row + r.right, argb);
  }
}

}  // namespace gdi

using gdi::DcType;
using gdi::Kind;

gdi::Target HDC__::target() {
  // ReleaseDC presents a window buffer just when this is set, so code that merely reads should
  // call pixels().
  drawn = true;
  return pixels();
}

gdi::Target HDC__::pixels() const {
  gdi::Target t;
  switch (type) {
    case DcType::Memory:
      if (state.bitmap && !state.bitmap->stock()) {
        t.pixels = const_cast<gdi::Bitmap&>(*state.bitmap).pixels();
        t.width = t.stride = state.bitmap->width();
        t.height = state.bitmap->height();
      }
      break;
    case DcType::Window:
      if (!ownPixels.empty()) {
        t.pixels = const_cast<std::uint32_t*>(ownPixels.data());
        t.width = t.stride = ownWidth;
        t.height = ownHeight;
      }
      break;
    case DcType::Pixels:
      t.pixels = extPixels;
      t.width = extWidth;
      t.height = extHeight;
      t.stride = extStride;
      t.originX = extOrigin.x;
      t.originY = extOrigin.y;
      break;
  }
  if (t.pixels) {
    t.clip = RECT{0, 0, t.width, t.height};
    // The lent clip may reach past the buffer; cutting it to the surface keeps FillTarget inside
    // the memory.
    if (type == DcType::Pixels) t.clip = gdi::Intersect(t.clip, extClip);
  }
  return t;
}

// The pixels are not copied: the caller keeps them alive as long as the context is in use and
// frees them itself. The stride counts pixels, not bytes.
HDC GdiCreatePixelDC(std::uint32_t* argb, int width, int height, int stride, POINT origin, RECT clip) {
  if (!argb || width <= 0 || height <= 0 || stride < width) return nullptr;
  auto* dc = new HDC__();
  dc->type = DcType::Pixels;
  dc->state = gdi::FreshState(DcType::Pixels);
  dc->extPixels = argb;
  dc->extWidth = width;
  dc->extHeight = height;
  dc->extStride = stride;
  dc->extOrigin = origin;
  dc->extClip = clip;
  return gdi::Track(dc);
}

bool GdiReadPixels(HDC hdc, std::vector<std::uint32_t>& argb, int& width, int& height) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc) return false;
  // Reads through pixels() so that the context is not marked as drawn on. The copy covers the
  // whole surface whatever the clip, and closes the gap between rows when the stride exceeds the
  // width.
  gdi::Target t = dc->pixels();
  if (!t.pixels) return false;
  argb.resize(static_cast<std::size_t>(t.width) * t.height);
  for (int y = 0; y < t.height; ++y) {
    const std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.stride;
    std::copy(row, row + t.width, argb.begin() + static_cast<std::ptrdiff_t>(y) * t.width);
  }
  width = t.width;
  height = t.height;
  return true;
}

void GdiSetWindowDCProvider(GdiWindowDCProvider provider) {
  std::lock_guard<std::mutex> hold(gdi::ProviderLock());
  gdi::Provider() = std::move(provider);
}

HDC GetDC(HWND hwnd) {
  // The provider is copied under the lock and called outside it, so its callback may enter GetDC
  // or GdiSetWindowDCProvider without a deadlock.
  GdiWindowDCProvider provider;
  {
    std::lock_guard<std::mutex> hold(gdi::ProviderLock());
    provider = gdi::Provider();
  }
  if (hwnd && provider.acquire) {
    if (HDC made = provider.acquire(hwnd)) {
      // ReleaseDC refuses a context whose window differs from the one it is given.
      if (HDC__* dc = gdi::FindDC(made)) dc->hwnd = hwnd;
      return made;
    }
  }
  auto* dc = new HDC__();
  dc->type = DcType::Window;
  dc->hwnd = hwnd;
  dc->state = gdi::FreshState(DcType::Window);
  RECT client{0, 0, 0, 0};
  // A null window skips this check and keeps the empty rectangle, so its context has state but no
  // pixels.
  if (hwnd && !GetClientRect(hwnd, &client)) {
    delete dc;
    return nullptr;
  }
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  if (w > 0 && h > 0 && w <= 16384 && h <= 16384) {
    dc->ownWidth = w;
    dc->ownHeight = h;
    std::vector<std::uint32_t> last;
    int lw = 0, lh = 0;
    // Starting from the last frame keeps what the program does not redraw. A frame of another size
    // is of no use, and the buffer then starts in the button face colour.
    if (Win32ReadPresentedFrame(hwnd, last, lw, lh) && lw == w && lh == h) {
      dc->ownPixels = std::move(last);
    } else {
      dc->ownPixels.assign(static_cast<std::size_t>(w) * h, gdi::ToArgb(GetSysColor(COLOR_BTNFACE)));
    }
  }
  return gdi::Track(dc);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || dc->hwnd != hwnd) return 0;
  if (dc->type == DcType::Window) {
    if (hwnd && dc->drawn && !dc->ownPixels.empty()) {
      Win32PresentFrame(hwnd, dc->ownPixels.data(), dc->ownWidth, dc->ownHeight);
    }
    gdi::DestroyDC(dc);
    return 1;
  }
  // A context from the provider goes back to it, again outside the lock. Without a release
  // callback it is destroyed here.
  std::function<int(HWND, HDC)> release;
  {
    std::lock_guard<std::mutex> hold(gdi::ProviderLock());
    release = gdi::Provider().release;
  }
  if (release) return release(hwnd, hdc);
  gdi::DestroyDC(dc);
  return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
  // The given context is just checked; the new one takes nothing from it.
  if (hdc && !gdi::FindDC(hdc)) return nullptr;
  auto* dc = new HDC__();
  dc->type = DcType::Memory;
  dc->state = gdi::FreshState(DcType::Memory);
  return gdi::Track(dc);
}

BOOL DeleteDC(HDC hdc) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  // Unlike ReleaseDC, this presents nothing, so drawing left in a window buffer is lost.
  gdi::DestroyDC(dc);
  return TRUE;
}

int SaveDC(HDC hdc) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc) return 0;
  // The copy shares ownership of the selected objects and so keeps them alive. The returned level
  // counts from 1.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  long count = static_cast<long>(dc->saved.size());
  // Negative values count back from the newest: with three saved states -1 gives index 2, while
  // level 2 gives index 1.
  long index = saved < 0 ? count + saved : static_cast<long>(saved) - 1;
  if (saved == 0 || index < 0 || index >= count) return FALSE;
  gdi::DcState restored = dc->saved[static_cast<std::size_t>(index)];
  if (restored.bitmap != dc->state.bitmap) {
    gdi::ReleaseBitmap(dc, dc->state.bitmap);
    if (restored.bitmap && !restored.bitmap->stock()) {
      HDC expected = nullptr;
      // The bitmap may have been released since SaveDC and has to be claimed again. On failure
      // `expected` holds the present owner, and finding this context there is fine.
      if (!restored.bitmap->owner.compare_exchange_strong(expected, hdc) && expected != hdc) {
        restored.bitmap = gdi::StockBitmap();  // taken by another context meanwhile
      }
    }
  }
  dc->state = std::move(restored);
  // The restored state and those saved after it are dropped: restoring level 2 of 3 leaves one.
  dc->saved.resize(static_cast<std::size_t>(index));
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  HDC__* dc = gdi::FindDC(hdc);
  std::shared_ptr<gdi::Object> found = gdi::Find(object);
  if (!dc || !found) return nullptr;
  switch (found->kind()) {
    case Kind::Font: {
      // CurrentFont is used so that the first selection returns the system font and the program
      // has a handle to select back.
      std::shared_ptr<gdi::Font> previous = gdi::CurrentFont(*dc);
      dc->state.font = std::static_pointer_cast<gdi::Font>(found);
      return previous ? gdi::HandleOf(previous.get()) : nullptr;
    }
    case Kind::Brush: {
      std::shared_ptr<gdi::Brush> previous = dc->state.brush;
      dc->state.brush = std::static_pointer_cast<gdi::Brush>(found);
      return previous ? gdi::HandleOf(previous.get()) : nullptr;
    }
    case Kind::Bitmap: {
      if (dc->type != DcType::Memory) return nullptr;
      auto bitmap = std::static_pointer_cast<gdi::Bitmap>(found);
      std::shared_ptr<gdi::Bitmap> previous = dc->state.bitmap;
      // Must come before the claim, which expects no owner and would fail for a bitmap this
      // context already holds.
      if (bitmap == previous) return object;
      if (!bitmap->stock()) {
        HDC expected = nullptr;
        if (!bitmap->owner.compare_exchange_strong(expected, hdc)) return nullptr;  // selected elsewhere
      }
      // The old bitmap is let go after the new one is claimed, so a failed selection leaves the
      // context as it was.
      gdi::ReleaseBitmap(dc, previous);
      dc->state.bitmap = bitmap;
      return previous ? gdi::HandleOf(previous.get()) : nullptr;
    }
  }
  return nullptr;
}

int SetMapMode(HDC hdc, int mode) {
  HDC__* dc = gdi::FindDC(hdc);
  // Only the pixel mapping is offered: every coordinate is a pixel of the surface.
  if (!dc || mode != MM_TEXT) return 0;
  int previous = dc->state.mapMode;
  dc->state.mapMode = mode;
  return previous;
}

int GetMapMode(HDC hdc) {
  HDC__* dc = gdi::FindDC(hdc);
  return dc ? dc->state.mapMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.textColor;
  // Dropping the high byte also means that a stored colour cannot be mistaken for CLR_INVALID.
  dc->state.textColor = color & 0x00FFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC hdc) {
  HDC__* dc = gdi::FindDC(hdc);
  return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.bkColor;
  dc->state.bkColor = color & 0x00FFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC hdc) {
  HDC__* dc = gdi::FindDC(hdc);
  return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->state.bkMode;
  dc->state.bkMode = mode;
  return previous;
}

int GetBkMode(HDC hdc) {
  HDC__* dc = gdi::FindDC(hdc);
  return dc ? dc->state.bkMode : 0;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  HDC__* dc = gdi::FindDC(hdc);
  if (!dc || !rect) return 0;
  COLORREF color = 0;
  // As with window classes, a system colour index plus one stands for that colour's brush.
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  // COLOR_WINDOW + 1 is 6, for example, and gives GetSysColor(5). Such small values are not looked
  // up as brush handles.
  if (value >= 1 && value <= 31) {
    color = GetSysColor(static_cast<int>(value - 1));
  } else {
    auto found = gdi::FindAs<gdi::Brush>(brush, Kind::Brush);
    if (!found) return 0;
    // A hollow brush succeeds without calling target(), so the context does not count as drawn on.
    if (found->hollow()) return 1;
    color = found->color();
  }
  gdi::FillTarget(dc->target(), *rect, gdi::ToArgb(color));
  return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  HDC dc = GetDC(hwnd);
  if (!dc) return nullptr;
  paint->hdc = dc;
  GetClientRect(hwnd, &paint->rcPaint);
  // The window erases into the same context, so background and painting are presented together by
  // EndPaint. A zero answer means it did not erase, and fErase tells the program to do so.
  paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // This is where the painting reaches the window. The result is ignored, so EndPaint reports
  // success even for a context that is no longer live.
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}
