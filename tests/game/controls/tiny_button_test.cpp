// The toolbar button: counter, colours, tooltip places and the release that counts a use.
#include "game/controls/tiny_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls_engine.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "font_file_fixture.h"
#include "game/fonts/bitmap_font.h"

namespace {

constexpr HEFFECT kClick = 91;

class TinyButtonTest : public ::testing::Test {
 protected:
  std::unique_ptr<CTinyButton> Button(int id, float x, float y, const wchar_t* tip = L"Hint",
                                      CBitmapFont* withFont = nullptr) {
    return std::make_unique<CTinyButton>(id, &engine, withFont, 0, x, y, 100, 34, kClick, tip);
  }
  // Left edge of the first glyph drawn, or a large number when none was.
  float FirstGlyphX(std::size_t from) const {
    return from < engine.quads.size() ? engine.quads[from].v[0].x : 1e9f;
  }

  ControlsEngine engine;
};

TEST_F(TinyButtonTest, CountersShowAndDisable) {
  auto start = Button(1, 510, 5);
  EXPECT_EQ(start->m_nCount, -1);
  EXPECT_FALSE(start->MouseLButton(true));
  EXPECT_TRUE(start->MouseLButton(false));
  EXPECT_EQ(start->m_nCount, -2);  // unlimited: no number, stays enabled
  EXPECT_STREQ(start->m_szCount, L"");
  EXPECT_TRUE(start->bEnabled);

  // Hint at level 2 starts at 7 and takes seven uses; the last shows "0" and is still reported.
  auto hint = Button(3, 620, 5);
  hint->m_nCount = 2 + 5;
  for (int use = 1; use <= 7; ++use) {
    ASSERT_TRUE(hint->bEnabled) << use;
    hint->MouseLButton(true);
    EXPECT_TRUE(hint->MouseLButton(false)) << use;
    EXPECT_EQ(hint->m_szCount, std::to_wstring(7 - use)) << use;
  }
  EXPECT_FALSE(hint->bEnabled);
  EXPECT_EQ(engine.played.size(), 8u);  // one click on every release, the sound switch unread
}

TEST_F(TinyButtonTest, ColoursOfPressReleaseAndDisabled) {
  auto button = Button(4, 730, 5);
  button->MouseOver(true);
  button->MouseLButton(true);
  EXPECT_EQ(button->m_bOver, 0);  // the tooltip goes
  button->Render();
  EXPECT_EQ(engine.quads.back().v[2].col, 0xFFEB7CA9u);
  button->MouseLButton(false);
  button->Render();
  EXPECT_EQ(engine.quads.back().v[0].col, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(engine.quads.back().v[0].x, 730);
  EXPECT_FLOAT_EQ(engine.quads.back().v[0].y, 5);

  button->bEnabled = false;
  for (bool pressed : {false, true}) {
    if (pressed) button->MouseLButton(true);
    button->Render();
    for (int v = 0; v < 4; ++v) EXPECT_EQ(engine.quads.back().v[v].col, 0xFF888888u) << pressed;
  }
}

// In a client area 880 wide: a 120-pixel tooltip under a button at 770 moves to 750, one under a
// button at 510 stays there, and one that ends exactly at 880 stays at the button's left edge.
TEST_F(TinyButtonTest, TooltipPlaces) {
  TestFont font(engine);  // every glyph 10 wide
  HWND window = MakeTestWindow(880, 562);
  ASSERT_NE(window, nullptr);
  engine.window = window;
  const wchar_t* tip = L"abcdefghijkl";  // 12 glyphs: 120 wide
  ASSERT_FLOAT_EQ(font.font->GetStringWidth(tip, true), 120);
  const struct {
    float buttonX;
    float tipX;
  } cases[] = {{770, 750}, {510, 510}, {760, 760}, {761, 750}};
  for (const auto& c : cases) {
    auto button = Button(3, c.buttonX, 5, tip, font.font.get());
    button->MouseOver(true);
    engine.quads.clear();
    button->Render();
    ASSERT_EQ(engine.quads.size(), 1u + 12u) << c.buttonX;
    EXPECT_FLOAT_EQ(FirstGlyphX(1), c.tipX) << c.buttonX;
    EXPECT_FLOAT_EQ(engine.quads[1].v[0].y, 44) << c.buttonX;  // 5 + 34 + 5
  }
  DestroyWindow(window);
}

TEST_F(TinyButtonTest, CounterAndTooltipNeedAFontAndText) {
  TestFont font(engine);
  auto bare = Button(3, 100, 5, L"Hint");
  bare->m_nCount = 3;
  bare->MouseLButton(false);
  bare->MouseOver(true);
  engine.quads.clear();
  bare->Render();
  EXPECT_EQ(engine.quads.size(), 1u);  // the picture only

  auto counted = Button(3, 100, 5, nullptr, font.font.get());
  counted->m_nCount = 13;
  counted->MouseLButton(false);
  counted->MouseOver(true);
  engine.quads.clear();
  counted->Render();
  ASSERT_EQ(engine.quads.size(), 3u);  // picture and "12", no tooltip
  EXPECT_FLOAT_EQ(engine.quads[1].v[0].x, 113);
  EXPECT_FLOAT_EQ(engine.quads[1].v[0].y, 13);

  std::wstring longTip(80, L'x');
  auto cut = Button(3, 0, 0, longTip.c_str());
  EXPECT_EQ(std::wstring(cut->m_szTip), std::wstring(63, L'x'));
}

// Through the GUI: a release after the mouse has left the button still counts a use and is
// reported.
TEST_F(TinyButtonTest, ReleaseElsewhereAfterAPressCounts) {
  hgeGUI gui;
  auto* resort = new CTinyButton(4, &engine, nullptr, 0, 730, 5, 100, 34, kClick, L"Resort");
  resort->m_nCount = 1;
  gui.AddCtrl(resort);
  engine.SetMouse(750, 20);
  gui.Update(0.05f);
  EXPECT_EQ(resort->m_bOver, 1);
  engine.PressLeft();
  EXPECT_EQ(gui.Update(0.05f), 0);
  engine.NextFrame();
  engine.SetMouse(100, 300);
  EXPECT_EQ(gui.Update(0.05f), 0);
  engine.ReleaseLeft();
  EXPECT_EQ(gui.Update(0.05f), 4);
  EXPECT_EQ(resort->m_nCount, 0);
  EXPECT_FALSE(resort->bEnabled);
  EXPECT_EQ(engine.played, std::vector<HEFFECT>{kClick});
}

}  // namespace
