// The main menu, a row of tiles in the fonts of the three modes and the toolbar, drawn by the
// real engine from the staged resources; the picture is kept in the build tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_testing.h"
#include "engine/hge_animation.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "game/controls/hge_gui_menu_item.h"
#include "game/controls/tiny_button.h"
#include "game/fonts/bitmap_font.h"
#include "game/fonts/gfx_font.h"
#include "game/link_game.h"
#include "pack_password.h"

namespace {

constexpr int kWidth = 880;
constexpr int kHeight = 562;
constexpr DWORD kGround = 0xFF284058;

struct Frame {
  std::vector<std::uint32_t> argb;
  int width = 0, height = 0;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Pixels in the rectangle for which the test holds.
template <typename Test>
int Count(const Frame& f, float x1, float y1, float x2, float y2, Test test) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(y1)); y < std::min(f.height, static_cast<int>(y2)); ++y)
    for (int x = std::max(0, static_cast<int>(x1)); x < std::min(f.width, static_cast<int>(x2)); ++x)
      n += test(f.At(x, y)) ? 1 : 0;
  return n;
}

bool Gold(std::uint32_t p) { return Channel(p, 16) > 170 && Channel(p, 8) > 140 && Channel(p, 0) < 120; }
bool Ground(std::uint32_t p) { return (p | 0xFF000000) == kGround; }

class ScreensScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_testing::SetProgramFolder(ZINDELO_STAGE_DIR);
    hge = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge, nullptr);
    hge->System_SetStateBool(HGE_USESOUND, false);
    hge->System_SetStateInt(HGE_SCREENWIDTH, kWidth);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, kHeight);
    ASSERT_TRUE(hge->System_Initiate());
    for (const wchar_t* pack : {L"gameres\\verirozi_001.dat", L"gameres\\verirozi_002.dat",
                                L"gameres\\verirozi_004.dat", L"gameres\\verirozi_003.dat"}) {
      ASSERT_TRUE(hge->Resource_AttachPack(pack, kPackPassword));
    }
  }
  void TearDown() override {
    if (hge != nullptr) {
      hge->Resource_RemoveAllPacks();
      hge->System_Shutdown();
      hge->Release();
    }
    engine_testing::SetProgramFolder("");
  }
  HTEXTURE Load(const wchar_t* name) {
    const HTEXTURE tex = hge->Texture_Load(name, 0, false);
    EXPECT_NE(tex, 0u) << static_cast<int>(name[0]);
    textures.push_back(tex);
    return tex;
  }
  Frame Draw(CLinkGame& game) {
    Frame f;
    EXPECT_TRUE(hge->Gfx_BeginScene(0));
    hge->Gfx_Clear(kGround);
    game.m_pGUI->Render();
    hge->Gfx_EndScene();
    EXPECT_TRUE(engine_testing::ReadLastFrame(f.argb, f.width, f.height));
    return f;
  }

  HGE* hge = nullptr;
  std::vector<HTEXTURE> textures;
};

TEST_F(ScreensScreenshot, MainMenuTilesAndToolbarAreDrawn) {
  CLinkGame game(nullptr);
  game.m_pHGE = hge;
  game.m_pGUI = new hgeGUI;
  CBitmapFont menuFont(L"english.fnt", false);
  CBitmapFont buttonFont(L"yahei_english.fnt", false);
  buttonFont.SetColor(0xFF000000);
  ASSERT_GT(menuFont.m_nGlyphs, 0);
  ASSERT_GT(buttonFont.m_nGlyphs, 0);
  game.m_pFntMenu = &menuFont;
  game.m_pFntButton = &buttonFont;

  // Toolbar and switches, placed by the toolbar layout.
  struct Button {
    int id;
    const wchar_t* image;
    float w, h;
    const wchar_t* tip;
  } buttons[] = {{ID_BTN_START, L"Start.png", 100, 34, L"Start the game"},
                 {ID_BTN_HINT, L"hint.png", 100, 34, L"Tip a select!"},
                 {ID_BTN_RESORT, L"reset.png", 100, 34, L"Resort all block!"},
                 {ID_BTN_BACK, L"back.png", 32, 32, L"Return to main menu."}};
  for (const Button& b : buttons) {
    game.m_pGUI->AddCtrl(new CTinyButton(b.id, hge, &buttonFont, Load(b.image), 0, 0, b.w, b.h, 0, b.tip));
  }
  auto* hint = static_cast<CTinyButton*>(game.m_pGUI->GetCtrl(ID_BTN_HINT));
  hint->m_nCount = 6;
  hint->MouseLButton(false);  // one use: shows 5
  hgeAnimation music(Load(L"music.png"), 2, 0, 0, 0, 32, 32);
  hgeAnimation muted(Load(L"audio_volume_muted.png"), 2, 0, 0, 0, 32, 32);
  game.m_pGUI->AddCtrl(new CElemButton(nullptr, ID_TOGGLE_MUSIC, &game, nullptr, 0, &music, nullptr, 0, 0, 32, 32));
  game.m_pGUI->AddCtrl(new CElemButton(nullptr, ID_TOGGLE_SOUND, &game, nullptr, 0, &muted, nullptr, 0, 0, 32, 32));
  const RECT client = {0, 0, kWidth, kHeight};
  game.RepositionToolbar(client);

  // A row of tiles: the character and its partner text in the fonts of each mode.
  const HTEXTURE atlas = Load(L"VorrelElement.png");
  hgeSprite frameSprite(Load(L"Sel.png"), 0, 0, 60, 60);
  std::vector<std::unique_ptr<hgeSprite>> faces;
  GfxFont key26(L"SimSun", 26, TRUE, FALSE, FALSE), value18(L"SimSun", 18, TRUE, FALSE, FALSE);
  GfxFont key22(L"SimSun", 22, TRUE, FALSE, FALSE), value14(L"SimSun", 14, TRUE, FALSE, FALSE);
  for (GfxFont* f : {&key26, &value18, &key22, &value14}) f->SetColor(0xFF000000, -1);
  const struct {
    GfxFont* font;
    const wchar_t* text;
  } tiles[] = {{&key26, L"\u4e2d"},      {&value18, L"zhong"},  {&key22, L"\u6c34"},
               {&value14, L"water"},     {&key22, L"\u4e2d\u56fd"}, {&value14, L"China"}};
  g_nBoardX = 124;
  g_nBoardY = 60;
  std::vector<CElemButton*> row;
  for (int i = 0; i < 6; ++i) {
    faces.push_back(std::make_unique<hgeSprite>(atlas, 0, 60.0f * i, 60, 60));
    auto* tile = new CElemButton(faces.back().get(), ID_TILE_BASE + i, &game, &frameSprite, 0, nullptr,
                                 tiles[i].font, 0, 0, 0, 0);
    wcscpy(tile->m_szText, tiles[i].text);
    game.m_pGUI->AddCtrl(tile);
    row.push_back(tile);
  }
  game.m_nSel1 = ID_TILE_BASE + 2;
  row[2]->MouseLButton(true);  // the selection frame on the third tile
  game.m_nSel1 = ID_TILE_BASE + 2;

  // The main menu, faded in.
  game.BuildMainMenu(&client, 0);
  for (int i = 0; i < 12; ++i) game.m_pGUI->Update(0.05f);
  hint->MouseOver(true);  // the tooltip under Hint

  game.m_nGameState = GAME_PLAYING;
  const Frame shot = Draw(game);
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  ASSERT_TRUE(engine_testing::WritePng(shot.argb, shot.width, shot.height,
                                       std::string(ZINDELO_SHOT_DIR) + "/screens_screenshot.png"));
  // The same scene without tile texts and tooltip, to tell what the texts add.
  game.m_nGameState = GAME_IDLE;
  hint->MouseOver(false);
  const Frame plain = Draw(game);

  // Every menu title is drawn in gold inside its box.
  for (int id = ID_MENU_PINYIN; id <= ID_MENU_EXIT; ++id) {
    const hgeRect& r = game.m_pGUI->GetCtrl(id)->rect;
    EXPECT_GT(r.x2 - r.x1, 20.0f) << id;
    EXPECT_GT(Count(shot, r.x1, r.y1, r.x2, r.y2, Gold), 40) << id;
  }
  // Between the menu's titles and to their sides lies bare ground.
  EXPECT_EQ(Count(shot, 0, 190, 200, 420, [](std::uint32_t p) { return !Ground(p); }), 0);

  // Each tile shows its face, and the text adds dark pixels in its middle.
  for (int i = 0; i < 6; ++i) {
    const hgeRect& r = row[static_cast<std::size_t>(i)]->rect;
    EXPECT_GT(Count(shot, r.x1, r.y1, r.x2, r.y2, [](std::uint32_t p) { return !Ground(p); }), 3000) << i;
    int added = 0;
    for (int y = static_cast<int>(r.y1); y < static_cast<int>(r.y2); ++y)
      for (int x = static_cast<int>(r.x1); x < static_cast<int>(r.x2); ++x) {
        const std::uint32_t a = shot.At(x, y), b = plain.At(x, y);
        if (a != b && Channel(a, 16) + Channel(a, 8) + Channel(a, 0) < 150) ++added;
      }
    EXPECT_GT(added, 20) << "text of tile " << i;
  }
  // The toolbar pictures stand where the layout put them, with the counter of Hint.
  for (const Button& b : buttons) {
    const hgeRect& r = game.m_pGUI->GetCtrl(b.id)->rect;
    EXPECT_GT(Count(shot, r.x1, r.y1, r.x1 + b.w, r.y1 + b.h, [](std::uint32_t p) { return !Ground(p); }),
              static_cast<int>(b.w * b.h / 3))
        << b.id;
  }
  // The tooltip below Hint: dark text on the ground from y 44 on, only in the first frame.
  const hgeRect& h = hint->rect;
  const auto dark = [](std::uint32_t p) { return Channel(p, 16) + Channel(p, 8) + Channel(p, 0) < 150; };
  EXPECT_GT(Count(shot, h.x1, 44, h.x1 + 150, 70, dark), 30);
  EXPECT_EQ(Count(plain, h.x1, 44, h.x1 + 150, 70, dark), 0);
  // The switches at the bottom right.
  for (int id : {ID_TOGGLE_MUSIC, ID_TOGGLE_SOUND}) {
    const hgeRect& r = game.m_pGUI->GetCtrl(id)->rect;
    EXPECT_FLOAT_EQ(r.y1, kHeight - 42);
    EXPECT_GT(Count(shot, r.x1, r.y1, r.x2, r.y2, [](std::uint32_t p) { return !Ground(p); }), 100) << id;
  }

  delete game.m_pGUI;
  game.m_pGUI = nullptr;
  for (HTEXTURE tex : textures) hge->Texture_Free(tex);
}

}  // namespace
