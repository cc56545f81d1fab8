/*
 * Draws shapes, panels and text with cairo into one in-memory ARGB32 picture. The surface and its
 * context live as long as the canvas, and the helpers share the context's state: path, source,
 * line width, font and fill rule. RoundedRect and Star only add a path, SetColour and
 * VerticalGradient only choose the source, and a fill or stroke then needs both to be in place.
 */
#include "resbuilder/canvas.h"

#include <cmath>
#include <stdexcept>

namespace resbuilder {

Colour Colour::Hex(std::uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Alpha is mixed too, which is why Lighter and Darker pass this colour's own alpha as the target:
// opacity then stays as it was. Darker(0.35) multiplies each channel by 0.65. t is not clamped.
Colour Colour::Mix(const Colour& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
  // cairo reports failure through a status on the surface it returns, not by a null pointer.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a picture");
  cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::SetColour(const Colour& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Canvas::RoundedRect(double x, double y, double w, double h, double radius) {
  // At most half the shorter side, or the corner arcs would overlap: a 40 by 10 box with radius 8
  // gets 5.
  double r = std::min(radius, std::min(w, h) / 2);
  cairo_new_sub_path(cr_);
  // Clockwise from the top right corner, since y grows downwards; cairo joins each arc to the one
  // before with a straight line, and those lines are the sides.
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr_);
}

void Canvas::VerticalGradient(double y0, double y1, const Colour& top, const Colour& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr_, p);
  cairo_pattern_destroy(p);
}

void Canvas::SoftShadow(double x, double y, double w, double h, double radius, double spread, double alpha) {
  int layers = std::max(1, int(spread));
  for (int i = layers; i >= 1; --i) {
    double grow = i;
    RoundedRect(x - grow / 2, y - grow / 2 + spread / 2, w + grow, h + grow, radius + grow / 2);
    SetColour(Colour{0.1, 0.1, 0.2, alpha / layers});
    cairo_fill(cr_);
  }
}

void Canvas::Panel(double x, double y, double w, double h, double radius, const Colour& face, double shadow) {
  if (shadow > 0) SoftShadow(x, y, w, h, radius, shadow, 0.35);
  RoundedRect(x, y, w, h, radius);
  VerticalGradient(y, y + h, face.Lighter(0.35), face.Darker(0.06));
  cairo_fill_preserve(cr_);
  SetColour(face.Darker(0.35));
  cairo_set_line_width(cr_, 1.2);
  cairo_stroke(cr_);
  // The highlight along the upper edge.
  RoundedRect(x + 2, y + 1.5, w - 4, std::max(2.0, h * 0.45), std::max(1.0, radius - 2));
  // Reaches full transparency just below the highlight's lower edge, so no hard line shows there:
  // for h = 40 the shape ends at y + 19.5 and the gradient at y + 20.
  VerticalGradient(y, y + h * 0.5, Colour{1, 1, 1, 0.45}, Colour{1, 1, 1, 0.0});
  cairo_fill(cr_);
}

void Canvas::SelectFont(double size, bool bold, bool chinese) {
  cairo_select_font_face(cr_, chinese ? "WenQuanYi Micro Hei" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
}

double Canvas::TextWidth(const std::string& utf8, double size, bool bold, bool chinese) {
  SelectFont(size, bold, chinese);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, utf8.c_str(), &e);
  return e.x_advance;
}

void Canvas::Text(const std::string& utf8, double cx, double cy, double size, const Colour& c, bool bold,
                  bool chinese) {
  SelectFont(size, bold, chinese);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, utf8.c_str(), &e);
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  double x = cx - e.x_advance / 2;
  // The baseline comes from the font's ascent and descent, not from this string's ink, so strings
  // of one size line up whatever letters they hold. Ascent 15 and descent 5 put it 5 below cy.
  double y = cy + (fe.ascent - fe.descent) / 2;
  SetColour(c);
  cairo_move_to(cr_, x, y);
  cairo_show_text(cr_, utf8.c_str());
}

// Walks 2 * points corners, outer and inner in turn, starting straight up; five points give steps
// of 36 degrees. Only the path is made.
void Canvas::Star(double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr_);
  for (int i = 0; i < points * 2; ++i) {
    double angle = -M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
    if (i == 0) cairo_move_to(cr_, x, y); else cairo_line_to(cr_, x, y);
  }
  cairo_close_path(cr_);
}

void Canvas::FillShape(int kind, double cx, double cy, double r, const Colour& colour) {
  cairo_t* c = cr_;
  cairo_new_path(c);
  // With this rule the crossing of the plus's two bars stays filled; even-odd would leave a hole
  // there.
  cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
  switch (kind) {
    case 0:  // circle
      cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
      break;
    case 1:  // square
      RoundedRect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.25);
      break;
    case 2:  // triangle
      cairo_move_to(c, cx, cy - r);
      cairo_line_to(c, cx + r * 0.95, cy + r * 0.75);
      cairo_line_to(c, cx - r * 0.95, cy + r * 0.75);
      cairo_close_path(c);
      break;
    case 3:  // diamond
      cairo_move_to(c, cx, cy - r);
      cairo_line_to(c, cx + r * 0.8, cy);
      cairo_line_to(c, cx, cy + r);
      cairo_line_to(c, cx - r * 0.8, cy);
      cairo_close_path(c);
      break;
    case 4:  // star
      Star(cx, cy, r * 1.1, r * 0.48);
      break;
    case 5:  // heart
      cairo_move_to(c, cx, cy + r * 0.9);
      cairo_curve_to(c, cx - r * 1.3, cy - r * 0.1, cx - r * 0.6, cy - r * 1.2, cx, cy - r * 0.45);
      cairo_curve_to(c, cx + r * 0.6, cy - r * 1.2, cx + r * 1.3, cy - r * 0.1, cx, cy + r * 0.9);
      cairo_close_path(c);
      break;
    case 6:  // hexagon
      for (int i = 0; i < 6; ++i) {
        double a = M_PI / 6 + i * M_PI / 3;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(c, x, y); else cairo_line_to(c, x, y);
      }
      cairo_close_path(c);
      break;
    case 7: {  // plus
      double t = r * 0.38;
      cairo_rectangle(c, cx - t, cy - r, 2 * t, 2 * r);
      cairo_rectangle(c, cx - r, cy - t, 2 * r, 2 * t);
      break;
    }
    case 8:  // drop
      cairo_move_to(c, cx, cy - r * 1.05);
      cairo_curve_to(c, cx + r * 0.35, cy - r * 0.45, cx + r * 0.85, cy - r * 0.05, cx + r * 0.85, cy + r * 0.3);
      cairo_curve_to(c, cx + r * 0.85, cy + r * 0.8, cx + r * 0.45, cy + r * 1.0, cx, cy + r * 1.0);
      cairo_curve_to(c, cx - r * 0.45, cy + r * 1.0, cx - r * 0.85, cy + r * 0.8, cx - r * 0.85, cy + r * 0.3);
      cairo_curve_to(c, cx - r * 0.85, cy - r * 0.05, cx - r * 0.35, cy - r * 0.45, cx, cy - r * 1.05);
      cairo_close_path(c);
      break;
    // Also taken for every kind outside 0 to 8. The even-odd rule cuts out the inner circle, and
    // the reset after the fill keeps it from affecting later drawing.
    default:  // ring
      cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
      cairo_new_sub_path(c);
      cairo_arc_negative(c, cx, cy, r * 0.5, 2 * M_PI, 0);
      cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
      break;
  }
  SetColour(colour);
  cairo_fill(c);
  cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
}

}  // namespace resbuilder
