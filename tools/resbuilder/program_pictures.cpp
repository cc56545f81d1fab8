/*
 * Draws the program icon, the About logo and a contact sheet of finished pictures. The icon is
 * designed on a 64-unit grid and scaled to the requested size, and the logo reuses it at 48 pixels
 * beside the name. The contact sheet works in two passes, because its height is known only after
 * all pictures have been placed.
 */
#include <cmath>

#include "resbuilder/pictures.h"

namespace resbuilder {

std::unique_ptr<Canvas> DrawProgramIcon(int size) {
  auto c = std::make_unique<Canvas>(size, size);
  cairo_t* cr = c->cr();
  double s = size / 64.0;
  // From here on coordinates and line widths are in 64ths of the icon's size; at 16 pixels one
  // unit is a quarter of a pixel.
  cairo_scale(cr, s, s);
  // A teal rounded square holding two linked tiles of one colour.
  c->RoundedRect(2, 2, 60, 60, 14);
  c->VerticalGradient(2, 62, palette::kTeal.Lighter(0.25), palette::kTeal.Darker(0.15));
  cairo_fill_preserve(cr);
  c->SetColour(palette::kTeal.Darker(0.45));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  auto tile = [&](double x, double y) {
    c->RoundedRect(x, y + 1.5, 22, 22, 5);
    c->SetColour(Colour{0, 0, 0, 0.25});
    cairo_fill(cr);
    c->RoundedRect(x, y, 22, 22, 5);
    c->VerticalGradient(y, y + 22, TileColour(0).Lighter(0.5), TileColour(0));
    cairo_fill_preserve(cr);
    c->SetColour(TileColour(0).Darker(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  };
  // The link: out of the first tile, one turn, into the second.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The link runs between the tile centres, 8 + 11 = 19 and 34 + 11 = 45, and is drawn before the
  // tiles so that they cover its ends.
  cairo_move_to(cr, 19, 19);
  cairo_line_to(cr, 45, 19);
  cairo_line_to(cr, 45, 45);
  c->SetColour(palette::kGold);
  // At 16 pixels a width of 5 would shrink to 1.25 pixels; 7 gives 1.75 and keeps the link
  // visible.
  cairo_set_line_width(cr, size <= 16 ? 7 : 5);
  cairo_stroke(cr);
  tile(8, 8);
  tile(34, 34);
  if (size >= 32) {
    c->FillShape(0, 19, 19, 5, TileColour(0).Darker(0.45));
    c->FillShape(0, 45, 45, 5, TileColour(0).Darker(0.45));
  }
  return c;
}

std::unique_ptr<Canvas> DrawAboutLogo() {
  auto c = std::make_unique<Canvas>(210, 60);
  cairo_t* cr = c->cr();
  auto icon = DrawProgramIcon(48);
  cairo_set_source_surface(cr, icon->surface(), 6, 6);
  cairo_paint(cr);
  // Text is placed by its middle, so half the measured width is added to put the left edge at 64.
  // This faint copy, 1.5 pixels right and down, must come first to act as a shadow.
  c->Text("Zindelo", 64 + c->TextWidth("Zindelo", 30) / 2 + 1.5, 27.5, 30, palette::kTeal.Darker(0.5).WithAlpha(0.35));
  c->Text("Zindelo", 64 + c->TextWidth("Zindelo", 30) / 2, 26, 30, palette::kTeal.Darker(0.1));
  c->Text("pairs of Chinese words", 64 + c->TextWidth("pairs of Chinese words", 10, false) / 2, 48, 10,
          palette::kCoral.Darker(0.15), false);
  return c;
}

std::unique_ptr<Canvas> DrawContactSheet(const std::vector<const Picture*>& pictures) {
  const int columns_width = 1400, pad = 16, label = 18;
  // Lay the pictures out in rows; the backgrounds are shown at half size.
  struct Placed { const Picture* p; double x, y, scale; };
  // Placed only borrows the pictures, so the caller's pointers must stay valid throughout the
  // call.
  std::vector<Placed> placed;
  double x = pad, y = pad, row_height = 0;
  for (const Picture* p : pictures) {
    double scale = p->canvas->width() > 400 ? 0.5 : 1.0;
    double w = p->canvas->width() * scale, h = p->canvas->height() * scale;
    // Narrow pictures still get 120 pixels, which leaves room for the label. Ten such cells fit in
    // a row: the tenth ends at 1360, and the next would pass the limit of 1384.
    double cell_w = std::max(w, 120.0);
    if (x + cell_w > columns_width - pad) {
      x = pad;
      y += row_height + label + pad;
      row_height = 0;
    }
    placed.push_back({p, x, y, scale});
    x += cell_w + pad;
    row_height = std::max(row_height, h);
  }
  int height = int(y + row_height + label + pad);
  auto sheet = std::make_unique<Canvas>(columns_width, height);
  cairo_t* cr = sheet->cr();
  // A soft checkerboard shows where pictures are transparent.
  for (int cy = 0; cy < height; cy += 12) {
    for (int cx = 0; cx < columns_width; cx += 12) {
      cairo_rectangle(cr, cx, cy, 12, 12);
      // Both offsets are multiples of 12, so the quotient is column plus row, and its parity
      // alternates between neighbours.
      sheet->SetColour(((cx + cy) / 12) % 2 ? Colour::Hex(0xE6E6EA) : Colour::Hex(0xF7F7F9));
      cairo_fill(cr);
    }
  }
  for (const auto& pl : placed) {
    if (pl.p->light_on_dark) {
      cairo_rectangle(cr, pl.x, pl.y, pl.p->canvas->width() * pl.scale, pl.p->canvas->height() * pl.scale);
      sheet->SetColour(palette::kInk);
      cairo_fill(cr);
    }
    // Without the save and restore, each picture's shift and scale would add to those of the next.
    cairo_save(cr);
    cairo_translate(cr, pl.x, pl.y);
    cairo_scale(cr, pl.scale, pl.scale);
    cairo_set_source_surface(cr, pl.p->canvas->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    double w = pl.p->canvas->width() * pl.scale, h = pl.p->canvas->height() * pl.scale;
    // Half a pixel outwards centres the thin line just outside the picture: at x = 16 it covers 15
    // to 16.
    cairo_rectangle(cr, pl.x - 0.5, pl.y - 0.5, w + 1, h + 1);
    sheet->SetColour(Colour{0, 0, 0, 0.25});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    std::string text = pl.p->name + " " + std::to_string(pl.p->canvas->width()) + "x" +
                       std::to_string(pl.p->canvas->height());
    sheet->Text(text, pl.x + sheet->TextWidth(text, 10, false) / 2, pl.y + h + 10, 10, palette::kInk, false);
  }
  return sheet;
}

}  // namespace resbuilder
