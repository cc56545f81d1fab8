/*
 * Paints the toolbar's buttons, time bar and sound switches with cairo and returns them as named
 * pictures. Each helper makes its own canvas, paints from back to front, and hands the canvas over
 * through a unique_ptr that ends up in the list. Since later shapes cover earlier ones, the order
 * of the fills is part of each design. Colours, line widths and caps stay set on a canvas's
 * context until they are changed, so a step added in the middle can affect those after it.
 */
#include <cmath>

#include "resbuilder/pictures.h"

namespace resbuilder {
namespace {

enum class Badge { kPlay, kPause, kCounter };

// A 100 x 34 toolbar button: a rounded pill in the button's colour, a light round badge at the
// left (the counter is drawn over it at x 13, y 8) and the label at the right.
std::unique_ptr<Canvas> ToolbarButton(const std::string& label, const Colour& colour, Badge badge) {
  auto c = std::make_unique<Canvas>(100, 34);
  cairo_t* cr = c->cr();
  c->Panel(1.5, 1.5, 97, 29.5, 14, colour, 2);
  // Badge.
  cairo_arc(cr, 21, 16.5, 12, 0, 2 * M_PI);
  c->SetColour(palette::kCream);
  // The circle is kept in the path so that the rim is stroked on the same outline; a plain fill
  // would clear it and leave the stroke nothing to draw.
  cairo_fill_preserve(cr);
  c->SetColour(colour.Darker(0.3));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (badge == Badge::kPlay) {
    // The triangle is balanced by its centroid, not its width: (17.5 + 27.5 + 17.5) / 3 is about
    // 20.8, close to the badge's centre at 21.
    cairo_move_to(cr, 17.5, 10);
    cairo_line_to(cr, 27.5, 16.5);
    cairo_line_to(cr, 17.5, 23);
    cairo_close_path(cr);
    c->SetColour(colour.Darker(0.25));
    cairo_fill(cr);
  } else if (badge == Badge::kPause) {
    c->SetColour(colour.Darker(0.25));
    // The bars span x 15.5 to 26.5 and y 10 to 23, which centres the pair on the badge at (21,
    // 16.5).
    c->RoundedRect(15.5, 10, 4, 13, 1.2);
    c->RoundedRect(22.5, 10, 4, 13, 1.2);
    cairo_fill(cr);
  }
  // The label, white with a faint dark edge so that it reads on the coloured pill.
  double cx = 66, cy = 16;
  // The dark copy must come first, or it would cover the white one. The x of 66 lies about midway
  // between the badge's edge at 33 and the pill's end at 98.5.
  c->Text(label, cx + 0.6, cy + 0.8, 13, colour.Darker(0.5).WithAlpha(0.6));
  c->Text(label, cx, cy, 13, Colour{1, 1, 1});
  return c;
}

std::unique_ptr<Canvas> BackButton() {
  auto c = std::make_unique<Canvas>(32, 32);
  cairo_t* cr = c->cr();
  c->SetColour(Colour{0.1, 0.1, 0.2, 0.3});
  // The shadow disc is half a pixel larger and 1.5 lower than the face, so it shows mostly below;
  // its lowest point, 31.5, still lies inside the 32-pixel picture.
  cairo_arc(cr, 16, 17, 14.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 16, 15.5, 14, 0, 2 * M_PI);
  c->VerticalGradient(1, 30, palette::kCoral.Lighter(0.3), palette::kCoral.Darker(0.05));
  cairo_fill_preserve(cr);
  c->SetColour(palette::kCoral.Darker(0.35));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A little house: back to the main menu.
  c->SetColour(Colour{1, 1, 1});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 16, 7.5);
  cairo_line_to(cr, 25, 15.5);
  cairo_line_to(cr, 22.5, 15.5);
  cairo_line_to(cr, 22.5, 23.5);
  cairo_line_to(cr, 9.5, 23.5);
  cairo_line_to(cr, 9.5, 15.5);
  cairo_line_to(cr, 7, 15.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The door stands on the house's floor: 17.5 + 6 = 23.5. Painted in nearly the button's own
  // colour, it looks cut out of the white.
  c->RoundedRect(14, 17.5, 4, 6, 1);
  c->SetColour(palette::kCoral.Darker(0.1));
  cairo_fill(cr);
  return c;
}

// The time bar's pieces: left cap 0-10, fill 12-15, empty 19-22, right cap 24-34, 16 high.
std::unique_ptr<Canvas> TimeBar() {
  auto c = std::make_unique<Canvas>(35, 16);
  cairo_t* cr = c->cr();
  const Colour rim = palette::kInk.Lighter(0.15);
  // Paints one piece of tube as layers: the rim at full height, the body from y 2 to 14, which
  // leaves 2 pixels of rim above and below, then a light streak. Nothing varies along x, and
  // whole-pixel edges keep the end columns from blending with the gaps beside them.
  auto tube = [&](double x, double w, const Colour& top, const Colour& bottom) {
    cairo_rectangle(cr, x, 0, w, 16);
    c->SetColour(rim);
    cairo_fill(cr);
    cairo_rectangle(cr, x, 2, w, 12);
    c->VerticalGradient(2, 14, top, bottom);
    cairo_fill(cr);
    cairo_rectangle(cr, x, 3, w, 3);
    c->SetColour(Colour{1, 1, 1, 0.35});
    cairo_fill(cr);
  };
  tube(12, 4, Colour::Hex(0xB8F07A), Colour::Hex(0x3FAE5A));   // fill: fresh green
  tube(19, 4, Colour::Hex(0xE9E4DA), Colour::Hex(0xC9C2B5));   // empty: light stone
  // Caps: rounded ends of the same tube, with a gold rivet.
  auto cap = [&](double x0, bool left) {
    // A clip can only shrink, so without this save and the restore below the second cap would be
    // clipped by the first one's area and vanish.
    cairo_save(cr);
    cairo_rectangle(cr, x0, 0, 11, 16);
    cairo_clip(cr);
    // The whole pill is 19 wide, but only 11 pixels show. For the right cap it starts at 24 - 8 =
    // 16, so the left curve, ending at 24, is cut away and the straight edge faces the tube.
    double bx = left ? x0 : x0 - 8;
    c->RoundedRect(bx, 0, 19, 16, 8);
    c->SetColour(rim);
    cairo_fill(cr);
    c->RoundedRect(bx + 2, 2, 15, 12, 6);
    c->VerticalGradient(2, 14, palette::kGold.Lighter(0.4), palette::kGold.Darker(0.15));
    cairo_fill(cr);
    cairo_restore(cr);
  };
  cap(0, true);
  cap(24, false);
  return c;
}

// A 64 x 32 switch picture: the "on" frame at the left, the "off" frame at the right.
std::unique_ptr<Canvas> Switch(bool music) {
  auto c = std::make_unique<Canvas>(64, 32);
  cairo_t* cr = c->cr();
  for (int frame = 0; frame < 2; ++frame) {
    double ox = 32.0 * frame;
    bool on = frame == 0;
    Colour base = on ? palette::kTeal : Colour::Hex(0x9A9AA6);
    c->SetColour(Colour{0.1, 0.1, 0.2, 0.3});
    cairo_arc(cr, ox + 16, 17, 14.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, ox + 16, 15.5, 14, 0, 2 * M_PI);
    c->VerticalGradient(1, 30, base.Lighter(0.3), base.Darker(0.05));
    cairo_fill_preserve(cr);
    c->SetColour(base.Darker(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    c->SetColour(Colour{1, 1, 1});
    if (music) {
      // Two beamed notes.
      cairo_arc(cr, ox + 11, 21, 3.2, 0, 2 * M_PI);
      // Cairo joins this arc to the previous one by a straight line; closing the path for the fill
      // retraces that line, so no area is added between the notes.
      cairo_arc(cr, ox + 20.5, 19, 3.2, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1.8);
      cairo_move_to(cr, ox + 13.8, 21);
      cairo_line_to(cr, ox + 13.8, 9.5);
      cairo_line_to(cr, ox + 23.3, 7.5);
      cairo_line_to(cr, ox + 23.3, 19);
      cairo_stroke(cr);
    } else {
      // A loudspeaker.
      cairo_move_to(cr, ox + 7, 12.5);
      cairo_line_to(cr, ox + 11, 12.5);
      cairo_line_to(cr, ox + 16, 8);
      cairo_line_to(cr, ox + 16, 23);
      cairo_line_to(cr, ox + 11, 18.5);
      cairo_line_to(cr, ox + 7, 18.5);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1.8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      if (on) {
        // The waves open to the right, 0.9 radian (about 52 degrees) to either side. Each is
        // stroked before the next is begun, or cairo would draw a line joining the two.
        cairo_arc(cr, ox + 16, 15.5, 4.5, -0.9, 0.9);
        cairo_stroke(cr);
        cairo_arc(cr, ox + 16, 15.5, 8, -0.9, 0.9);
        cairo_stroke(cr);
      }
    }
    if (!on) {
      // Struck through.
      c->SetColour(palette::kCoral);
      cairo_set_line_width(cr, 2.6);
      // The round cap stays set on the context, but this is the second and last frame, so the
      // notes' stems are already drawn with the default cap.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, ox + 7, 7);
      cairo_line_to(cr, ox + 25, 25);
      cairo_stroke(cr);
    }
  }
  return c;
}

}  // namespace

std::vector<Picture> DrawToolbarPictures() {
  std::vector<Picture> out;
  out.push_back({"Start.png", ToolbarButton("Start", palette::kGreen, Badge::kPlay)});
  out.push_back({"pause.png", ToolbarButton("Pause", Colour::Hex(0xE8A23A), Badge::kPause)});
  out.push_back({"hint.png", ToolbarButton("Hint", palette::kViolet, Badge::kCounter)});
  // The file name and the label are independent: this file's button reads "Resort".
  out.push_back({"reset.png", ToolbarButton("Resort", palette::kTeal, Badge::kCounter)});
  out.push_back({"back.png", BackButton()});
  out.push_back({"timebar_bg.png", TimeBar()});
  out.push_back({"music.png", Switch(true)});
  out.push_back({"audio_volume_muted.png", Switch(false)});
  return out;
}

}  // namespace resbuilder
