/*
 * Keeps the table that maps handles to shared GDI objects and builds the Win32 object calls on it.
 * The create functions make an object and pass it to Register, which returns its address as the
 * handle; Find hands out a shared reference, and Unregister drops the table's own. One mutex
 * covers each table access, but objects are built before it is taken. Stock objects are made on
 * first request and marked before they are registered, so deleting them never removes them.
 */
#include "win32/gdi_objects.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "win32/gdi_font.h"

namespace gdi {

namespace {

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<HGDIOBJ, std::shared_ptr<Object>>& Table() {
  // Allocated once and not freed, so handles can still be looked up or deleted while other statics
  // are being destroyed at exit.
  static auto* table = new std::unordered_map<HGDIOBJ, std::shared_ptr<Object>>();
  return *table;
}

// At 4 bytes a pixel, the largest bitmap takes 16384 * 16384 * 4 bytes, 1 GiB.
constexpr int kLargestBitmapSide = 16384;

LOGFONTW StockLogFont(int index) {
  LOGFONTW lf{};
  const wchar_t* face = L"MS Shell Dlg";
  if (index == SYSTEM_FONT) {
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    face = L"System";
  } else {
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
  }
  lf.lfCharSet = DEFAULT_CHARSET;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

HGDIOBJ StockFont(int index) {
  static std::once_flag once[2];
  static HGDIOBJ handles[2] = {nullptr, nullptr};
  int slot = index == SYSTEM_FONT ? 0 : 1;
  // Runs once per slot even if no font can be made, in which case the handle stays null for the
  // rest of the run.
  std::call_once(once[slot], [&] {
    std::shared_ptr<Font> font = Font::Create(StockLogFont(index));
    if (!font) return;
    font->MarkStock();
    handles[slot] = Register(font);
  });
  return handles[slot];
}

HGDIOBJ StockBrush(int index) {
  static const HGDIOBJ* handles = [] {
    static HGDIOBJ h[3];
    const COLORREF colors[3] = {RGB(255, 255, 255), RGB(0, 0, 0), 0};
    for (int i = 0; i < 3; ++i) {
      auto brush = std::make_shared<Brush>(colors[i], i == 2);
      brush->MarkStock();
      h[i] = Register(brush);
    }
    return h;
  }();
  switch (index) {
    case WHITE_BRUSH: return handles[0];
    case BLACK_BRUSH: return handles[1];
    case NULL_BRUSH: return handles[2];
    default: return nullptr;
  }
}

}  // namespace

HGDIOBJ Register(std::shared_ptr<Object> object) {
  if (!object) return nullptr;
  // Read before the move below empties the pointer.
  HGDIOBJ handle = HandleOf(object.get());
  std::lock_guard<std::mutex> hold(TableLock());
  Table()[handle] = std::move(object);
  return handle;
}

// The returned reference keeps the object alive even if another thread deletes the handle
// meanwhile.
std::shared_ptr<Object> Find(HGDIOBJ handle) {
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> hold(TableLock());
  auto it = Table().find(handle);
  return it == Table().end() ? nullptr : it->second;
}

bool Unregister(HGDIOBJ handle) {
  // Locals die in reverse order, so declaring this before the guard lets the destructor run after
  // the mutex is free.
  std::shared_ptr<Object> doomed;  // released outside the lock
  std::lock_guard<std::mutex> hold(TableLock());
  auto it = Table().find(handle);
  if (it == Table().end()) return false;
  // Stock objects report success but stay in the table.
  if (it->second->stock()) return true;
  doomed = std::move(it->second);
  Table().erase(it);
  return true;
}

std::shared_ptr<Bitmap> StockBitmap() {
  static std::shared_ptr<Bitmap> bitmap = [] {
    auto b = std::make_shared<Bitmap>(1, 1);
    b->MarkStock();
    Register(b);
    return b;
  }();
  return bitmap;
}

}  // namespace gdi

using gdi::Kind;

BOOL DeleteObject(HGDIOBJ object) { return gdi::Unregister(object) ? TRUE : FALSE; }

HGDIOBJ GetStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: return gdi::StockBrush(index);
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: return gdi::StockFont(index);
    default: return nullptr;
  }
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out) {
  std::shared_ptr<gdi::Object> found = gdi::Find(object);
  if (!found || size < 0) return 0;
  // A null buffer asks for the size; a buffer that is too small gets nothing and yields 0.
  auto give = [&](const void* data, int needed) {
    if (!out) return needed;
    if (size < needed) return 0;
    std::memcpy(out, data, static_cast<std::size_t>(needed));
    return needed;
  };
  switch (found->kind()) {
    case Kind::Font: {
      const LOGFONTW& lf = static_cast<gdi::Font&>(*found).logFont();
      return give(&lf, static_cast<int>(sizeof lf));
    }
    case Kind::Brush: {
      auto& brush = static_cast<gdi::Brush&>(*found);
      LOGBRUSH lb{brush.hollow() ? BS_NULL : BS_SOLID, brush.hollow() ? 0 : brush.color(), 0};
      return give(&lb, static_cast<int>(sizeof lb));
    }
    case Kind::Bitmap: {
      auto& bitmap = static_cast<gdi::Bitmap&>(*found);
      // A row is width * 4 bytes, so 100 pixels give 400; the pixel pointer is left null.
      BITMAP bm{0, bitmap.width(), bitmap.height(), bitmap.width() * 4, 1, 32, nullptr};
      return give(&bm, static_cast<int>(sizeof bm));
    }
  }
  return 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(gdi::Register(std::make_shared<gdi::Brush>(color & 0x00FFFFFF, false)));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (!hdc || width <= 0 || height <= 0 || width > gdi::kLargestBitmapSide || height > gdi::kLargestBitmapSide) {
    return nullptr;
  }
  return static_cast<HBITMAP>(gdi::Register(std::make_shared<gdi::Bitmap>(width, height)));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  // A failed Font::Create gives null, which Register passes through as a null handle.
  return static_cast<HFONT>(gdi::Register(gdi::Font::Create(*font)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Testing for nonzero keeps a flag such as 256 set, which a plain cast to BYTE would turn into
  // 0.
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strikeOut ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName) {
    // Stops one short of the array, so the zeroed last element ends a name that is cut.
    for (int i = 0; i < LF_FACESIZE - 1 && faceName[i]; ++i) lf.lfFaceName[i] = faceName[i];
  }
  return CreateFontIndirectW(&lf);
}
