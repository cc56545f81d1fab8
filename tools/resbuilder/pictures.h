#pragma once
// Every picture of the game and of the program, drawn with cairo.

#include <memory>
#include <string>
#include <vector>

#include "resbuilder/canvas.h"

namespace resbuilder {

struct Picture {
  std::string name;  // the file name under which the game loads it
  std::unique_ptr<Canvas> canvas;
  bool light_on_dark = false;  // white drawing (font pages): shown on a dark ground
};

inline constexpr int kTileSize = 60;
inline constexpr int kTileColours = 10;

// The face colour of tile colour k (light, so that black text reads on it).
Colour TileColour(int k);
// One tile face with its colour's symbol, its top-left corner at (x, y), optionally with a text
// (lines split at '\n') in black.
void DrawTile(Canvas& canvas, double x, double y, int colour, const std::string& text = "", double text_size = 0,
              bool chinese = false);
// The selection frame laid over a selected tile.
void DrawSelectionFrame(Canvas& canvas, double x, double y);

// Tiles and particles: "VorrelElement.png", "Sel.png", "particles.png".
std::vector<Picture> DrawTilePictures();
// Toolbar buttons, time bar, sound switches.
std::vector<Picture> DrawToolbarPictures();
// "Lose.png", "win.png", "game_pause.png", "select.png", "select_py.png".
std::vector<Picture> DrawPanelPictures();
// "gameback_1.jpg" .. "gameback_4.jpg" (drawn; encoded as JPEG by the caller).
std::vector<Picture> DrawBackgrounds();

// The program's icon at `size` pixels and the 210 x 60 logo of the About box.
std::unique_ptr<Canvas> DrawProgramIcon(int size);
std::unique_ptr<Canvas> DrawAboutLogo();

// One sheet that shows every picture with its name, for a person to look at.
std::unique_ptr<Canvas> DrawContactSheet(const std::vector<const Picture*>& pictures);

}  // namespace resbuilder
