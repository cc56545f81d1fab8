// A colour of four float channels from 0 to 1. A 32-bit 0xAARRGGBB word becomes channels by
// dividing each byte by 255 and turns back by multiplying each channel by 255 and dropping the
// fraction; a channel outside 0..1 (arithmetic can overshoot a little) gives 0 or 255.
#pragma once

#include "engine/hge.h"

class hgeColorRGB {
 public:
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  hgeColorRGB() = default;
  hgeColorRGB(float _r, float _g, float _b, float _a) : r(_r), g(_g), b(_b), a(_a) {}
  hgeColorRGB(DWORD col) { SetHWColor(col); }

  hgeColorRGB operator-(const hgeColorRGB& c) const { return hgeColorRGB(r - c.r, g - c.g, b - c.b, a - c.a); }
  hgeColorRGB operator+(const hgeColorRGB& c) const { return hgeColorRGB(r + c.r, g + c.g, b + c.b, a + c.a); }
  hgeColorRGB operator*(const hgeColorRGB& c) const { return hgeColorRGB(r * c.r, g * c.g, b * c.b, a * c.a); }
  hgeColorRGB& operator-=(const hgeColorRGB& c) {
    r -= c.r;
    g -= c.g;
    b -= c.b;
    a -= c.a;
    return *this;
  }
  hgeColorRGB& operator+=(const hgeColorRGB& c) {
    r += c.r;
    g += c.g;
    b += c.b;
    a += c.a;
    return *this;
  }
  bool operator==(const hgeColorRGB& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
  bool operator!=(const hgeColorRGB& c) const { return !(*this == c); }

  hgeColorRGB operator/(float s) const { return hgeColorRGB(r / s, g / s, b / s, a / s); }
  hgeColorRGB operator*(float s) const { return hgeColorRGB(r * s, g * s, b * s, a * s); }
  hgeColorRGB& operator*=(float s) {
    r *= s;
    g *= s;
    b *= s;
    a *= s;
    return *this;
  }

  // Brings every channel into 0..1.
  void Clamp() {
    r = ClampChannel(r);
    g = ClampChannel(g);
    b = ClampChannel(b);
    a = ClampChannel(a);
  }

  void SetHWColor(DWORD col) {
    a = static_cast<float>(col >> 24) / 255.0f;
    r = static_cast<float>((col >> 16) & 0xFF) / 255.0f;
    g = static_cast<float>((col >> 8) & 0xFF) / 255.0f;
    b = static_cast<float>(col & 0xFF) / 255.0f;
  }
  DWORD GetHWColor() const { return (ToByte(a) << 24) | (ToByte(r) << 16) | (ToByte(g) << 8) | ToByte(b); }

 private:
  static float ClampChannel(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also a value that is not a number
    return v < 1.0f ? v : 1.0f;
  }
  static DWORD ToByte(float v) { return static_cast<DWORD>(ClampChannel(v) * 255.0f); }
};

inline hgeColorRGB operator*(float s, const hgeColorRGB& c) { return c * s; }
