// The game's two menus and the places of the toolbar: anchors, item places, the enter phase,
// the leaves and their sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "controls_engine.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "font_file_fixture.h"
#include "game/controls/elem_button.h"
#include "game/controls/hge_gui_menu_item.h"
#include "game/controls/tiny_button.h"
#include "game/link_game.h"

namespace {

constexpr HEFFECT kMenuSound = 55;
const RECT kClient = {0, 0, 880, 562};

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.m_pHGE = &engine;
    game.m_pGUI = new hgeGUI;
    game.m_pFntMenu = font.font.get();
  }
  void TearDown() override { delete game.m_pGUI; }

  // Centre and top of each of the ids that exist; -1, -1 for one that does not.
  std::vector<std::pair<float, float>> Places(int first, int last) {
    std::vector<std::pair<float, float>> out;
    for (int id = first; id <= last; ++id) {
      const hgeGUIObject* c = game.m_pGUI->GetCtrl(id);
      out.push_back(c ? std::make_pair((c->rect.x1 + c->rect.x2) / 2, c->rect.y1) : std::make_pair(-1.0f, -1.0f));
    }
    return out;
  }
  using Places_t = std::vector<std::pair<float, float>>;

  ControlsEngine engine;
  TestFont font{engine};
  CLinkGame game{nullptr};
};

TEST_F(MenusTest, MainMenuPlacesWhenBuiltAndAfterTheResize) {
  game.BuildMainMenu(&kClient, kMenuSound);
  EXPECT_EQ(Places(21, 26), (Places_t{{440, 187}, {440, 227}, {440, 267}, {440, 307}, {440, 347}, {440, 407}}));
  const auto* exit = static_cast<hgeGUIMenuItem*>(game.m_pGUI->GetCtrl(ID_MENU_EXIT));
  EXPECT_STREQ(exit->title, L"Exit");
  EXPECT_FLOAT_EQ(exit->delay, 0.4f);
  EXPECT_EQ(exit->sound, kMenuSound);
  EXPECT_FLOAT_EQ(exit->rect.x2 - exit->rect.x1, 40);  // 4 glyphs of 10

  game.RepositionMainMenu(kClient);
  EXPECT_EQ(Places(21, 26), (Places_t{{440, 187}, {440, 227}, {440, 267}, {440, 307}, {440, 347}, {440, 387}}));
  game.RepositionMainMenu(RECT{0, 0, 881, 300});
  EXPECT_EQ(Places(21, 21), (Places_t{{440, 100}}));
  // A client narrower than 2 gives the centre 0, which the items ignore.
  game.RepositionMainMenu(RECT{0, 0, 1, 300});
  EXPECT_EQ(Places(21, 21), (Places_t{{440, 100}}));
}

TEST_F(MenusTest, LevelMenuPlacesAndTitles) {
  game.BuildLevelMenu(&kClient, kMenuSound);
  EXPECT_EQ(Places(27, 30), (Places_t{{440, 187}, {440, 227}, {440, 267}, {440, 307}}));
  const wchar_t* titles[] = {L"Easy", L"Middling", L"Difficult", L"Back"};
  const float delays[] = {0.0f, 0.1f, 0.2f, 0.4f};
  for (int i = 0; i < 4; ++i) {
    const auto* item = static_cast<hgeGUIMenuItem*>(game.m_pGUI->GetCtrl(27 + i));
    EXPECT_STREQ(item->title, titles[i]);
    EXPECT_FLOAT_EQ(item->delay, delays[i]);
  }
  // After a resize the level items stand where the build puts them.
  game.RepositionLevelMenu(RECT{0, 0, 1000, 600});
  EXPECT_EQ(Places(27, 30), (Places_t{{500, 200}, {500, 240}, {500, 280}, {500, 320}}));

  // Missing items are skipped and none is made.
  game.m_pGUI->DelCtrl(28);
  game.m_pGUI->DelCtrl(30);
  game.RepositionLevelMenu(kClient);
  EXPECT_EQ(Places(27, 30), (Places_t{{440, 187}, {-1, -1}, {440, 267}, {-1, -1}}));
  game.RepositionMainMenu(kClient);
  EXPECT_EQ(game.m_pGUI->GetCtrl(21), nullptr);
}

// Each item fades in after its delay; until the last is in, no key or click has an effect, on
// the menu, the toolbar or the switches. The new menu has no control focused.
TEST_F(MenusTest, FreshMenuTakesNoInputUntilEveryItemIsIn) {
  auto* start = new CTinyButton(ID_BTN_START, &engine, nullptr, 0, 510, 5, 100, 34, 0, nullptr);
  game.m_pGUI->AddCtrl(start);
  game.BuildMainMenu(&kClient, kMenuSound);
  EXPECT_EQ(game.m_pGUI->GetFocus(), 0);
  const auto alpha = [&](int id) {
    return static_cast<hgeGUIMenuItem*>(game.m_pGUI->GetCtrl(id))->textColor.GetHWColor() >> 24;
  };
  engine.SetMouse(520, 20);  // on the Start button
  for (int frame = 1; frame <= 9; ++frame) {  // up to 0.45 s of frame time
    engine.PressLeft();
    engine.SetKey(HGEK_DOWN);
    EXPECT_EQ(game.m_pGUI->Update(0.05f), 0);
    engine.NextFrame();
    engine.ReleaseLeft();
    EXPECT_EQ(game.m_pGUI->Update(0.0f), 0);
    engine.NextFrame();
    if (frame == 2) {  // 0.1 s: PinYin in, Explanation starting, Exit still clear
      EXPECT_EQ(alpha(21), 0xFFu);
      EXPECT_EQ(alpha(26), 0u);
    }
  }
  EXPECT_EQ(start->m_nCount, -1);  // no release reached the button
  EXPECT_EQ(game.m_pGUI->GetFocus(), 0);
  EXPECT_TRUE(engine.played.empty());
  EXPECT_EQ(alpha(ID_MENU_ABOUT), 0xFFu);
  EXPECT_LT(alpha(ID_MENU_EXIT), 0xFFu);
  engine.SetMouse(-100, -100);
  game.m_pGUI->Update(0.05f);  // 0.5 s: the last item is in
  for (int id = 21; id <= 26; ++id) EXPECT_EQ(alpha(id), 0xFFu) << id;

  // Now Up and Down wrap along the whole list.
  engine.SetKey(HGEK_UP);
  game.m_pGUI->Update(0.05f);
  EXPECT_EQ(game.m_pGUI->GetFocus(), ID_MENU_EXIT);
  engine.NextFrame();
  engine.SetKey(HGEK_DOWN);
  game.m_pGUI->Update(0.05f);
  EXPECT_EQ(game.m_pGUI->GetFocus(), ID_BTN_START);
}

TEST_F(MenusTest, ToolbarPlacesFor880By562) {
  hgeSprite face(0, 0, 0, 60, 60);
  for (int id = ID_BTN_START; id <= ID_BTN_BACK; ++id) {
    const float size = id == ID_BTN_BACK ? 32.0f : 100.0f;
    game.m_pGUI->AddCtrl(new CTinyButton(id, &engine, nullptr, 0, 0, 0, size, size == 32 ? 32 : 34, 0, nullptr));
  }
  auto* music = new CElemButton(nullptr, ID_TOGGLE_MUSIC, &game, nullptr, 0, nullptr, nullptr, 0, 0, 32, 32);
  auto* sound = new CElemButton(nullptr, ID_TOGGLE_SOUND, &game, nullptr, 0, nullptr, nullptr, 0, 0, 32, 32);
  game.m_pGUI->AddCtrl(music);
  game.m_pGUI->AddCtrl(sound);
  game.RepositionToolbar(kClient);
  const struct {
    int id;
    float x1, y1, x2, y2;
  } cases[] = {
      {ID_BTN_START, 510, 5, 610, 39}, {ID_BTN_PAUSE, 510, 5, 610, 39},   {ID_BTN_HINT, 620, 5, 720, 39},
      {ID_BTN_RESORT, 730, 5, 830, 39}, {ID_BTN_BACK, 840, 6, 872, 38},  {ID_TOGGLE_MUSIC, 838, 520, 870, 552},
      {ID_TOGGLE_SOUND, 796, 520, 828, 552},
  };
  for (const auto& c : cases) {
    const hgeRect& r = game.m_pGUI->GetCtrl(c.id)->rect;
    EXPECT_EQ(std::vector<float>({r.x1, r.y1, r.x2, r.y2}), std::vector<float>({c.x1, c.y1, c.x2, c.y2})) << c.id;
  }
  // The buttons draw where the toolbar put them.
  engine.quads.clear();
  game.m_pGUI->GetCtrl(ID_BTN_HINT)->Render();
  ASSERT_EQ(engine.quads.size(), 1u);
  EXPECT_FLOAT_EQ(engine.quads[0].v[0].x, 620);

  // Controls that are missing are skipped.
  game.m_pGUI->DelCtrl(ID_BTN_HINT);
  game.m_pGUI->DelCtrl(ID_TOGGLE_MUSIC);
  game.RepositionToolbar(RECT{0, 0, 1000, 600});
  EXPECT_FLOAT_EQ(game.m_pGUI->GetCtrl(ID_BTN_BACK)->rect.x1, 960);
  EXPECT_FLOAT_EQ(game.m_pGUI->GetCtrl(ID_TOGGLE_SOUND)->rect.y1, 558);
  EXPECT_EQ(game.m_pGUI->GetCtrl(ID_BTN_HINT), nullptr);
}

TEST_F(MenusTest, LeavesSleepThenDeleteOnlyTheirItems) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  game.m_pGUI->AddCtrl(new CTinyButton(ID_BTN_BACK, &engine, nullptr, 0, 0, 0, 32, 32, 0, nullptr));
  game.BuildMainMenu(&kClient, kMenuSound);
  game.BuildLevelMenu(&kClient, kMenuSound);
  game.m_pGUI->DelCtrl(ID_MENU_HELP);  // a missing id still sleeps

  auto t0 = Clock::now();
  game.LeaveMainMenu();
  EXPECT_GE(ms(Clock::now() - t0), 300);
  for (int id = 21; id <= 26; ++id) EXPECT_EQ(game.m_pGUI->GetCtrl(id), nullptr) << id;
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_LEVEL_EASY), nullptr);
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_BTN_BACK), nullptr);

  t0 = Clock::now();
  game.LeaveLevelMenu();
  EXPECT_GE(ms(Clock::now() - t0), 400);
  for (int id = 27; id <= 30; ++id) EXPECT_EQ(game.m_pGUI->GetCtrl(id), nullptr) << id;
  EXPECT_NE(game.m_pGUI->GetCtrl(ID_BTN_BACK), nullptr);
}

TEST_F(MenusTest, NothingWithoutAGuiOrARectangle) {
  game.BuildMainMenu(nullptr, kMenuSound);
  game.BuildLevelMenu(nullptr, kMenuSound);
  EXPECT_EQ(game.m_pGUI->GetCtrl(ID_MENU_PINYIN), nullptr);
  EXPECT_EQ(game.m_pGUI->GetCtrl(ID_LEVEL_EASY), nullptr);

  CLinkGame bare(nullptr);
  bare.m_pFntMenu = font.font.get();
  const auto t0 = std::chrono::steady_clock::now();
  bare.BuildMainMenu(&kClient, kMenuSound);
  bare.BuildLevelMenu(&kClient, kMenuSound);
  bare.RepositionMainMenu(kClient);
  bare.RepositionLevelMenu(kClient);
  bare.RepositionToolbar(kClient);
  bare.LeaveMainMenu();
  bare.LeaveLevelMenu();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));  // no sleeps either
  EXPECT_EQ(bare.m_pGUI, nullptr);
}

}  // namespace
