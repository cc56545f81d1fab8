// Where the program's screens put things at the window's fixed client size, and tests that
// recognise them in a screenshot: the menus' titles, the tiles of the board with their colour,
// selection frame and text, and the won picture.
#pragma once

#include <chrono>
#include <thread>
#include <vector>

#include "player_session_fixture.h"

// The client area that the main dialog's 896 x 600 outer size leaves.
inline constexpr int kClientWidth = 890;
inline constexpr int kClientHeight = 570;
// The menus stand centred on the width, from a third of the height down, one item every 40
// pixels (Exit 60 pixels below About in a freshly built main menu, 40 once the start-up
// resize has moved it).
inline constexpr int kCentreX = kClientWidth / 2;
inline constexpr int kTopLine = kClientHeight / 3;
// The board area below the toolbar band, left of the sound switches.
inline constexpr int kBoardTop = 60, kBoardBottom = 500;
// The toolbar: Start (and Pause in its place) and the back button.
inline constexpr int kStartX = kClientWidth - 320, kBackX = kClientWidth - 24, kToolbarY = 22;

// The menu font's yellow glyph face (a focused item turns white; the pointer is kept off the
// menus while the screen is read).
inline bool MenuGlyph(const Rgb& p) { return p.r > 235 && p.g > 200 && p.g < 240 && p.b < 140; }

// Pixels of the menu font's glyphs in the row of one menu item, across the width that an
// item's title can take.
inline int MenuRowInk(const Screenshot& s, int step, int half_width = 120) {
  return s.Count(kCentreX - half_width, kTopLine + step, kCentreX + half_width, kTopLine + step + 30, MenuGlyph);
}

// The white face of the focused item's glyphs.
inline bool FocusedMenuGlyph(const Rgb& p) { return p.r > 248 && p.g > 248 && p.b > 248; }

// Ink on both sides of the centre: a title centred there.
inline bool CentredTitleAt(const Screenshot& s, int step, bool (*glyph)(const Rgb&) = MenuGlyph) {
  return s.Count(kCentreX - 60, kTopLine + step, kCentreX, kTopLine + step + 30, glyph) > 10 &&
         s.Count(kCentreX, kTopLine + step, kCentreX + 60, kTopLine + step + 30, glyph) > 10;
}

// A menu takes no input until its last item has faded in, half a second of frame time after it
// was built; frames come at most 20 times a second, so this is a bound, not a guess.
inline void AwaitEnterPhase() { std::this_thread::sleep_for(std::chrono::milliseconds(900)); }

// A click on the middle of a menu item's title.
inline void ClickItem(PlayerSession& session, int step) { session.Click(kCentreX, kTopLine + step + 12); }

// The steps of the items below the top line.
enum MainItem { kPinYin = 0, kExplanation = 40, kPhrase = 80, kHelp = 120, kAbout = 160, kExit = 200 };
enum LevelItem { kEasy = 0, kMiddling = 40, kDifficult = 80, kLevelBack = 120 };

inline bool MainMenuShown(const Screenshot& s) {
  for (int step : {0, 40, 80, 120, 160, 200})
    if (!CentredTitleAt(s, step)) return false;
  return true;
}

// The main menu with one item focused, as the one last clicked stays.
inline bool MainMenuShownWithFocus(const Screenshot& s, MainItem focused) {
  for (int step : {0, 40, 80, 120, 160, 200})
    if (!CentredTitleAt(s, step, step == focused ? FocusedMenuGlyph : MenuGlyph)) return false;
  return true;
}

inline bool LevelMenuShown(const Screenshot& s) {
  for (int step : {0, 40, 80, 120})
    if (!CentredTitleAt(s, step)) return false;
  // Four items only: the main menu's two lower rows are gone.
  return MenuRowInk(s, 160) == 0 && MenuRowInk(s, 200) == 0;
}

inline bool NoMenuShown(const Screenshot& s) {
  for (int step = 0; step <= 220; step += 20)
    if (MenuRowInk(s, step) > 0) return false;
  return true;
}

// The two tile colours of the level Easy, each a strong hue of its own.
inline bool PinkFace(const Rgb& p) { return p.r > 240 && p.g > 160 && p.g < 200 && p.b > 175 && p.b < 215; }
inline bool BlueFace(const Rgb& p) { return p.r > 150 && p.r < 190 && p.g > 195 && p.g < 225 && p.b > 240; }

// The board at the fixed client size: its origin 30 pixels left of the client area, its top
// centring its 480 pixels in the height; a tile's 60 x 60 square starts 4 pixels left of its
// cell. Column 0 lies partly outside the window.
inline constexpr int kBoardX = -30, kBoardY = (kClientHeight - 480) / 2;
inline int TileLeft(int column) { return kBoardX + 60 * column - 4; }
inline int TileTop(int row) { return kBoardY + 60 * row; }

struct Cell {
  int row = 0, column = 0;
  bool operator==(const Cell& o) const { return row == o.row && column == o.column; }
  bool operator<(const Cell& o) const { return row != o.row ? row < o.row : column < o.column; }
};

// The same faces tinted orange while the pointer is over the tile (tinted faces also show now
// and then after the pointer has left).
inline bool PinkFaceHovered(const Rgb& p) { return p.r > 240 && p.g > 90 && p.g < 125 && p.b < 20; }
inline bool BlueFaceHovered(const Rgb& p) { return p.r > 135 && p.r < 185 && p.g > 110 && p.g < 140 && p.b < 20; }

// The colour of the tile in a cell as the screen shows it: 0 pink, 1 light blue, -1 no tile.
inline int TileColour(const Screenshot& s, Cell c) {
  const int x = TileLeft(c.column), y = TileTop(c.row);
  const int pink = s.Count(x + 5, y + 5, x + 55, y + 55, [](const Rgb& p) { return PinkFace(p) || PinkFaceHovered(p); });
  const int blue = s.Count(x + 5, y + 5, x + 55, y + 55, [](const Rgb& p) { return BlueFace(p) || BlueFaceHovered(p); });
  if (pink > 1000 && pink > blue) return 0;
  if (blue > 1000) return 1;
  return -1;
}

// The orange selection frame round a tile.
inline bool SelectionOrange(const Rgb& p) { return p.r > 240 && p.g > 100 && p.g < 165 && p.b > 30 && p.b < 100; }
inline bool TileFramed(const Screenshot& s, Cell c) {
  const int x = TileLeft(c.column), y = TileTop(c.row);
  return s.Count(x, y, x + 60, y + 60, SelectionOrange) > 150;
}

// Every tile of the board, in the columns that the window shows whole.
struct Tile {
  Cell cell;
  int colour = -1;
};
inline std::vector<Tile> BoardTiles(const Screenshot& s) {
  std::vector<Tile> tiles;
  for (int row = 0; row < 8; ++row)
    for (int column = 1; column < 15; ++column)
      if (int colour = TileColour(s, {row, column}); colour >= 0) tiles.push_back({{row, column}, colour});
  return tiles;
}

// The won picture, centred: its green title band above the gold star.
inline constexpr int kWinLeft = (kClientWidth - 174) / 2, kWinTop = (kClientHeight - 233) / 2;
inline bool WonPictureShown(const Screenshot& s) {
  const int band = s.Count(kWinLeft, kWinTop + 5, kWinLeft + 174, kWinTop + 45, [](const Rgb& p) {
    return p.r > 85 && p.r < 135 && p.g > 175 && p.g < 205 && p.b > 100 && p.b < 150;
  });
  const int star = s.Count(kWinLeft + 40, kWinTop + 60, kWinLeft + 134, kWinTop + 160, [](const Rgb& p) {
    return p.r > 230 && p.g > 180 && p.g < 215 && p.b > 80 && p.b < 125;
  });
  return band > 174 * 30 && star > 1500;
}
