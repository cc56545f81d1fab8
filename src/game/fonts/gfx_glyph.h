// One character of a glyph font: its own texture and where its bitmap sits.
#pragma once

#include "engine/hge.h"

struct GfxGlyph {
  HTEXTURE hTexture;  // 0 while the glyph has not been made
  float fWidth;       // size of the glyph's bitmap (its black box), pixels
  float fHeight;
  float fOffsetX;     // minus the x of the glyph's origin
  float fOffsetY;     // the y of the glyph's origin minus the font's ascent
};
