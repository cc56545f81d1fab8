// The menu item: fades, focus animation, sounds, presses and keys, places.
#include "game/controls/hge_gui_menu_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "controls_engine.h"
#include "engine/hge_gui.h"
#include "font_file_fixture.h"

namespace {

constexpr HEFFECT kMenuSound = 55;

class MenuItemTest : public ::testing::Test {
 protected:
  std::unique_ptr<hgeGUIMenuItem> Item(float delay, const wchar_t* title = L"Exit") {
    return std::make_unique<hgeGUIMenuItem>(26, font.font.get(), kMenuSound, 440, 187, delay, title);
  }
  static DWORD Text(const hgeGUIMenuItem& item) { return item.textColor.GetHWColor(); }
  static DWORD Shadow(const hgeGUIMenuItem& item) { return item.shadowColor.GetHWColor(); }

  ControlsEngine engine;
  TestFont font{engine};
};

TEST_F(MenuItemTest, StartsAtRestInItsBox) {
  auto item = Item(0.0f, L"Middling");  // 8 glyphs: 80 wide
  EXPECT_FLOAT_EQ(item->titleWidth, 80);
  EXPECT_FLOAT_EQ(item->rect.x1, 400);
  EXPECT_FLOAT_EQ(item->rect.x2, 480);
  EXPECT_FLOAT_EQ(item->rect.y1, 187);
  EXPECT_FLOAT_EQ(item->rect.y2, 207);
  EXPECT_EQ(Text(*item), 0xFFFFE060u);
  EXPECT_EQ(Shadow(*item), 0x30000000u);
  EXPECT_TRUE(item->IsDone());
  EXPECT_TRUE(item->bVisible && item->bEnabled && !item->bStatic);
}

// Updates after Enter with delay 0.4: transparent up to 0.4 s, part-way until 0.5 s, done then.
TEST_F(MenuItemTest, EnterFadeAfterItsDelay) {
  auto item = Item(0.4f);
  item->Enter();
  EXPECT_EQ(Text(*item), 0xFFFFE060u);  // the colours change with the next update only
  const struct {
    float dt;
    bool clear, full, done;
  } steps[] = {
      {0.2f, true, false, false},   {0.15f, true, false, false}, {0.05f, true, false, false},
      {0.05f, false, false, false}, {0.06f, false, true, true},
  };
  float t = 0.0f;
  for (const auto& s : steps) {
    item->Update(s.dt);
    t += s.dt;
    SCOPED_TRACE(t);
    const DWORD text = Text(*item), shadow = Shadow(*item);
    EXPECT_EQ(text & 0xFFFFFF, 0xFFE060u);
    if (s.clear) {
      EXPECT_EQ(text, 0x00FFE060u);
      EXPECT_EQ(shadow, 0x00000000u);
    } else if (s.full) {
      EXPECT_EQ(text, 0xFFFFE060u);
      EXPECT_EQ(shadow, 0x30000000u);
    } else {
      EXPECT_GT(text >> 24, 0u);
      EXPECT_LT(text >> 24, 0xFFu);
    }
    EXPECT_EQ(item->IsDone(), s.done);
  }
}

TEST_F(MenuItemTest, FadeWithoutDelayAndLeave) {
  auto item = Item(0.0f);
  item->Enter();
  item->Update(0.05f);
  EXPECT_NEAR(static_cast<double>(Text(*item) >> 24), 127.0, 1.0);
  auto once = Item(0.0f);
  once->Enter();
  once->Update(0.2f);
  EXPECT_TRUE(once->IsDone());
  EXPECT_EQ(Text(*once), 0xFFFFE060u);

  auto leaving = Item(0.2f);
  leaving->Leave();
  leaving->Update(0.19f);
  EXPECT_EQ(Text(*leaving), 0xFFFFE060u);
  EXPECT_EQ(Shadow(*leaving), 0x30000000u);
  leaving->Update(0.11f);
  EXPECT_EQ(Text(*leaving), 0x00FFE060u);
  EXPECT_EQ(Shadow(*leaving), 0x00000000u);
  EXPECT_TRUE(leaving->IsDone());
}

TEST_F(MenuItemTest, FocusAnimationAndSound) {
  auto item = Item(0.0f);
  item->Focus(true);
  EXPECT_EQ(engine.played, std::vector<HEFFECT>{kMenuSound});
  item->Update(0.1f);
  EXPECT_NEAR(item->offset, 2.0f, 1e-5f);
  item->Update(0.1f);
  EXPECT_FLOAT_EQ(item->offset, 4.0f);
  EXPECT_EQ(Text(*item), 0xFFFFFFFFu);
  EXPECT_EQ(Shadow(*item), 0x30000000u);  // the shadow keeps its colour

  // Losing the focus half-way through taking it starts from white and 4, plays nothing.
  auto half = Item(0.0f);
  half->Focus(true);
  half->Update(0.1f);
  half->Focus(false);
  half->Update(0.0f);
  EXPECT_FLOAT_EQ(half->offset, 4.0f);
  EXPECT_EQ(Text(*half), 0xFFFFFFFFu);
  half->Update(0.2f);
  EXPECT_FLOAT_EQ(half->offset, 0.0f);
  // Back to gold; white plus the difference may land a float step below a byte.
  EXPECT_NEAR(half->textColor.r * 255.0f, 255.0f, 0.01f);
  EXPECT_NEAR(half->textColor.g * 255.0f, 224.0f, 0.01f);
  EXPECT_NEAR(half->textColor.b * 255.0f, 96.0f, 0.01f);
  EXPECT_EQ(engine.played.size(), 2u);

  // A running fade holds the focus animation back, and its end puts the offset at 0.
  auto both = Item(0.1f);
  both->Enter();
  both->Focus(true);
  both->Update(0.15f);
  EXPECT_FLOAT_EQ(both->focusTimer, 0.0f);
  both->Update(0.1f);
  EXPECT_TRUE(both->IsDone());
  EXPECT_FLOAT_EQ(both->offset, 0.0f);
}

TEST_F(MenuItemTest, PressesKeysAndMouseOverWithoutAGui) {
  auto item = Item(0.0f);
  EXPECT_FALSE(item->MouseLButton(true));
  EXPECT_FLOAT_EQ(item->offset, 0.0f);
  EXPECT_TRUE(item->MouseLButton(false));
  EXPECT_FLOAT_EQ(item->offset, 4.0f);
  EXPECT_EQ(engine.played.size(), 1u);

  const struct {
    int key;
    bool reported;
  } keys[] = {{HGEK_ENTER, true}, {HGEK_SPACE, true}, {HGEK_LEFT, false}, {'A', false}, {HGEK_ESCAPE, false}};
  for (const auto& k : keys) {
    engine.played.clear();
    EXPECT_EQ(item->KeyClick(k.key, 0), k.reported) << k.key;
    EXPECT_EQ(engine.played.size(), k.reported ? 1u : 0u) << k.key;
  }
  EXPECT_FALSE(item->MouseRButton(true));
  EXPECT_FALSE(item->MouseRButton(false));

  const float offset = item->offset, timer = item->focusTimer;
  const DWORD text = Text(*item);
  item->MouseOver(false);
  item->MouseOver(true);  // no GUI to focus it
  EXPECT_EQ(item->offset, offset);
  EXPECT_EQ(item->focusTimer, timer);
  EXPECT_EQ(Text(*item), text);
}

TEST_F(MenuItemTest, SetPosIgnoresNonPositiveCoordinates) {
  auto item = Item(0.0f, L"abcdefghijkl");  // 120 wide
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto xy : {std::pair<float, float>{0, 100}, {100, -5}, {nan, 100}, {100, nan}}) {
    item->SetPos(xy.first, xy.second);
    EXPECT_FLOAT_EQ(item->rect.x1, 380);
    EXPECT_FLOAT_EQ(item->rect.y1, 187);
  }
  item->SetPos(400, 300);
  EXPECT_FLOAT_EQ(item->rect.x1, 340);
  EXPECT_FLOAT_EQ(item->rect.x2, 460);
  EXPECT_FLOAT_EQ(item->rect.y1, 300);
  EXPECT_FLOAT_EQ(item->rect.y2, 320);
}

TEST_F(MenuItemTest, RenderDrawsShadowThenTitleAtTheirOffsets) {
  auto item = Item(0.0f, L"ab");
  const struct {
    float offset;
    float shadowX, shadowY, titleX, titleY;
  } cases[] = {{0, 433, 190, 430, 187}, {4, 437, 190, 426, 183}};
  for (const auto& c : cases) {
    item->offset = c.offset;
    engine.quads.clear();
    item->Render();
    ASSERT_EQ(engine.quads.size(), 4u);
    EXPECT_FLOAT_EQ(engine.quads[0].v[0].x, c.shadowX);
    EXPECT_FLOAT_EQ(engine.quads[0].v[0].y, c.shadowY);
    EXPECT_EQ(engine.quads[0].v[0].col, 0x30000000u);
    EXPECT_FLOAT_EQ(engine.quads[2].v[0].x, c.titleX);
    EXPECT_FLOAT_EQ(engine.quads[2].v[0].y, c.titleY);
    EXPECT_EQ(engine.quads[2].v[0].col, 0xFFFFE060u);
  }
}

// Without a font the item measures and draws nothing; the keyboard still reaches it.
TEST_F(MenuItemTest, NoFontMeasuresZeroAndDrawsNothing) {
  hgeGUIMenuItem item(21, nullptr, kMenuSound, 440, 187, 0.0f, L"PinYin");
  EXPECT_FLOAT_EQ(item.rect.x1, item.rect.x2);
  EXPECT_FLOAT_EQ(item.rect.y1, item.rect.y2);
  item.Render();
  EXPECT_TRUE(engine.quads.empty());
  EXPECT_TRUE(item.KeyClick(HGEK_ENTER, 13));
}

// Through the GUI: the enter phase blocks input, the mouse focuses, a press locks the mouse.
TEST_F(MenuItemTest, InTheGui) {
  hgeGUI gui;
  auto* first = new hgeGUIMenuItem(21, font.font.get(), kMenuSound, 440, 187, 0.0f, L"PinYin");
  auto* last = new hgeGUIMenuItem(22, font.font.get(), kMenuSound, 440, 227, 0.4f, L"Explanation");
  gui.AddCtrl(first);
  gui.AddCtrl(last);
  gui.SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
  gui.Enter();
  engine.SetMouse(440, 195);
  engine.SetKey(HGEK_ENTER, 13);
  float t = 0.0f;
  while (t < 0.45f) {
    EXPECT_EQ(gui.Update(0.05f), 0) << t;
    t += 0.05f;
  }
  EXPECT_TRUE(engine.played.empty());  // nothing was hovered or focused while entering
  engine.NextFrame();
  gui.Update(0.06f);  // the fade of the last item ends, then the mouse is looked at
  EXPECT_EQ(gui.GetFocus(), 21);
  EXPECT_EQ(engine.played.size(), 1u);
  engine.SetMouse(440, 300);
  gui.Update(0.05f);
  EXPECT_EQ(gui.GetFocus(), 21);  // leaving keeps the focus

  engine.SetKey(HGEK_DOWN);
  gui.Update(0.05f);
  EXPECT_EQ(gui.GetFocus(), 22);
  engine.NextFrame();
  engine.SetKey(HGEK_SPACE, ' ');
  EXPECT_EQ(gui.Update(0.05f), 22);
  engine.NextFrame();
  engine.SetMouse(440, 230);  // the right button on the item reports nothing
  engine.PressRight();
  EXPECT_EQ(gui.Update(0.05f), 0);
  engine.NextFrame();
  engine.ReleaseRight();
  EXPECT_EQ(gui.Update(0.05f), 0);
  engine.NextFrame();

  engine.SetMouse(440, 190);
  gui.Update(0.05f);
  engine.PressLeft();
  EXPECT_EQ(gui.Update(0.05f), 0);
  engine.NextFrame();
  engine.SetMouse(10, 10);
  engine.ReleaseLeft();
  EXPECT_EQ(gui.Update(0.05f), 21);  // locked to the item that took the press
}

}  // namespace
