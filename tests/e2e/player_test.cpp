// The staged program played through the X server: what its window shows after each step, and
// how the program ends.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_screens.h"
#include "screen_test_fixture.h"

namespace {

using namespace std::chrono_literals;

// The tile faces: each colour a tile can have, as a strong hue of its own.
struct Hue {
  const char* name;
  bool (*test)(const Rgb&);
};

class PlayerTest : public ScreenTest {};

TEST_F(PlayerTest, WindowHasTheClientSizeOfTheMainDialog) {
  EXPECT_EQ(session_.width(), kClientWidth);
  EXPECT_EQ(session_.height(), kClientHeight);
}

TEST_F(PlayerTest, MainMenuShowsItsSixItemsAndNothingBelow) {
  const Screenshot s = Expect("the main menu", MainMenuShown);
  // Nothing is drawn in white below Exit, nor between the rows of the titles.
  EXPECT_EQ(MenuRowInk(s, 240), 0);
  EXPECT_EQ(s.Count(kCentreX - 120, kTopLine - 60, kCentreX + 120, kTopLine - 5, MenuGlyph), 0);
  // The titles differ in width: "Explanation" reaches further out than "Help".
  EXPECT_GT(MenuRowInk(s, 40, 120) - MenuRowInk(s, 40, 40), MenuRowInk(s, 120, 120) - MenuRowInk(s, 120, 40));
}

TEST_F(PlayerTest, PinYinLeadsToTheLevelMenuAndEasyStartGivesABoardOfTiles) {
  Expect("the main menu", MainMenuShown);
  AwaitEnterPhase();
  ClickItem(session_, 0);  // PinYin
  Expect("the level menu", LevelMenuShown);
  AwaitEnterPhase();

  const Screenshot before = session_.Shot();
  ClickItem(session_, 0);  // Easy
  // The level menu leaves; the board stays empty until Start.
  Expect("the level menu gone", [](const Screenshot& s) {
    for (int step : {0, 40, 80, 120})
      if (MenuRowInk(s, step) > 0) return false;
    return true;
  });

  // Start, the leftmost toolbar button: (right - 370, 5) to (right - 270, 39).
  session_.Click(kClientWidth - 320, 22);

  // The tiles' faces come in their colours over the whole board area.
  // The tiles' faces: the key side and the value side in their two colours, each on many
  // tiles (a 60 x 60 tile shows some 2,000 pixels of its face colour; the layouts differ in
  // where their tiles stand, so only the amount is looked at).
  static const Hue kHues[] = {{"pink", PinkFace}, {"light blue", BlueFace}};
  const Screenshot board = Expect("tiles in their colours", [&](const Screenshot& s) {
    for (const Hue& hue : kHues)
      if (s.Count(0, kBoardTop, kClientWidth, kBoardBottom, hue.test) < 10 * 1000) return false;
    return true;
  });
  int changed = 0;
  for (int y = kBoardTop; y < kBoardBottom; ++y)
    for (int x = 0; x < kClientWidth; ++x) {
      const Rgb &a = before.at(x, y), &b = board.at(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
    }
  // A board covers a good share of the area: far more than a few titles or buttons.
  EXPECT_GT(changed, (kBoardBottom - kBoardTop) * kClientWidth / 8);
}

TEST_F(PlayerTest, ExitAnsweredYesEndsTheProgramWithStatusZero) {
  Expect("the main menu", MainMenuShown);
  AwaitEnterPhase();
  ClickItem(session_, 200);  // Exit
  // The question comes up in a box of its own, titled "Information", with Yes left of No.
  const std::optional<PlayerSession::Area> box = session_.WaitForWindow("Information", 5s);
  ASSERT_TRUE(box.has_value()) << "no question shown after Exit";
  ASSERT_TRUE(session_.Running()) << "the program ended without asking";
  // The question stays until it is answered: the program still runs a second later.
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(session_.Running());
  // Enter in the box takes its default button, Yes.
  session_.KeyTo(box->id, "Return");
  ExpectEndsWithStatusZero(8s);
}

TEST_F(PlayerTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  Expect("the main menu", MainMenuShown);
  session_.CloseWindow();
  ExpectEndsWithStatusZero(8s);
}

}  // namespace
