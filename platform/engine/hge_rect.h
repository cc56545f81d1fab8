// An axis-aligned rectangle in screen pixels. A clean rectangle holds no point yet: the first
// Encapsulate makes it the point itself.
#pragma once

class hgeRect {
 public:
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;

  hgeRect() = default;
  hgeRect(float _x1, float _y1, float _x2, float _y2) : x1(_x1), y1(_y1), x2(_x2), y2(_y2), bClean(false) {}

  void Clear() { bClean = true; }
  bool IsClean() const { return bClean; }
  void Set(float _x1, float _y1, float _x2, float _y2) {
    x1 = _x1;
    y1 = _y1;
    x2 = _x2;
    y2 = _y2;
    bClean = false;
  }
  // The square of half-side r around (x, y).
  void SetRadius(float x, float y, float r) { Set(x - r, y - r, x + r, y + r); }

  // Grows the rectangle until it holds (x, y).
  void Encapsulate(float x, float y) {
    if (bClean) {
      Set(x, y, x, y);
      return;
    }
    if (x < x1) x1 = x;
    if (x > x2) x2 = x;
    if (y < y1) y1 = y;
    if (y > y2) y2 = y;
  }

  // The left and top edges belong to the rectangle, the right and bottom edges do not.
  bool TestPoint(float x, float y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }

  bool Intersect(const hgeRect* rect) const {
    if (!rect) return false;
    return x1 < rect->x2 && rect->x1 < x2 && y1 < rect->y2 && rect->y1 < y2;
  }

  bool bClean = true;
};
