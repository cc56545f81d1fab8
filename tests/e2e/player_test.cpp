// The staged program played through the X server: what its window shows after each step, and
// how the program ends.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "player_session_fixture.h"

namespace {

using namespace std::chrono_literals;

// The client area that the main dialog's 896 x 600 outer size leaves.
constexpr int kClientWidth = 890;
constexpr int kClientHeight = 570;
// The menus stand centred on the width, from a third of the height down, one item every 40
// pixels (Exit 60 pixels below About in a freshly built main menu, 40 once the start-up
// resize has moved it).
constexpr int kCentreX = kClientWidth / 2;
constexpr int kTopLine = kClientHeight / 3;
// The board area below the toolbar band, left of the sound switches.
constexpr int kBoardTop = 60, kBoardBottom = 500;

// The menu font's yellow glyph face (a focused item turns white; the pointer is kept off the
// menus while the screen is read).
bool MenuGlyph(const Rgb& p) { return p.r > 235 && p.g > 200 && p.g < 240 && p.b < 140; }

// Pixels of the menu font's white glyphs in the row of one menu item, across the width that an
// item's title can take.
int MenuRowInk(const Screenshot& s, int step, int half_width = 120) {
  return s.Count(kCentreX - half_width, kTopLine + step, kCentreX + half_width, kTopLine + step + 30, MenuGlyph);
}

// Ink on both sides of the centre: a title centred there.
bool CentredTitleAt(const Screenshot& s, int step) {
  return s.Count(kCentreX - 60, kTopLine + step, kCentreX, kTopLine + step + 30, MenuGlyph) > 10 &&
         s.Count(kCentreX, kTopLine + step, kCentreX + 60, kTopLine + step + 30, MenuGlyph) > 10;
}

// A menu takes no input until its last item has faded in, half a second of frame time after it
// was built; frames come at most 20 times a second, so this is a bound, not a guess.
void AwaitEnterPhase() { std::this_thread::sleep_for(900ms); }

// A click on the middle of a menu item's title.
void ClickItem(PlayerSession& session, int step) { session.Click(kCentreX, kTopLine + step + 12); }

bool MainMenuShown(const Screenshot& s) {
  for (int step : {0, 40, 80, 120, 160, 200})
    if (!CentredTitleAt(s, step)) return false;
  return true;
}

bool LevelMenuShown(const Screenshot& s) {
  for (int step : {0, 40, 80, 120})
    if (!CentredTitleAt(s, step)) return false;
  // Four items only: the main menu's two lower rows are gone.
  return MenuRowInk(s, 160) == 0 && MenuRowInk(s, 200) == 0;
}

// The tile faces: each colour a tile can have, as a strong hue of its own.
struct Hue {
  const char* name;
  bool (*test)(const Rgb&);
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = PlayerSession::WhyUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(session_.Start(10s)) << "no window titled \"Zindelo\" came up; the program "
                                     << (session_.Running() ? "still runs" : "has ended");
  }

  // A shot that the test waits for; kept as a file beside the test when it never came.
  Screenshot Expect(const char* what, const std::function<bool(const Screenshot&)>& test,
                    std::chrono::milliseconds timeout = 5s) {
    bool passed = false;
    Screenshot shot = session_.WaitForScreen(timeout, test, &passed);
    if (!passed) {
      const std::string file = std::string("e2e_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm";
      shot.WritePpm(file);
      ADD_FAILURE() << what << " not seen; last screen written to " << file;
    }
    return shot;
  }

  void ExpectEndsWithStatusZero(std::chrono::milliseconds timeout) {
    const auto begin = PlayerSession::Clock::now();
    const std::optional<int> status = session_.WaitForExit(timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running after " << timeout.count() << " ms";
    EXPECT_EQ(*status, 0);
    EXPECT_LT(PlayerSession::Clock::now() - begin, timeout);
  }

  PlayerSession session_;
};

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
  static const Hue kHues[] = {
      {"pink", [](const Rgb& p) { return p.r > 240 && p.g > 160 && p.g < 200 && p.b > 175 && p.b < 215; }},
      {"light blue", [](const Rgb& p) { return p.r > 150 && p.r < 190 && p.g > 195 && p.g < 225 && p.b > 240; }},
  };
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
