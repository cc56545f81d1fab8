/*
 * Draws the result, pause and help panels at fixed pixel sizes. The win, lose and pause pictures
 * first lay down a shared card, then paint their title, drawing and captions over it; the help
 * picture builds a small board from the game's own tile and frame routines. Later drawing covers
 * earlier drawing, so the order of the steps matters. The finished canvases are handed out
 * together with their file names.
 */
#include <cmath>

#include "resbuilder/pictures.h"

namespace resbuilder {
namespace {

// A card with a coloured header band: the common frame of the win, lose and pause pictures.
void Card(Canvas& c, const Colour& band, double band_height) {
  // Order here is shadow, body, outline, band. The fill keeps its path so that the outline follows
  // exactly the same edge.
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  c.SoftShadow(4, 4, w - 8, h - 9, 18, 4, 0.4);
  c.RoundedRect(4, 3, w - 8, h - 9, 18);
  c.VerticalGradient(3, h - 6, palette::kCream, Colour::Hex(0xF6EAD6));
  cairo_fill_preserve(cr);
  c.SetColour(band.Darker(0.3));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The band is a plain rectangle; clipping to the card's outline gives it the rounded top
  // corners. The save and restore pair keeps this clip from cutting whatever the caller draws
  // next.
  cairo_save(cr);
  c.RoundedRect(4, 3, w - 8, h - 9, 18);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, band_height);
  c.VerticalGradient(0, band_height, band.Lighter(0.25), band);
  cairo_fill(cr);
  cairo_restore(cr);
}

std::unique_ptr<Canvas> WinPicture() {
  auto c = std::make_unique<Canvas>(174, 233);
  cairo_t* cr = c->cr();
  Card(*c, palette::kGreen, 52);
  c->Text("You win!", 87, 29, 20, Colour{1, 1, 1});
  // A big smiling star with little sparkles.
  c->Star(87, 112, 46, 21);
  // The gradient spans the star's height: 112 - 46 = 66 to 112 + 46 = 158.
  c->VerticalGradient(66, 158, palette::kGold.Lighter(0.35), palette::kGold.Darker(0.1));
  cairo_fill_preserve(cr);
  c->SetColour(palette::kGold.Darker(0.4));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  c->SetColour(palette::kInk);
  // Both eyes share one path. The line cairo adds from (82, 108) to (98, 108) is retraced when the
  // fill closes the path, so it encloses no area.
  cairo_arc(cr, 79, 108, 3, 0, 2 * M_PI);
  cairo_arc(cr, 95, 108, 3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Angles grow clockwise on screen because y points down, so this arc passes through the bottom
  // of its circle and reads as a smile.
  cairo_arc(cr, 87, 116, 7, 0.3, M_PI - 0.3);
  cairo_stroke(cr);
  for (auto [x, y, r] : {std::tuple{34.0, 82.0, 7.0}, {142.0, 76.0, 6.0}, {140.0, 150.0, 5.0}, {32.0, 148.0, 5.0}}) {
    c->Star(x, y, r, r * 0.35, 4);
    c->SetColour(palette::kCoral);
    cairo_fill(cr);
  }
  c->Text("All pairs found", 87, 181, 12, palette::kInk);
  c->Text("Well done!", 87, 202, 14, palette::kGreen.Darker(0.25));
  return c;
}

std::unique_ptr<Canvas> LosePicture() {
  auto c = std::make_unique<Canvas>(191, 232);
  cairo_t* cr = c->cr();
  Card(*c, palette::kCoral, 52);
  c->Text("Time is up", 95.5, 29, 19, Colour{1, 1, 1});
  // An hourglass.
  double cx = 95.5, top = 70, bottom = 152;
  c->SetColour(Colour::Hex(0x9C6B3F));
  c->RoundedRect(cx - 32, top - 6, 64, 8, 3);
  c->RoundedRect(cx - 32, bottom - 2, 64, 8, 3);
  cairo_fill(cr);
  // The glass runs clockwise from its upper left corner. Both sides narrow to 5 pixels from the
  // centre line at y = (70 + 152) / 2 = 111, leaving a neck 10 pixels wide.
  cairo_move_to(cr, cx - 25, top + 2);
  cairo_line_to(cr, cx + 25, top + 2);
  cairo_curve_to(cr, cx + 25, top + 30, cx + 5, top + 33, cx + 5, (top + bottom) / 2);
  cairo_curve_to(cr, cx + 5, bottom - 33, cx + 25, bottom - 30, cx + 25, bottom - 2);
  cairo_line_to(cr, cx - 25, bottom - 2);
  cairo_curve_to(cr, cx - 25, bottom - 30, cx - 5, bottom - 33, cx - 5, (top + bottom) / 2);
  cairo_curve_to(cr, cx - 5, top + 33, cx - 25, top + 30, cx - 25, top + 2);
  cairo_close_path(cr);
  c->SetColour(Colour::Hex(0xDDF1F7));
  cairo_fill_preserve(cr);
  c->SetColour(palette::kInk.Lighter(0.2));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // All the sand has run down.
  cairo_move_to(cr, cx - 22, bottom - 3);
  // The control points pull the heap up without lying on it: from a base at y = 149 and controls
  // at 130 the top comes to about 134.75.
  cairo_curve_to(cr, cx - 14, bottom - 22, cx + 14, bottom - 22, cx + 22, bottom - 3);
  cairo_close_path(cr);
  c->SetColour(palette::kGold.Darker(0.05));
  cairo_fill(cr);
  c->Text("Try once more!", 95.5, 181, 13, palette::kInk);
  c->Text("You can do it", 95.5, 202, 12, palette::kCoral.Darker(0.2), false);
  return c;
}

std::unique_ptr<Canvas> PausePicture() {
  auto c = std::make_unique<Canvas>(197, 197);
  cairo_t* cr = c->cr();
  Card(*c, palette::kTeal, 50);
  c->Text("Paused", 98.5, 27, 20, Colour{1, 1, 1});
  cairo_arc(cr, 98.5, 112, 38, 0, 2 * M_PI);
  c->VerticalGradient(74, 150, palette::kTeal.Lighter(0.5), palette::kTeal.Lighter(0.15));
  cairo_fill(cr);
  c->SetColour(Colour{1, 1, 1});
  // One fill paints both bars, so RoundedRect has to add to the current path. They cover x 84 to
  // 94 and 103 to 113, evenly about the disc's centre at 98.5.
  c->RoundedRect(84, 94, 10, 36, 3);
  c->RoundedRect(103, 94, 10, 36, 3);
  cairo_fill(cr);
  c->Text("Take a breath", 98.5, 170, 12, palette::kInk, false);
  return c;
}

// A help picture: a little board where one matching pair is selected and linked.
std::unique_ptr<Canvas> HelpPicture(bool pinyin) {
  auto c = std::make_unique<Canvas>(270, 232);
  cairo_t* cr = c->cr();
  c->SoftShadow(3, 3, 264, 224, 14, 3, 0.3);
  c->RoundedRect(3, 3, 264, 224, 14);
  c->SetColour(Colour::Hex(0xFFFDF7, 0.92));
  cairo_fill_preserve(cr);
  c->SetColour(palette::kTeal.Darker(0.1));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Four columns by three rows of tiles at 60-pixel pitch, from (15, 15); cells marked -1 are
  // empty, so that the path has room to turn.
  struct Cell { int colour; const char* text; double size; bool chinese; };
  // Partners share a colour number, here 1. The `pinyin` switch changes only texts and text sizes,
  // so both help pictures keep the same layout.
  const Cell pair_key{1, "学", 24, true};
  const Cell pair_value = pinyin ? Cell{1, "xué", 17, false} : Cell{1, "to\nlearn", 13, false};
  const Cell board[3][4] = {
      {{0, "书", 24, true}, pair_key, {-1, "", 0, false}, {2, "水", 24, true}},
      {{3, "人", 24, true}, {-1, "", 0, false}, {-1, "", 0, false}, pair_value},
      {{0, pinyin ? "shū" : "book", 15, false}, {2, pinyin ? "shuǐ" : "water", 14, false}, {3, pinyin ? "rén" : "man", 15, false},
       {-1, "", 0, false}},
  };
  const double ox = 15, oy = 15;
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 4; ++col) {
      const Cell& cell = board[r][col];
      if (cell.colour < 0) continue;
      DrawTile(*c, ox + 60 * col, oy + 60 * r, cell.colour, cell.text, cell.size, cell.chinese);
    }
  }
  // The frames go on after the tiles, at column 1, row 0 and column 3, row 1. These places are
  // written out by hand and must follow the pair if it moves in `board`.
  DrawSelectionFrame(*c, ox + 60, oy);
  DrawSelectionFrame(*c, ox + 180, oy + 60);
  // The path: down into the empty cell below, one turn, right along the empty cells into the
  // partner tile.
  auto centre = [&](int col, int row) { return std::pair{ox + 60 * col + 30, oy + 60 * row + 30}; };
  // The centres come to (105, 45), (105, 105) and (225, 105). With the 26-pixel offsets below, the
  // line runs from (105, 71) to (199, 105), so each end lies 4 pixels inside its tile's edge.
  auto [x0, y0] = centre(1, 0);
  auto [x1, y1] = centre(1, 1);
  auto [x3, y3] = centre(3, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The wide white pass goes first and leaves a 1.75-pixel rim on each side of the coral line.
  // Stroking clears the path, so it is built again for each pass.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0 + 26);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x3 - 26, y3);
    c->SetColour(pass == 0 ? Colour{1, 1, 1, 0.9} : palette::kCoral);
    cairo_set_line_width(cr, pass == 0 ? 7 : 3.5);
    cairo_stroke(cr);
  }
  cairo_arc(cr, x1, y1, 4, 0, 2 * M_PI);
  c->SetColour(palette::kGold);
  cairo_fill(cr);
  c->Text(pinyin ? "A character and its pinyin" : "A character and its meaning", 135, 213, 12, palette::kInk);
  return c;
}

}  // namespace

// Picture owns its canvas through a unique_ptr and cannot be copied, so the entries are moved in
// one by one; a braced list for the vector would need copies.
std::vector<Picture> DrawPanelPictures() {
  std::vector<Picture> out;
  out.push_back({"Lose.png", LosePicture()});
  out.push_back({"win.png", WinPicture()});
  out.push_back({"game_pause.png", PausePicture()});
  out.push_back({"select.png", HelpPicture(false)});
  out.push_back({"select_py.png", HelpPicture(true)});
  return out;
}

}  // namespace resbuilder
