// The frame being drawn: a 32-bit ARGB pixel array and the drawing of textured quads into it.
// A pixel belongs to a quad when its centre lies inside; edges shared by two triangles are drawn
// once. Texels are taken nearest to the pixel centre and clamped at the texture's edges.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/hge.h"
#include "engine/texture_store.h"

class BackBuffer {
 public:
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  void Clear(std::uint32_t color);
  // tex null draws the vertex colours alone.
  void DrawQuad(const hgeQuad& quad, const Texture* tex);

 private:
  struct Corner {
    float x, y, u, v;
    float c[4];  // a, r, g, b
  };
  bool DrawRect(const hgeQuad& quad, const Texture* tex);
  void DrawTriangle(const Corner& a, const Corner& b, const Corner& c, const Texture* tex, int blend,
                    bool flatColor, std::uint32_t color);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<int> columns_;  // texel column per pixel column of the rectangle being drawn
};
