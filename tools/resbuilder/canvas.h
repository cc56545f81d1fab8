#pragma once
// A cairo picture being drawn, with the few drawing helpers that every picture of the game
// shares, so that they keep one style: soft rounded shapes, gentle gradients, a light outline.

#include <cairo.h>

#include <cstdint>
#include <string>

namespace resbuilder {

struct Colour {
  double r, g, b, a = 1.0;
  static Colour Hex(std::uint32_t rgb, double alpha = 1.0);
  Colour Mix(const Colour& other, double t) const;  // t = 0 gives this colour, 1 the other
  Colour Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
  Colour Darker(double t) const { return Mix({0, 0, 0, a}, t); }
  Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// The shared palette.
namespace palette {
inline const Colour kInk = Colour::Hex(0x2F3342);       // outlines and dark text
inline const Colour kCream = Colour::Hex(0xFFF8EC);     // card faces
inline const Colour kTeal = Colour::Hex(0x2E8C8A);      // main accent
inline const Colour kCoral = Colour::Hex(0xF2765A);     // warm accent
inline const Colour kGold = Colour::Hex(0xFFC145);      // highlights, stars
inline const Colour kViolet = Colour::Hex(0x7A6CC9);
inline const Colour kGreen = Colour::Hex(0x58B368);
}  // namespace palette

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void SetColour(const Colour& c);
  void RoundedRect(double x, double y, double w, double h, double radius);
  // A vertical gradient from `top` to `bottom` over y0..y1 as the source.
  void VerticalGradient(double y0, double y1, const Colour& top, const Colour& bottom);
  // A soft shadow under a rounded rectangle, drawn as a few widening translucent layers.
  void SoftShadow(double x, double y, double w, double h, double radius, double spread, double alpha);
  // A raised rounded panel: shadow, gradient face, outline, top highlight.
  void Panel(double x, double y, double w, double h, double radius, const Colour& face, double shadow = 3);
  // Text centred on (cx, cy), in the Latin display face or the Chinese one.
  void Text(const std::string& utf8, double cx, double cy, double size, const Colour& c, bool bold = true,
            bool chinese = false);
  double TextWidth(const std::string& utf8, double size, bool bold = true, bool chinese = false);
  // Fills a small symbol of radius r centred on (cx, cy), as on the tile faces: 0 circle,
  // 1 square, 2 triangle, 3 diamond, 4 star, 5 heart, 6 hexagon, 7 plus, 8 drop, 9 ring.
  void FillShape(int kind, double cx, double cy, double r, const Colour& colour);
  // A five-pointed star.
  void Star(double cx, double cy, double outer, double inner, int points = 5);

 private:
  void SelectFont(double size, bool bold, bool chinese);

  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace resbuilder
