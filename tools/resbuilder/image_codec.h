#pragma once
// Encoding of drawn pictures: PNG (32-bit with alpha, or 8-bit palette), and JPEG for the
// backgrounds.

#include <cairo.h>

#include "resbuilder/resource_set.h"

namespace resbuilder {

Bytes EncodePng(cairo_surface_t* surface);
// An 8-bit palette PNG of at most 256 colours (with per-entry transparency) of the picture.
Bytes EncodePalettePng(cairo_surface_t* surface);
Bytes EncodeJpeg(cairo_surface_t* surface, int quality);

}  // namespace resbuilder
