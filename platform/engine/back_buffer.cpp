#include "engine/back_buffer.h"

#include <algorithm>
#include <cmath>

namespace {

inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// The source colour of one pixel: texel and vertex colour, colours multiplied or added, alpha
// always multiplied.
template <bool kColorAdd>
inline std::uint32_t Shade(std::uint32_t texel, std::uint32_t col) {
  std::uint32_t a = Mul255(texel >> 24, col >> 24);
  std::uint32_t r, g, b;
  if constexpr (kColorAdd) {
    r = std::min<std::uint32_t>(255, ((texel >> 16) & 0xFF) + ((col >> 16) & 0xFF));
    g = std::min<std::uint32_t>(255, ((texel >> 8) & 0xFF) + ((col >> 8) & 0xFF));
    b = std::min<std::uint32_t>(255, (texel & 0xFF) + (col & 0xFF));
  } else {
    if (col == 0xFFFFFFFFu) return texel;
    r = Mul255((texel >> 16) & 0xFF, (col >> 16) & 0xFF);
    g = Mul255((texel >> 8) & 0xFF, (col >> 8) & 0xFF);
    b = Mul255(texel & 0xFF, col & 0xFF);
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Writes a source colour over the pixel: blended by its alpha, or added weighted by its alpha.
template <bool kAlphaBlend>
inline void Put(std::uint32_t& dst, std::uint32_t src) {
  std::uint32_t a = src >> 24;
  if (a == 0) return;
  if constexpr (kAlphaBlend) {
    if (a == 255) {
      dst = src;
      return;
    }
    std::uint32_t ia = 255 - a;
    std::uint32_t d = dst;
    std::uint32_t outA = a + Mul255(d >> 24, ia);
    // red and blue together, then green, each weighted in 8.8 fixed point
    std::uint32_t rb = ((src & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u);
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((src & 0xFF00u) * a + (d & 0xFF00u) * ia + 0x8000u);
    g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    dst = (outA << 24) | rb | g;
  } else {
    std::uint32_t d = dst;
    std::uint32_t outA = std::min<std::uint32_t>(255, (d >> 24) + a);
    std::uint32_t r = std::min<std::uint32_t>(255, ((d >> 16) & 0xFF) + Mul255((src >> 16) & 0xFF, a));
    std::uint32_t g = std::min<std::uint32_t>(255, ((d >> 8) & 0xFF) + Mul255((src >> 8) & 0xFF, a));
    std::uint32_t b = std::min<std::uint32_t>(255, (d & 0xFF) + Mul255(src & 0xFF, a));
    dst = (outA << 24) | (r << 16) | (g << 8) | b;
  }
}

inline void PutBlended(std::uint32_t& dst, std::uint32_t texel, std::uint32_t col, int blend) {
  switch (blend & (BLEND_COLORADD | BLEND_ALPHABLEND)) {
    case BLEND_COLORMUL | BLEND_ALPHABLEND: Put<true>(dst, Shade<false>(texel, col)); break;
    case BLEND_COLORADD | BLEND_ALPHABLEND: Put<true>(dst, Shade<true>(texel, col)); break;
    case BLEND_COLORMUL | BLEND_ALPHAADD: Put<false>(dst, Shade<false>(texel, col)); break;
    default: Put<false>(dst, Shade<true>(texel, col)); break;
  }
}

inline int TexelIndex(float t, int size) {
  int i = static_cast<int>(std::floor(t * static_cast<float>(size)));
  return std::clamp(i, 0, size - 1);
}

// The first pixel whose centre lies at or beyond the edge.
inline int FirstCentre(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

template <int kBlend, bool kTextured>
void FillRect(std::uint32_t* rowStart, int stride, int x0, int x1, int y0, int y1, const int* columns,
              const Texture* tex, const int* rows, std::uint32_t col) {
  constexpr bool kAdd = (kBlend & BLEND_COLORADD) != 0;
  constexpr bool kBlendAlpha = (kBlend & BLEND_ALPHABLEND) != 0;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* dst = rowStart + static_cast<size_t>(y) * stride;
    if constexpr (kTextured) {
      const std::uint32_t* src = tex->pixels.data() + static_cast<size_t>(rows[y - y0]) * tex->width;
      for (int x = x0; x < x1; ++x) Put<kBlendAlpha>(dst[x], Shade<kAdd>(src[columns[x - x0]], col));
    } else {
      std::uint32_t s = Shade<kAdd>(0xFFFFFFFFu, col);
      for (int x = x0; x < x1; ++x) Put<kBlendAlpha>(dst[x], s);
    }
  }
}

}  // namespace

void BackBuffer::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

void BackBuffer::Clear(std::uint32_t color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void BackBuffer::DrawQuad(const hgeQuad& quad, const Texture* tex) {
  if (width_ == 0 || height_ == 0) return;
  for (const hgeVertex& v : quad.v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.tx) || !std::isfinite(v.ty)) return;
  }
  if (DrawRect(quad, tex)) return;
  Corner c[4];
  bool flat = true;
  for (int i = 0; i < 4; ++i) {
    const hgeVertex& v = quad.v[i];
    c[i] = {v.x, v.y, v.tx, v.ty,
            {float(v.col >> 24), float((v.col >> 16) & 0xFF), float((v.col >> 8) & 0xFF), float(v.col & 0xFF)}};
    if (v.col != quad.v[0].col) flat = false;
  }
  DrawTriangle(c[0], c[1], c[2], tex, quad.blend, flat, quad.v[0].col);
  DrawTriangle(c[0], c[2], c[3], tex, quad.blend, flat, quad.v[0].col);
}

// An upright rectangle of one colour whose texture coordinates run along its sides: drawn row by
// row without per-pixel interpolation.
bool BackBuffer::DrawRect(const hgeQuad& quad, const Texture* tex) {
  const hgeVertex* v = quad.v;
  std::uint32_t col = v[0].col;
  if (v[1].col != col || v[2].col != col || v[3].col != col) return false;
  if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[3].x || v[1].x != v[2].x) return false;
  if (v[0].ty != v[1].ty || v[2].ty != v[3].ty || v[0].tx != v[3].tx || v[1].tx != v[2].tx) return false;
  float left = v[0].x, right = v[1].x, top = v[0].y, bottom = v[3].y;
  float u0 = v[0].tx, u1 = v[1].tx, t0 = v[0].ty, t1 = v[3].ty;
  if (left > right) {
    std::swap(left, right);
    std::swap(u0, u1);
  }
  if (top > bottom) {
    std::swap(top, bottom);
    std::swap(t0, t1);
  }
  if (left == right || top == bottom) return true;
  int x0 = std::max(0, FirstCentre(left)), x1 = std::min(width_, FirstCentre(right));
  int y0 = std::max(0, FirstCentre(top)), y1 = std::min(height_, FirstCentre(bottom));
  if (x0 >= x1 || y0 >= y1) return true;

  std::vector<int> rows;
  if (tex) {
    columns_.resize(static_cast<size_t>(x1 - x0));
    float du = (u1 - u0) / (right - left), dv = (t1 - t0) / (bottom - top);
    for (int x = x0; x < x1; ++x) columns_[x - x0] = TexelIndex(u0 + (x + 0.5f - left) * du, tex->width);
    rows.resize(static_cast<size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) rows[y - y0] = TexelIndex(t0 + (y + 0.5f - top) * dv, tex->height);
  }
  std::uint32_t* base = pixels_.data();
  switch (quad.blend & (BLEND_COLORADD | BLEND_ALPHABLEND)) {
#define ZINDELO_RECT_CASE(mode)                                                                     \
  case mode:                                                                                        \
    if (tex)                                                                                        \
      FillRect<mode, true>(base, width_, x0, x1, y0, y1, columns_.data(), tex, rows.data(), col);   \
    else                                                                                            \
      FillRect<mode, false>(base, width_, x0, x1, y0, y1, nullptr, nullptr, nullptr, col);          \
    break;
    ZINDELO_RECT_CASE(BLEND_COLORMUL | BLEND_ALPHABLEND)
    ZINDELO_RECT_CASE(BLEND_COLORADD | BLEND_ALPHABLEND)
    ZINDELO_RECT_CASE(BLEND_COLORMUL | BLEND_ALPHAADD)
    ZINDELO_RECT_CASE(BLEND_COLORADD | BLEND_ALPHAADD)
#undef ZINDELO_RECT_CASE
  }
  return true;
}

void BackBuffer::DrawTriangle(const Corner& a, const Corner& bIn, const Corner& cIn, const Texture* tex, int blend,
                              bool flatColor, std::uint32_t color) {
  const Corner* b = &bIn;
  const Corner* c = &cIn;
  float area = (b->x - a.x) * (c->y - a.y) - (b->y - a.y) * (c->x - a.x);
  if (area == 0.0f || !std::isfinite(area)) return;
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  const Corner* p[3] = {&a, b, c};
  float minX = std::min({a.x, b->x, c->x}), maxX = std::max({a.x, b->x, c->x});
  float minY = std::min({a.y, b->y, c->y}), maxY = std::max({a.y, b->y, c->y});
  int x0 = std::max(0, FirstCentre(minX)), x1 = std::min(width_, FirstCentre(maxX) + 1);
  int y0 = std::max(0, FirstCentre(minY)), y1 = std::min(height_, FirstCentre(maxY) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  // Edge i runs from corner i+1 to corner i+2; its function is positive inside and weighs corner i.
  float ex[3], ey[3], e0[3];
  bool owns[3];
  for (int i = 0; i < 3; ++i) {
    const Corner& s = *p[(i + 1) % 3];
    const Corner& t = *p[(i + 2) % 3];
    ex[i] = -(t.y - s.y);  // change per pixel step in x
    ey[i] = t.x - s.x;     // change per pixel step in y
    e0[i] = (t.x - s.x) * (y0 + 0.5f - s.y) - (t.y - s.y) * (x0 + 0.5f - s.x);
    float dy = t.y - s.y, dx = t.x - s.x;
    // A pixel centre right on an edge goes to one of the two triangles that share it.
    owns[i] = dy > 0 || (dy == 0 && dx < 0);
  }
  float inv = 1.0f / area;
  for (int y = y0; y < y1; ++y) {
    float e[3];
    for (int i = 0; i < 3; ++i) e[i] = e0[i] + ey[i] * static_cast<float>(y - y0);
    std::uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = x0; x < x1; ++x, e[0] += ex[0], e[1] += ex[1], e[2] += ex[2]) {
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        if (e[i] < 0 || (e[i] == 0 && !owns[i])) inside = false;
      }
      if (!inside) continue;
      float w0 = e[0] * inv, w1 = e[1] * inv, w2 = 1.0f - w0 - w1;
      std::uint32_t texel = 0xFFFFFFFFu;
      if (tex) {
        float u = w0 * p[0]->u + w1 * p[1]->u + w2 * p[2]->u;
        float v = w0 * p[0]->v + w1 * p[1]->v + w2 * p[2]->v;
        texel = tex->pixels[static_cast<size_t>(TexelIndex(v, tex->height)) * tex->width +
                            TexelIndex(u, tex->width)];
      }
      std::uint32_t col = color;
      if (!flatColor) {
        std::uint32_t ch[4];
        for (int k = 0; k < 4; ++k) {
          float f = w0 * p[0]->c[k] + w1 * p[1]->c[k] + w2 * p[2]->c[k];
          ch[k] = static_cast<std::uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f));
        }
        col = (ch[0] << 24) | (ch[1] << 16) | (ch[2] << 8) | ch[3];
      }
      PutBlended(row[x], texel, col, blend);
    }
  }
}
