#pragma once
// Access to the files that the build made, for the tests that check them.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "resbuilder/resource_set.h"

namespace resbuilder_test {

using resbuilder::Bytes;

std::string RawPath(const std::string& name);       // the plain copy of a game file
std::string StagePath(const std::string& relative);  // a file of the staged program folder
std::string ProgramResPath(const std::string& name);
Bytes ReadRaw(const std::string& name);
// Names of every file of the plain copy ("GameCfg.ini" included).
std::vector<std::string> RawNames();

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A PNG decoded into a cairo surface; null when it is not a PNG.
Surface DecodePng(const Bytes& bytes);
// The straight (not premultiplied) colour of a pixel: a, r, g, b in 0..255.
struct Pixel {
  int a, r, g, b;
};
Pixel PixelAt(cairo_surface_t* s, int x, int y);

}  // namespace resbuilder_test
