// A 2D vector of floats with the usual arithmetic.
#pragma once

#include <cmath>

class hgeVector {
 public:
  float x = 0.0f, y = 0.0f;

  hgeVector() = default;
  hgeVector(float _x, float _y) : x(_x), y(_y) {}

  hgeVector operator-() const { return hgeVector(-x, -y); }
  hgeVector operator-(const hgeVector& v) const { return hgeVector(x - v.x, y - v.y); }
  hgeVector operator+(const hgeVector& v) const { return hgeVector(x + v.x, y + v.y); }
  hgeVector& operator-=(const hgeVector& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  hgeVector& operator+=(const hgeVector& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  bool operator==(const hgeVector& v) const { return x == v.x && y == v.y; }
  bool operator!=(const hgeVector& v) const { return !(*this == v); }

  hgeVector operator/(float s) const { return hgeVector(x / s, y / s); }
  hgeVector operator*(float s) const { return hgeVector(x * s, y * s); }
  hgeVector& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }

  float Dot(const hgeVector* v) const { return x * v->x + y * v->y; }
  float Length() const { return std::sqrt(x * x + y * y); }
  // Angle of this vector against the x axis, or between this vector and v (radians, 0..pi).
  float Angle(const hgeVector* v = nullptr) const {
    if (!v) return std::atan2(y, x);
    const float lengths = Length() * v->Length();
    if (lengths == 0.0f) return 0.0f;
    float c = Dot(v) / lengths;
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    return std::acos(c);
  }

  // Scales to length 1; the zero vector stays zero.
  hgeVector* Normalize() {
    const float len = Length();
    if (len > 0.0f) {
      x /= len;
      y /= len;
    }
    return this;
  }
  // Turns by a radians, from the x axis towards the y axis (clockwise on the y-down screen).
  hgeVector* Rotate(float a) {
    const float c = std::cos(a), s = std::sin(a);
    const float nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
    return this;
  }
};

inline hgeVector operator*(float s, const hgeVector& v) { return v * s; }
inline float operator^(const hgeVector& v, const hgeVector& u) { return v.Angle(&u); }
inline float operator%(const hgeVector& v, const hgeVector& u) { return v.Dot(&u); }
