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

inline int TexelIndex(float t, int size) {
  float f = std::clamp(std::floor(t * static_cast<float>(size)), 0.0f, static_cast<float>(size - 1));
  return static_cast<int>(f);
}

// The first pixel whose centre lies at or beyond the edge. Far-off positions are held to a range
// that still lies outside any buffer, so that they convert to int.
inline int FirstCentre(float edge) { return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1e8f, 1e8f)); }

template <int kBlend, bool kTextured>
void FillRect(std::uint32_t* rowStart, int stride, int x0, int x1, int y0, int y1, const int* columns, bool straight,
              const Texture* tex, const int* rows, std::uint32_t col) {
  constexpr bool kAdd = (kBlend & BLEND_COLORADD) != 0;
  constexpr bool kBlendAlpha = (kBlend & BLEND_ALPHABLEND) != 0;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* dst = rowStart + static_cast<size_t>(y) * stride;
    if constexpr (kTextured) {
      const std::uint32_t* src = tex->pixels.data() + static_cast<size_t>(rows[y - y0]) * tex->width;
      if (straight) {
        // One texel per pixel, left to right: the texture row is read straight through.
        const std::uint32_t* s = src + columns[0];
        std::uint32_t* d = dst + x0;
        int n = x1 - x0, i = 0;
        if constexpr (kBlendAlpha && !kAdd) {
          if (col == 0xFFFFFFFFu) {
            // Untinted and blended: opaque texels are copied four at a time.
            for (; i + 4 <= n; i += 4) {
              if (((s[i] & s[i + 1] & s[i + 2] & s[i + 3]) >> 24) == 0xFF) {
                d[i] = s[i];
                d[i + 1] = s[i + 1];
                d[i + 2] = s[i + 2];
                d[i + 3] = s[i + 3];
              } else {
                for (int k = i; k < i + 4; ++k) Put<true>(d[k], s[k]);
              }
            }
          }
        }
        for (; i < n; ++i) Put<kBlendAlpha>(d[i], Shade<kAdd>(s[i], col));
      } else {
        for (int x = x0; x < x1; ++x) Put<kBlendAlpha>(dst[x], Shade<kAdd>(src[columns[x - x0]], col));
      }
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
  bool straight = true;
  if (tex) {
    columns_.resize(static_cast<size_t>(x1 - x0));
    float du = (u1 - u0) / (right - left), dv = (t1 - t0) / (bottom - top);
    for (int x = x0; x < x1; ++x) {
      columns_[x - x0] = TexelIndex(u0 + (x + 0.5f - left) * du, tex->width);
      straight = straight && columns_[x - x0] == columns_[0] + (x - x0);
    }
    rows.resize(static_cast<size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) rows[y - y0] = TexelIndex(t0 + (y + 0.5f - top) * dv, tex->height);
  }
  std::uint32_t* base = pixels_.data();
  switch (quad.blend & (BLEND_COLORADD | BLEND_ALPHABLEND)) {
#define ZINDELO_RECT_CASE(mode)                                                                     \
  case mode:                                                                                        \
    if (tex)                                                                                        \
      FillRect<mode, true>(base, width_, x0, x1, y0, y1, columns_.data(), straight, tex, rows.data(), col); \
    else                                                                                            \
      FillRect<mode, false>(base, width_, x0, x1, y0, y1, nullptr, false, nullptr, nullptr, col);   \
    break;
    ZINDELO_RECT_CASE(BLEND_COLORMUL | BLEND_ALPHABLEND)
    ZINDELO_RECT_CASE(BLEND_COLORADD | BLEND_ALPHABLEND)
    ZINDELO_RECT_CASE(BLEND_COLORMUL | BLEND_ALPHAADD)
    ZINDELO_RECT_CASE(BLEND_COLORADD | BLEND_ALPHAADD)
#undef ZINDELO_RECT_CASE
  }
  return true;
}

namespace {

struct Gradient {
  float at0, dx, dy;  // value at the first corner's position, change per pixel in x and y
};

template <int kBlend, bool kTextured, bool kFlat>
void FillSpan(std::uint32_t* row, int xl, int xr, float xc, float yc, const Gradient& u, const Gradient& v,
              const Gradient* ch, float x0, float y0, const Texture* tex, std::uint32_t color) {
  constexpr bool kAdd = (kBlend & BLEND_COLORADD) != 0;
  constexpr bool kBlendAlpha = (kBlend & BLEND_ALPHABLEND) != 0;
  float fx = xc - x0, fy = yc - y0;
  float tu = u.at0 + u.dx * fx + u.dy * fy, tv = v.at0 + v.dx * fx + v.dy * fy;
  float c[4];
  if constexpr (!kFlat) {
    for (int k = 0; k < 4; ++k) c[k] = ch[k].at0 + ch[k].dx * fx + ch[k].dy * fy;
  }
  const float maxU = tex ? static_cast<float>(tex->width - 1) : 0.0f;
  const float maxV = tex ? static_cast<float>(tex->height - 1) : 0.0f;
  for (int x = xl; x < xr; ++x) {
    std::uint32_t texel = 0xFFFFFFFFu;
    if constexpr (kTextured) {
      int iu = static_cast<int>(std::clamp(tu, 0.0f, maxU));
      int iv = static_cast<int>(std::clamp(tv, 0.0f, maxV));
      texel = tex->pixels[static_cast<size_t>(iv) * tex->width + iu];
      tu += u.dx;
      tv += v.dx;
    }
    std::uint32_t col = color;
    if constexpr (!kFlat) {
      std::uint32_t b[4];
      for (int k = 0; k < 4; ++k) {
        b[k] = static_cast<std::uint32_t>(std::clamp(c[k] + 0.5f, 0.0f, 255.0f));
        c[k] += ch[k].dx;
      }
      col = (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    }
    Put<kBlendAlpha>(row[x], Shade<kAdd>(texel, col));
  }
}

using SpanFn = void (*)(std::uint32_t*, int, int, float, float, const Gradient&, const Gradient&, const Gradient*,
                        float, float, const Texture*, std::uint32_t);

template <int kBlend>
SpanFn PickSpan(bool textured, bool flat) {
  if (textured) return flat ? FillSpan<kBlend, true, true> : FillSpan<kBlend, true, false>;
  return flat ? FillSpan<kBlend, false, true> : FillSpan<kBlend, false, false>;
}

SpanFn PickSpan(int blend, bool textured, bool flat) {
  switch (blend & (BLEND_COLORADD | BLEND_ALPHABLEND)) {
    case BLEND_COLORMUL | BLEND_ALPHABLEND: return PickSpan<BLEND_COLORMUL | BLEND_ALPHABLEND>(textured, flat);
    case BLEND_COLORADD | BLEND_ALPHABLEND: return PickSpan<BLEND_COLORADD | BLEND_ALPHABLEND>(textured, flat);
    case BLEND_COLORMUL | BLEND_ALPHAADD: return PickSpan<BLEND_COLORMUL | BLEND_ALPHAADD>(textured, flat);
    default: return PickSpan<BLEND_COLORADD | BLEND_ALPHAADD>(textured, flat);
  }
}

}  // namespace

void BackBuffer::DrawTriangle(const Corner& a, const Corner& bIn, const Corner& cIn, const Texture* tex, int blend,
                              bool flatColor, std::uint32_t color) {
  const Corner* p[3] = {&a, &bIn, &cIn};
  float area = (p[1]->x - a.x) * (p[2]->y - a.y) - (p[1]->y - a.y) * (p[2]->x - a.x);
  if (area == 0.0f || !std::isfinite(area)) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    area = -area;
  }
  float minX = std::min({p[0]->x, p[1]->x, p[2]->x}), maxX = std::max({p[0]->x, p[1]->x, p[2]->x});
  float minY = std::min({p[0]->y, p[1]->y, p[2]->y}), maxY = std::max({p[0]->y, p[1]->y, p[2]->y});
  int bx0 = std::max(0, FirstCentre(minX)), bx1 = std::min(width_, FirstCentre(maxX));
  if (bx0 >= bx1) return;

  // Attributes as planes over the screen: texel coordinates in texels, colour channels 0..255.
  auto plane = [&](float f0, float f1, float f2) {
    float x10 = p[1]->x - p[0]->x, y10 = p[1]->y - p[0]->y, x20 = p[2]->x - p[0]->x, y20 = p[2]->y - p[0]->y;
    Gradient g;
    g.at0 = f0;
    g.dx = ((f1 - f0) * y20 - (f2 - f0) * y10) / area;
    g.dy = ((f2 - f0) * x10 - (f1 - f0) * x20) / area;
    return g;
  };
  Gradient gu{}, gv{}, gc[4]{};
  if (tex) {
    float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    gu = plane(p[0]->u * tw, p[1]->u * tw, p[2]->u * tw);
    gv = plane(p[0]->v * th, p[1]->v * th, p[2]->v * th);
  }
  if (!flatColor) {
    for (int k = 0; k < 4; ++k) gc[k] = plane(p[0]->c[k], p[1]->c[k], p[2]->c[k]);
  }
  SpanFn span = PickSpan(blend, tex != nullptr, flatColor);

  // Each row is cut by the two or three edges that bound it left and right. Where an edge crosses
  // the row is worked out from its endpoints in a fixed order (upper one first), so the two
  // triangles that share an edge find the very same crossing, and a pixel goes to the one whose
  // side its centre is on: a centre right on the line belongs to the triangle on its right, and a
  // row whose centres lie on a flat edge to the triangle below it.
  struct Edge {
    float x0, y0, slope;
    bool right;  // bounds the triangle on the right
  } edges[3];
  int edgeCount = 0;
  for (int i = 0; i < 3; ++i) {
    const Corner* s = p[i];
    const Corner* t = p[(i + 1) % 3];
    if (s->y == t->y) continue;
    bool down = t->y > s->y;
    const Corner* top = down ? s : t;
    const Corner* bottom = down ? t : s;
    edges[edgeCount++] = {top->x, top->y, (bottom->x - top->x) / (bottom->y - top->y), down};
  }
  int ry0 = std::max(0, FirstCentre(minY)), ry1 = std::min(height_, FirstCentre(maxY));
  for (int y = ry0; y < ry1; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    int xl = bx0, xr = bx1;
    for (int i = 0; i < edgeCount; ++i) {
      const Edge& e = edges[i];
      int first = FirstCentre(e.x0 + (yc - e.y0) * e.slope);  // first pixel whose centre is on or right of it
      if (e.right) xr = std::min(xr, first);
      else xl = std::max(xl, first);
    }
    if (xl >= xr) continue;
    span(pixels_.data() + static_cast<size_t>(y) * width_, xl, xr, static_cast<float>(xl) + 0.5f, yc, gu, gv, gc,
         p[0]->x, p[0]->y, tex, color);
  }
}
