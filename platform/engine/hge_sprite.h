// A textured rectangle drawn with one engine quad: a rectangle of a texture, a hot spot (the
// point of the sprite that lands on the position given to the drawing operations), per-corner
// colours and depths, a blend mode and mirroring.
#pragma once

#include "engine/hge.h"

class hgeSprite {
 public:
  // A sprite on tex (0: none, drawn against a 1x1 texture) showing the rectangle at (x, y) of
  // the texture; a width or height of 0 or less takes the texture's.
  hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
  hgeSprite(const hgeSprite& spr);
  hgeSprite& operator=(const hgeSprite& spr) = default;
  virtual ~hgeSprite();

  // The hot spot lands on (x, y).
  void Render(float x, float y);
  // Turned by rot radians around the hot spot and scaled; a vscale of 0 takes hscale.
  void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
  // Stretched over (x1, y1)-(x2, y2), moved by the hot spot like Render.
  void RenderStretch(float x1, float y1, float x2, float y2);
  // The four corners (top-left, top-right, bottom-right, bottom-left) at the given points.
  void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

  // Another texture; the texture rectangle keeps its texels.
  void SetTexture(HTEXTURE tex);
  // Moves the texture rectangle to (x, y); with adjSize the sprite also takes the size w x h
  // (0 or less: the texture's). Mirroring stays.
  void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
  // i = -1: every corner; 0..3 one corner; any other i changes nothing.
  void SetColor(DWORD col, int i = -1);
  void SetZ(float z, int i = -1);
  void SetBlendMode(int blend) { quad.blend = blend; }
  void SetHotSpot(float x, float y) {
    hotX = x;
    hotY = y;
  }
  // Mirrors the picture horizontally and/or vertically; with bHotSpot the hot spot is mirrored
  // with it.
  void SetFlip(bool bX, bool bY, bool bHotSpot = false);

  HTEXTURE GetTexture() const { return quad.tex; }
  void GetTextureRect(float* x, float* y, float* w, float* h) const;
  DWORD GetColor(int i = 0) const { return i >= 0 && i < 4 ? quad.v[i].col : 0; }
  float GetZ(int i = 0) const { return i >= 0 && i < 4 ? quad.v[i].z : 0.0f; }
  int GetBlendMode() const { return quad.blend; }
  void GetHotSpot(float* x, float* y) const;
  void GetFlip(bool* bX, bool* bY) const;
  float GetWidth() const { return width; }
  float GetHeight() const { return height; }

 protected:
  // Texture coordinates of the rectangle at (x, y) of the sprite's size, mirrored as the flip
  // flags say.
  void SetQuadTexCoords(float x, float y);
  // The hot spot as it is applied, mirrored with the picture when asked.
  float EffectiveHotX() const { return bHSFlip && bXFlip ? width - hotX : hotX; }
  float EffectiveHotY() const { return bHSFlip && bYFlip ? height - hotY : hotY; }

  static HGE* hge;

  hgeQuad quad;
  float tx, ty, width, height;
  float tex_width, tex_height;
  float hotX, hotY;
  bool bXFlip, bYFlip, bHSFlip;
};
