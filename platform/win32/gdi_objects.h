// GDI objects behind the handles: brushes, bitmaps and fonts, and the table of live handles.
// Internal to the GDI sources.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "win32/wingdi.h"

namespace gdi {

enum class Kind { Brush, Bitmap, Font };

class Object {
 public:
  explicit Object(Kind kind) : kind_(kind) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Kind kind() const { return kind_; }
  bool stock() const { return stock_; }
  void MarkStock() { stock_ = true; }

 private:
  Kind kind_;
  bool stock_ = false;
};

class Brush : public Object {
 public:
  Brush(COLORREF color, bool hollow) : Object(Kind::Brush), color_(color), hollow_(hollow) {}
  COLORREF color() const { return color_; }
  bool hollow() const { return hollow_; }

 private:
  COLORREF color_;
  bool hollow_;
};

// A memory bitmap of 32-bit ARGB pixels, rows top-down. It can be selected into one memory
// device context at a time.
class Bitmap : public Object {
 public:
  Bitmap(int width, int height)
      : Object(Kind::Bitmap), width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u) {}
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* pixels() { return pixels_.data(); }
  // The device context the bitmap is selected into, or null.
  std::atomic<HDC> owner{nullptr};

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

// Handles are the objects' addresses, valid while the table holds them. Deleting a handle
// takes it out of the table; device contexts that still have the object selected keep it
// alive until they let it go.
HGDIOBJ Register(std::shared_ptr<Object> object);
std::shared_ptr<Object> Find(HGDIOBJ handle);
bool Unregister(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> FindAs(HGDIOBJ handle, Kind kind) {
  std::shared_ptr<Object> object = Find(handle);
  if (!object || object->kind() != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}

inline HGDIOBJ HandleOf(const Object* object) {
  return const_cast<void*>(static_cast<const void*>(object));
}

// The 1 x 1 bitmap that every new memory device context starts with; nothing is drawn on it.
std::shared_ptr<Bitmap> StockBitmap();

}  // namespace gdi
