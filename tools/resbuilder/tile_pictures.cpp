#include <cmath>
#include <sstream>

#include "resbuilder/pictures.h"
#include "resbuilder/tile_text_fit.h"

namespace resbuilder {
namespace {

// Light faces, the six of the first levels the most distinct from one another.
const std::uint32_t kFaces[kTileColours] = {
    0xFFA8BC,  // 0 rose
    0x94C8FF,  // 1 sky
    0xFFE070,  // 2 lemon
    0x9EE3B0,  // 3 mint
    0xC9B5FF,  // 4 lavender
    0xFFB070,  // 5 apricot
    0x6FE0D0,  // 6 aqua
    0xC8F07A,  // 7 lime
    0xF0A0F0,  // 8 orchid
    0xDCD1BC,  // 9 sand
};

}  // namespace

Colour TileColour(int k) { return Colour::Hex(kFaces[k % kTileColours]); }

void DrawTile(Canvas& canvas, double x, double y, int colour, const std::string& text, double text_size,
              bool chinese) {
  cairo_t* cr = canvas.cr();
  const Colour face = TileColour(colour);
  const double inset = kFaceInset, size = kTileSize - 2 * inset, radius = 9;
  // Shadow below, then the face with a gentle gradient and a darker rim.
  canvas.RoundedRect(x + inset, y + inset + 1.5, size, size, radius);
  canvas.SetColour(Colour{0.12, 0.12, 0.22, 0.28});
  cairo_fill(cr);
  canvas.RoundedRect(x + inset, y + inset, size, size, radius);
  canvas.VerticalGradient(y + inset, y + inset + size, face.Lighter(0.3), face);
  cairo_fill_preserve(cr);
  canvas.SetColour(face.Darker(0.32));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A glossy band along the top.
  canvas.RoundedRect(x + inset + 3, y + inset + 2, size - 6, 14, 6);
  canvas.VerticalGradient(y + inset + 2, y + inset + 16, Colour{1, 1, 1, 0.55}, Colour{1, 1, 1, 0});
  cairo_fill(cr);
  // The colour's symbol in the lower right corner, for telling the colours apart by shape; the
  // tile texts keep clear of it (tile_text_fit.h).
  canvas.FillShape(colour, x + kMarkCentre, y + kMarkCentre, kMarkRadius, face.Darker(0.45).WithAlpha(0.9));
  if (!text.empty()) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    double step = text_size * 1.15;
    double top = y + kTileSize / 2.0 - step * (double(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      canvas.Text(lines[i], x + kTileSize / 2.0 - 2, top + step * double(i), text_size, Colour{0, 0, 0}, true, chinese);
    }
  }
}

void DrawSelectionFrame(Canvas& canvas, double x, double y) {
  cairo_t* cr = canvas.cr();
  const double inset = 2.5, size = kTileSize - 2 * inset;
  // An outer glow and a bright rim; the inside stays clear so that the tile shows through.
  for (int i = 3; i >= 1; --i) {
    canvas.RoundedRect(x + inset - 0.5 * i + 1, y + inset - 0.5 * i + 1, size + i - 2, size + i - 2, 10);
    canvas.SetColour(palette::kCoral.WithAlpha(0.25));
    cairo_set_line_width(cr, 2.0 + i);
    cairo_stroke(cr);
  }
  canvas.RoundedRect(x + inset + 1, y + inset + 1, size - 2, size - 2, 9);
  canvas.SetColour(Colour::Hex(0xFF7A2E));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  canvas.RoundedRect(x + inset + 2.8, y + inset + 2.8, size - 5.6, size - 5.6, 7.5);
  canvas.SetColour(Colour{1, 1, 1, 0.85});
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

std::vector<Picture> DrawTilePictures() {
  std::vector<Picture> out;
  auto atlas = std::make_unique<Canvas>(kTileSize, kTileSize * kTileColours);
  for (int k = 0; k < kTileColours; ++k) DrawTile(*atlas, 0, kTileSize * k, k);
  out.push_back({"VorrelElement.png", std::move(atlas)});

  auto sel = std::make_unique<Canvas>(kTileSize, kTileSize);
  DrawSelectionFrame(*sel, 0, 0);
  out.push_back({"Sel.png", std::move(sel)});

  // A soft round particle in the cell at (32, 32); white, so that the emitter's colours tint it.
  auto particles = std::make_unique<Canvas>(128, 128);
  cairo_pattern_t* glow = cairo_pattern_create_radial(48, 48, 0, 48, 48, 16);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1.0);
  cairo_pattern_add_color_stop_rgba(glow, 0.3, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(glow, 0.7, 1, 1, 1, 0.2);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(particles->cr(), glow);
  cairo_rectangle(particles->cr(), 32, 32, 32, 32);
  cairo_fill(particles->cr());
  cairo_pattern_destroy(glow);
  out.push_back({"particles.png", std::move(particles)});
  return out;
}

}  // namespace resbuilder
