/*
 * Draws a rectangle of a texture by filling in the corner positions of one stored quad and passing
 * it to the engine. Texture coordinates, colours and depths stay in that quad between draws, so
 * the drawing methods only work out positions and all end in Render4V. The coordinates are
 * fractions of the texture's size and are reworked when the texture or the rectangle changes. The
 * flip flags must match how the coordinates currently lie, because SetFlip swaps only on a
 * difference.
 */
#include "engine/hge_sprite.h"

#include <cmath>
#include <utility>

#include "engine/helper_engine.h"

HGE* hgeSprite::hge = nullptr;

namespace {

float TextureSize(HGE* hge, HTEXTURE tex, bool wide) {
  // The result is used as a divisor, so it must never be 0; with 1 the texel values serve as
  // coordinates unchanged.
  if (!tex || !hge) return 1.0f;
  const int size = wide ? hge->Texture_GetWidth(tex, false) : hge->Texture_GetHeight(tex, false);
  // A texture the engine does not know measures 0; it is treated like no texture.
  return size > 0 ? static_cast<float>(size) : 1.0f;
}

}  // namespace

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h) {
  engine_helpers::TakeEngineInto(hge);

  tx = x;
  ty = y;
  tex_width = TextureSize(hge, tex, true);
  tex_height = TextureSize(hge, tex, false);
  width = w > 0.0f ? w : tex_width;
  height = h > 0.0f ? h : tex_height;

  hotX = 0.0f;
  hotY = 0.0f;
  bXFlip = false;
  bYFlip = false;
  bHSFlip = false;
  quad.tex = tex;
  quad.blend = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE;

  for (hgeVertex& v : quad.v) {
    v.x = 0.0f;
    v.y = 0.0f;
    v.z = 0.5f;
    v.col = 0xFFFFFFFF;
  }
  // Has to come last: it reads the sizes and the flip flags set above.
  SetQuadTexCoords(tx, ty);
}

hgeSprite::hgeSprite(const hgeSprite& spr)
    : quad(spr.quad),
      tx(spr.tx),
      ty(spr.ty),
      width(spr.width),
      height(spr.height),
      tex_width(spr.tex_width),
      tex_height(spr.tex_height),
      hotX(spr.hotX),
      hotY(spr.hotY),
      bXFlip(spr.bXFlip),
      bYFlip(spr.bYFlip),
      bHSFlip(spr.bHSFlip) {
  // The copy is released by its own destructor, so it takes its own reference.
  engine_helpers::TakeEngineInto(hge);
}

hgeSprite::~hgeSprite() {
  if (hge) hge->Release();
}

void hgeSprite::SetQuadTexCoords(float x, float y) {
  // For a texture 256 wide, x 64 and width 32 give a left of 0.25 and a right of 0.375.
  float left = x / tex_width, top = y / tex_height;
  float right = (x + width) / tex_width, bottom = (y + height) / tex_height;
  if (bXFlip) std::swap(left, right);
  if (bYFlip) std::swap(top, bottom);
  quad.v[0].tx = left;
  quad.v[0].ty = top;
  quad.v[1].tx = right;
  quad.v[1].ty = top;
  quad.v[2].tx = right;
  quad.v[2].ty = bottom;
  quad.v[3].tx = left;
  quad.v[3].ty = bottom;
}

void hgeSprite::Render(float x, float y) {
  // A hot spot 8 pixels in puts the left edge at 92 when x is 100.
  const float x1 = x - EffectiveHotX(), y1 = y - EffectiveHotY();
  const float x2 = x1 + width, y2 = y1 + height;
  Render4V(x1, y1, x2, y1, x2, y2, x1, y2);
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
  if (vscale == 0.0f) vscale = hscale;
  // Edges are measured from the hot spot, which makes it the fixed point of both scaling and
  // turning: width 32, hot spot 8 and scale 2 give -16 and 48.
  const float left = -EffectiveHotX() * hscale, top = -EffectiveHotY() * vscale;
  const float right = (width - EffectiveHotX()) * hscale, bottom = (height - EffectiveHotY()) * vscale;
  if (rot == 0.0f) {
    Render4V(x + left, y + top, x + right, y + top, x + right, y + bottom, x + left, y + bottom);
    return;
  }
  // With y growing downwards a positive angle turns clockwise: a quarter turn takes (1, 0) to (0,
  // 1).
  const float c = std::cos(rot), s = std::sin(rot);
  auto px = [&](float u, float v) { return x + u * c - v * s; };
  auto py = [&](float u, float v) { return y + u * s + v * c; };
  Render4V(px(left, top), py(left, top), px(right, top), py(right, top), px(right, bottom), py(right, bottom),
           px(left, bottom), py(left, bottom));
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
  // The hot spot is taken off in unscaled pixels, however far the sprite is stretched.
  const float hx = EffectiveHotX(), hy = EffectiveHotY();
  Render4V(x1 - hx, y1 - hy, x2 - hx, y1 - hy, x2 - hx, y2 - hy, x1 - hx, y2 - hy);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  quad.v[0].x = x0;
  quad.v[0].y = y0;
  quad.v[1].x = x1;
  quad.v[1].y = y1;
  quad.v[2].x = x2;
  quad.v[2].y = y2;
  quad.v[3].x = x3;
  quad.v[3].y = y3;
  if (hge) hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::SetTexture(HTEXTURE tex) {
  const float tw = TextureSize(hge, tex, true), th = TextureSize(hge, tex, false);
  quad.tex = tex;
  if (tw == tex_width && th == tex_height) return;
  // The coordinates stand for texels of the old size; give the same texels of the new one.
  for (hgeVertex& v : quad.v) {
    // Texel 64 of a 256 texture is 0.25; on a 512 one it becomes 0.25 * 256 / 512 = 0.125, again
    // texel 64. Mirrored coordinates scale the same way. The old sizes are needed here, so they
    // are replaced only after the loop.
    v.tx = v.tx * tex_width / tw;
    v.ty = v.ty * tex_height / th;
  }
  tex_width = tw;
  tex_height = th;
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjSize) {
  tx = x;
  ty = y;
  // Without adjSize, w and h are ignored and the rectangle moves at its present size.
  if (adjSize) {
    width = w > 0.0f ? w : tex_width;
    height = h > 0.0f ? h : tex_height;
  }
  // Lay the coordinates out unmirrored, then mirror them again as before.
  const bool bX = bXFlip, bY = bYFlip;
  bXFlip = false;
  bYFlip = false;
  SetQuadTexCoords(tx, ty);
  SetFlip(bX, bY, bHSFlip);
}

void hgeSprite::SetColor(DWORD col, int i) {
  if (i == -1) {
    for (hgeVertex& v : quad.v) v.col = col;
  } else if (i >= 0 && i < 4) {
    quad.v[i].col = col;
  }
}

void hgeSprite::SetZ(float z, int i) {
  if (i == -1) {
    for (hgeVertex& v : quad.v) v.z = z;
  } else if (i >= 0 && i < 4) {
    quad.v[i].z = z;
  }
}

void hgeSprite::SetFlip(bool bX, bool bY, bool bHotSpot) {
  // Stored even when no flip changes, as it alone can move the sprite: on a mirrored axis of width
  // 32, a hot spot at 8 then counts as 24.
  bHSFlip = bHotSpot;
  // Swapping is its own inverse, so asking for the present state again must not swap. Both rows
  // are swapped, top and bottom.
  if (bX != bXFlip) {
    std::swap(quad.v[0].tx, quad.v[1].tx);
    std::swap(quad.v[3].tx, quad.v[2].tx);
    bXFlip = bX;
  }
  if (bY != bYFlip) {
    std::swap(quad.v[0].ty, quad.v[3].ty);
    std::swap(quad.v[1].ty, quad.v[2].ty);
    bYFlip = bY;
  }
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
  if (x) *x = tx;
  if (y) *y = ty;
  // The size reported is the sprite's own, which is also the size of its texture rectangle.
  if (w) *w = width;
  if (h) *h = height;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
  if (x) *x = hotX;
  if (y) *y = hotY;
}

void hgeSprite::GetFlip(bool* bX, bool* bY) const {
  if (bX) *bX = bXFlip;
  if (bY) *bY = bYFlip;
}
