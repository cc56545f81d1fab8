// The three modes as a player meets them, and the main menu's Help and About: a board dealt in
// each mode, whose tiles are read back for the kind of text they show, and the help page and
// the About box opened and left again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_screens.h"
#include "screen_test_fixture.h"

namespace {

using namespace std::chrono_literals;

// The text drawn on one tile, measured from its black pixels inside the face.
struct TileText {
  int longest_run = 0;   // the longest horizontal run of ink in one pixel row
  int tallest_line = 0;  // the tallest band of inked rows (one blank row inside a band is kept)
};

bool Ink(const Rgb& p) { return p.r + p.g + p.b < 100; }

TileText MeasureText(const Screenshot& s, Cell c) {
  const int x0 = TileLeft(c.column) + 5, y0 = TileTop(c.row) + 5;
  TileText t;
  int band = 0, blank = 0;
  for (int y = y0; y < y0 + 50; ++y) {
    int run = 0;
    bool inked = false;
    for (int x = x0; x < x0 + 50; ++x) {
      run = Ink(s.at(x, y)) ? run + 1 : 0;
      inked = inked || run > 0;
      t.longest_run = std::max(t.longest_run, run);
    }
    if (inked) {
      band += 1 + (blank == 1 ? 1 : 0);
      blank = 0;
      t.tallest_line = std::max(t.tallest_line, band);
    } else if (++blank > 1) {
      band = 0;
    }
  }
  return t;
}

int Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// What a board's tiles show, over all of them. One tile of each pair shows the word in the key
// font (26 pixels in PinYin, 22 in the other modes), the other its partner text in the smaller
// value font (18 in PinYin, 14 in the others): the tiles fall into a small and a large group
// by the height of their lines. Latin letters at these sizes have no stroke longer than
// 9 pixels, while most characters have a longer one (a few, like 小 or 儿, have not).
struct BoardText {
  int tiles = 0;
  double small_share = 0;  // tiles whose tallest line is at most 17 pixels high
  int small_run = 0;       // the median longest run of the small group
  int small_line = 0;      // the median tallest line of the small group
  int large_line = 0;      // the median tallest line of the large group
  double latin_share = 0;  // tiles without a stroke longer than 9 pixels
};

BoardText ReadBoardText(const Screenshot& s) {
  BoardText b;
  std::vector<int> small_runs, small_lines, large_lines;
  int latin = 0;
  for (const Tile& tile : BoardTiles(s)) {
    const TileText t = MeasureText(s, tile.cell);
    if (t.tallest_line == 0) continue;
    ++b.tiles;
    latin += t.longest_run <= 9;
    if (t.tallest_line <= 17) {
      small_runs.push_back(t.longest_run);
      small_lines.push_back(t.tallest_line);
    } else {
      large_lines.push_back(t.tallest_line);
    }
  }
  if (b.tiles == 0) return b;
  b.small_share = static_cast<double>(small_lines.size()) / b.tiles;
  b.small_run = Median(small_runs);
  b.small_line = Median(small_lines);
  b.large_line = Median(large_lines);
  b.latin_share = static_cast<double>(latin) / b.tiles;
  return b;
}

class ModesTest : public ScreenTest {
 protected:
  // From the main menu: a mode, Easy, Start; the board read once every tile shows its text; then
  // Back to the main menu.
  BoardText DealAndRead(MainItem mode, const char* name) {
    Expect("the main menu", MainMenuShown);
    AwaitEnterPhase();
    ClickItem(session_, mode);
    Expect("the level menu", LevelMenuShown);
    AwaitEnterPhase();
    ClickItem(session_, kEasy);
    Expect("the level menu gone", NoMenuShown);
    session_.Click(kStartX, kToolbarY);
    const Screenshot board = Expect(name, [](const Screenshot& s) {
      const std::vector<Tile> tiles = BoardTiles(s);
      if (tiles.size() < 60) return false;
      for (const Tile& t : tiles)
        if (MeasureText(s, t.cell).tallest_line == 0) return false;
      return true;
    });
    session_.Click(kBackX, kToolbarY);
    return ReadBoardText(board);
  }
};

TEST_F(ModesTest, PinYinExplanationAndPhraseDealPinyinEnglishAndChineseOnTheirTiles) {
  const BoardText pinyin = DealAndRead(kPinYin, "a PinYin board");
  const BoardText english = DealAndRead(kExplanation, "an Explanation board");
  const BoardText phrase = DealAndRead(kPhrase, "a Phrase board");
  Expect("the main menu after the last Back", MainMenuShown);

  // The partner texts of PinYin and Explanation are Latin letters, smaller than the words;
  // Phrase shows characters on both sides.
  for (const auto& [name, board] : {std::pair{"PinYin", pinyin}, std::pair{"Explanation", english}}) {
    EXPECT_GE(board.tiles, 60) << name;
    EXPECT_GT(board.small_share, 0.4) << name;
    EXPECT_LT(board.small_share, 0.8) << name;
    EXPECT_LE(board.small_run, 9) << name;
  }
  EXPECT_GE(phrase.tiles, 60);
  EXPECT_LT(phrase.latin_share, 0.2);
  EXPECT_GE(phrase.small_run, 10) << "the phrases are not drawn in characters";
  // Pinyin is drawn larger than English, and a PinYin character larger than the words of the
  // other modes.
  EXPECT_GE(pinyin.small_line, english.small_line + 2);
  EXPECT_GT(pinyin.large_line, english.large_line);
}

// The help page's text, in whichever of its three colours the background asks for.
bool HelpInk(const Rgb& p) {
  auto near = [&](int r, int g, int b) { return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40; };
  return near(0, 0, 0) || near(0x24, 0xFD, 0x07) || near(0xFB, 0x09, 0xF8);
}

bool HelpPageShown(const Screenshot& s) {
  // Its first lines stand at (60, 60), above the two pictures at (60, 240) and (350, 240).
  // (Its pictures hold tiles of the menu titles' yellow, so only the first title's row is
  // looked at for the menu.)
  return MenuRowInk(s, kPinYin) == 0 && s.Count(60, 60, 500, 200, HelpInk) > 500 &&
         s.Count(60, 240, 620, 500, [](const Rgb& p) {
           return p.r > 230 && p.g > 225 && p.b > 220 && p.r - p.b < 20;
         }) > 30000;
}

TEST_F(ModesTest, HelpAndAboutOpenFromTheMainMenuAndLeadBackToIt) {
  Expect("the main menu", MainMenuShown);
  AwaitEnterPhase();
  ClickItem(session_, kHelp);
  Expect("the help page", HelpPageShown);
  session_.Click(kBackX, kToolbarY);
  Expect("the main menu after the help page", [](const Screenshot& s) { return MainMenuShown(s) && !HelpPageShown(s); });

  AwaitEnterPhase();
  ClickItem(session_, kAbout);
  const std::optional<PlayerSession::Area> box = session_.WaitForWindow("Dialog", 5s);
  ASSERT_TRUE(box.has_value()) << "no About box after About";
  // Its OK button, in the box's lower right corner (168, 145, 50 x 14 of its 224 x 166 dialog
  // units).
  // Its texts in black, once it has drawn itself.
  const auto text_shown = [&] {
    const Screenshot about = session_.ShotOf(*box);
    return about.Count(0, 0, about.width(), about.height(), [](const Rgb& p) { return p.r + p.g + p.b < 100; }) > 200;
  };
  for (auto until = PlayerSession::Clock::now() + 5s; !text_shown() && PlayerSession::Clock::now() < until;)
    std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(text_shown()) << "the About box shows no text";
  session_.ClickScreen(box->left + box->width * 193 / 224, box->top + box->height * 152 / 166);
  const auto deadline = PlayerSession::Clock::now() + 5s;
  while (session_.WaitForWindow("Dialog", 100ms) && PlayerSession::Clock::now() < deadline) {
  }
  EXPECT_FALSE(session_.WaitForWindow("Dialog", 100ms).has_value()) << "the About box is still open after OK";
  // The main menu stood behind the box and still takes a choice.
  Expect("the main menu after the About box", [](const Screenshot& s) { return MainMenuShownWithFocus(s, kAbout); });
  ClickItem(session_, kPinYin);
  Expect("the level menu", LevelMenuShown);
}

}  // namespace
