/*
 * Draws four 890 x 570 game backgrounds with cairo. DrawBackgrounds passes each Scene with its own
 * seed to Background, which paints from back to front: sky, stars if wanted, soft lights, two
 * hills by RollingHill, then the pale strips at the top. One generator supplies all random values
 * of a picture, so an added or moved draw changes everything taken after it.
 */
#include <cmath>
#include <random>

#include "resbuilder/pictures.h"

namespace resbuilder {
namespace {

constexpr int kWidth = 890, kHeight = 570;
constexpr double kToolbarBand = 44;
constexpr double kTooltipShelf = 30;

// Filled by position in DrawBackgrounds, so the order of the fields matters.
struct Scene {
  Colour sky_top, sky_bottom;
  Colour hill_far, hill_near;
  Colour bokeh;
  bool stars;
};

// The two sine weights add up to 1, so the crest stays within amplitude of base: the far hill,
// with base 410.4 and amplitude 38, runs between 372.4 and 448.4. The second sine has 1.65 times
// the frequency of the first, which makes the outline less regular.
void RollingHill(Canvas& c, double base, double amplitude, double phase, double waves, const Colour& colour) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 0, kHeight);
  for (int x = 0; x <= kWidth; x += 6) {
    double y = base - amplitude * (0.6 * std::sin(x * waves * 2 * M_PI / kWidth + phase) +
                                   0.4 * std::sin(x * waves * 3.3 * M_PI / kWidth + phase * 1.7));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, kWidth, kHeight);
  cairo_close_path(cr);
  c.VerticalGradient(base - amplitude, kHeight, colour.Lighter(0.08), colour.Darker(0.12));
  cairo_fill(cr);
}

std::unique_ptr<Canvas> Background(const Scene& s, unsigned seed) {
  auto c = std::make_unique<Canvas>(kWidth, kHeight);
  cairo_t* cr = c->cr();
  cairo_rectangle(cr, 0, 0, kWidth, kHeight);
  c->VerticalGradient(0, kHeight, s.sky_top, s.sky_bottom);
  cairo_fill(cr);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> ux(0, kWidth), uy(kToolbarBand, kHeight * 0.7), ur(0, 1);
  if (s.stars) {
    for (int i = 0; i < 90; ++i) {
      // uy yields 44 to 399, so the stars lie between 35.2 and 319.2, above the crest of the far
      // hill.
      double x = ux(rng), y = uy(rng) * 0.8, r = 0.6 + 1.2 * ur(rng);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      c->SetColour(Colour{1, 1, 0.9, 0.35 + 0.5 * ur(rng)});
      cairo_fill(cr);
    }
  }
  // Soft round lights.
  for (int i = 0; i < 26; ++i) {
    double x = ux(rng), y = uy(rng), r = 14 + 46 * ur(rng);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    // Both stops share one colour and differ only in alpha, so that the light fades out at its rim
    // without a visible edge.
    cairo_pattern_add_color_stop_rgba(p, 0, s.bokeh.r, s.bokeh.g, s.bokeh.b, 0.22 + 0.15 * ur(rng));
    cairo_pattern_add_color_stop_rgba(p, 1, s.bokeh.r, s.bokeh.g, s.bokeh.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // cairo holds its own reference to the current source, so this gives up only the one taken at
    // creation.
    cairo_pattern_destroy(p);
  }
  // The hills come after the lights to cover them, and the far one before the near one, which
  // overlaps its lower part.
  RollingHill(*c, kHeight * 0.72, 38, ur(rng) * 6, 1.3, s.hill_far);
  RollingHill(*c, kHeight * 0.86, 30, ur(rng) * 6, 1.8, s.hill_near);
  // The light band at the top, behind the "Timer" label, the time bar and the toolbar.
  cairo_rectangle(cr, 0, 0, kWidth, kToolbarBand);
  c->VerticalGradient(0, kToolbarBand, Colour{1, 1, 1, 0.86}, Colour{1, 1, 1, 0.74});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kToolbarBand, kWidth, 2);
  c->SetColour(Colour{0, 0, 0, 0.12});
  cairo_fill(cr);
  // Below it a lighter shelf where the toolbar's black tooltips appear (from y 44, 16 high).
  cairo_rectangle(cr, 0, kToolbarBand + 2, kWidth, kTooltipShelf);
  c->VerticalGradient(kToolbarBand + 2, kToolbarBand + 2 + kTooltipShelf, Colour{1, 1, 1, 0.72},
                      Colour{1, 1, 1, 0.0});
  cairo_fill(cr);
  return c;
}

}  // namespace

std::vector<Picture> DrawBackgrounds() {
  // The first scene is light (its help text is black); the others are dusk and night scenes,
  // on which the help page's bright green and magenta texts read.
  const Scene scenes[4] = {
      {Colour::Hex(0xDFF4F1), Colour::Hex(0xFFF3DC), Colour::Hex(0xB9E0C4), Colour::Hex(0x94CFA6),
       Colour::Hex(0xFFFFFF), false},
      {Colour::Hex(0x1E3A5C), Colour::Hex(0x3F6F8C), Colour::Hex(0x2C5B5E), Colour::Hex(0x1F4547),
       Colour::Hex(0x9FD8FF), true},
      {Colour::Hex(0x1A2344), Colour::Hex(0x2E3F6E), Colour::Hex(0x283357), Colour::Hex(0x1B2442),
       Colour::Hex(0xB9C6FF), true},
      {Colour::Hex(0x3A2450), Colour::Hex(0x6A3F5F), Colour::Hex(0x4A2F4F), Colour::Hex(0x33213C),
       Colour::Hex(0xFFC9A0), true},
  };
  std::vector<Picture> out;
  for (int i = 0; i < 4; ++i) {
    // The fixed seeds 1234, 1311, 1388 and 1465 give each picture its own layout, the same on each
    // run.
    out.push_back({"gameback_" + std::to_string(i + 1) + ".jpg", Background(scenes[i], 1234u + unsigned(i) * 77u)});
  }
  return out;
}

}  // namespace resbuilder
