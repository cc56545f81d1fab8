// The tile control and the sound switches: places, drawing, looks by game state, selection,
// presses and hovering.
#include "game/controls/elem_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls_engine.h"
#include "engine/hge_animation.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "game/controls/speech_request.h"
#include "game/fonts/gfx_font.h"
#include "game/link_game.h"

namespace {

// Depths that tell the drawn parts apart: the glyph font draws at 0.1.
constexpr float kFaceZ = 0.5f;
constexpr float kFrameZ = 0.3f;
constexpr float kGlyphZ = 0.1f;
constexpr HEFFECT kClick = 77;

class TileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.m_pHGE = &engine;
    game.m_pszText = text;
    frame.SetZ(kFrameZ);
    g_nBoardX = 0;
    g_nBoardY = 0;
  }
  void TearDown() override { CancelSpeechRequest(text); }

  std::unique_ptr<CElemButton> Tile(int id, GfxFont* font = nullptr) {
    return std::make_unique<CElemButton>(&face, id, &game, &frame, kClick, nullptr, font, 0, 0, 0, 0);
  }
  int QuadsAt(float z) const {
    int n = 0;
    for (const hgeQuad& q : engine.quads) n += q.v[0].z == z ? 1 : 0;
    return n;
  }

  ControlsEngine engine;
  CLinkGame game{nullptr};
  wchar_t text[kSpeechBufferChars] = {};
  hgeSprite face{0, 0, 0, 60, 60};
  hgeSprite frame{0, 0, 0, 60, 60};
};

TEST(IdToCellTest, ColumnAndRowOfTheId) {
  const struct {
    int id, col, row;
  } cases[] = {{50, 0, 0}, {64, 14, 0}, {65, 0, 1}, {169, 14, 7}, {49, -1, -1}, {170, -1, -1}, {7, -1, -1}};
  for (const auto& c : cases) {
    const BlockPos pos = IdToCell(c.id);
    EXPECT_EQ(pos.x, c.col) << c.id;
    EXPECT_EQ(pos.y, c.row) << c.id;
  }
}

TEST_F(TileTest, RectangleFromCellAndBoardOrigin) {
  const struct {
    int boardX, boardY, id;
    float x1, y1, x2, y2;
  } cases[] = {
      {-30, 41, 50 + 16, 26, 101, 86, 161},  // column 1, row 1
      {-30, 41, 50, -34, 41, 26, 101},       // partly left of the window
      {30, 0, 169, 866, 420, 926, 480},      // column 14, row 7
  };
  for (const auto& c : cases) {
    g_nBoardX = c.boardX;
    g_nBoardY = c.boardY;
    auto tile = Tile(c.id);
    EXPECT_EQ(tile->m_nCell, c.id - 50);
    EXPECT_FLOAT_EQ(tile->rect.x1, c.x1) << c.id;
    EXPECT_FLOAT_EQ(tile->rect.y1, c.y1) << c.id;
    EXPECT_FLOAT_EQ(tile->rect.x2, c.x2) << c.id;
    EXPECT_FLOAT_EQ(tile->rect.y2, c.y2) << c.id;
    EXPECT_EQ(tile->m_bTile, 1);
    EXPECT_TRUE(tile->bVisible && tile->bEnabled && !tile->bStatic);
  }
}

TEST_F(TileTest, SetPosFollowsTheBoardOriginForTilesAndTakesThePlaceForSwitches) {
  auto tile = Tile(50 + 16);
  g_nBoardX = -30;
  g_nBoardY = 41;
  EXPECT_TRUE(tile->SetPos(500, 500));  // the arguments are not a tile's place
  EXPECT_FLOAT_EQ(tile->rect.x1, 26);
  EXPECT_FLOAT_EQ(tile->rect.y2, 161);

  CElemButton toggle(nullptr, ID_TOGGLE_MUSIC, &game, nullptr, 0, nullptr, nullptr, 838, 520, 32, 32);
  EXPECT_EQ(toggle.m_bTile, 0);
  EXPECT_FLOAT_EQ(toggle.rect.x1, 838);
  EXPECT_FLOAT_EQ(toggle.rect.y2, 552);
  EXPECT_TRUE(toggle.SetPos(796, 400));
  EXPECT_FLOAT_EQ(toggle.rect.x1, 796);
  EXPECT_FLOAT_EQ(toggle.rect.y1, 400);
  EXPECT_FLOAT_EQ(toggle.rect.x2, 828);
  EXPECT_FLOAT_EQ(toggle.rect.y2, 432);
}

// The tile draws its text exactly as the font draws it at the expected point.
TEST_F(TileTest, TextPlacement) {
  const struct {
    int size;
    const wchar_t* text;
    int cx, cy;  // the font's measure of the text
    int dx, dy;  // where it goes relative to the tile's top-left corner
  } cases[] = {
      {20, L"abcd", 40, 20, 10, 20},        // centred both ways
      {22, L"abc", 33, 22, 13, 19},         // halves rounded toward zero
      {20, L"abcdef", 60, 20, 0, 20},       // as wide as the tile: from its left edge
      {22, L"abcdefg", 77, 22, 0, 19},      // wider: from the left edge, past the right
      {22, L"a\nb\nc", 11, 66, 24, -3},     // taller: above and below the tile
      {21, L"a\nb\nc", 10, 63, 25, -1},     // an odd overhang rounded toward zero
      {20, L"%d%s%%", 60, 20, 0, 20},       // per-cent signs drawn as themselves
  };
  game.m_nGameState = GAME_PLAYING;
  g_nBoardX = 100;
  g_nBoardY = 50;
  for (const auto& c : cases) {
    GfxFont font(L"SimSun", c.size, FALSE, FALSE, FALSE);
    const SIZE size = font.GetTextSize(c.text);
    ASSERT_EQ(size.cx, c.cx) << static_cast<int>(c.text[0]);
    ASSERT_EQ(size.cy, c.cy);
    auto tile = Tile(50, &font);
    wcscpy(tile->m_szText, c.text);

    engine.quads.clear();
    tile->Render();
    std::vector<hgeQuad> drawn;
    for (const hgeQuad& q : engine.quads)
      if (q.v[0].z == kGlyphZ) drawn.push_back(q);

    engine.quads.clear();
    font.Render(tile->rect.x1 + static_cast<float>(c.dx), tile->rect.y1 + static_cast<float>(c.dy), c.text);
    ASSERT_FALSE(engine.quads.empty());
    ASSERT_EQ(drawn.size(), engine.quads.size()) << c.cx;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      for (int v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(drawn[i].v[v].x, engine.quads[i].v[v].x) << c.cx << " quad " << i;
        EXPECT_FLOAT_EQ(drawn[i].v[v].y, engine.quads[i].v[v].y) << c.cx << " quad " << i;
      }
      EXPECT_EQ(drawn[i].tex, engine.quads[i].tex);
    }
  }
}

TEST_F(TileTest, TextOnlyWhilePlayingOrOver) {
  GfxFont font(L"SimSun", 20, FALSE, FALSE, FALSE);
  auto tile = Tile(50, &font);
  wcscpy(tile->m_szText, L"ab");
  const struct {
    int state;
    bool text;
  } cases[] = {{GAME_IDLE, false}, {GAME_PLAYING, true}, {GAME_PAUSED, false}, {GAME_OVER, true}};
  for (const auto& c : cases) {
    game.m_nGameState = c.state;
    engine.quads.clear();
    tile->Render();
    EXPECT_EQ(QuadsAt(kFaceZ), 1) << c.state;
    EXPECT_EQ(QuadsAt(kGlyphZ), c.text ? 2 : 0) << c.state;
  }
}

TEST_F(TileTest, LooksByGameState) {
  auto tile = Tile(50);
  const auto faceColour = [&] { return tile->m_pSprFace->GetColor(0); };
  // Idle and a won game change nothing.
  game.m_nGameState = GAME_IDLE;
  tile->Update(0.05f);
  EXPECT_EQ(faceColour(), 0xFFFFFFFFu);
  game.m_nGameState = GAME_OVER;
  game.m_bWin = true;
  tile->Update(0.05f);
  EXPECT_TRUE(tile->bEnabled);

  game.m_nGameState = GAME_PAUSED;
  tile->MouseOver(true);  // hovered when the pause begins
  tile->Update(0.05f);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(tile->m_pSprFace->GetColor(v), 0x30999999u);
  EXPECT_EQ(tile->m_nShade, 2);
  EXPECT_FALSE(tile->bEnabled);

  game.m_nGameState = GAME_PLAYING;
  tile->Update(0.05f);
  EXPECT_EQ(faceColour(), 0xFFFFFFFFu);
  EXPECT_EQ(tile->m_nShade, 1);
  EXPECT_TRUE(tile->bEnabled);

  game.m_nGameState = GAME_OVER;
  game.m_bWin = false;
  game.m_bLose = true;
  tile->Update(0.05f);
  EXPECT_EQ(faceColour(), 0xFF999999u);
  EXPECT_FALSE(tile->bEnabled);

  // The face copy is the tile's own.
  EXPECT_EQ(face.GetColor(0), 0xFFFFFFFFu);
}

TEST_F(TileTest, HideRequestMakesTheTileInvisibleAtTheNextUpdate) {
  auto tile = Tile(50);
  game.m_nGameState = GAME_PLAYING;
  tile->m_bHide = true;
  tile->bEnabled = false;
  engine.quads.clear();
  tile->Render();
  EXPECT_TRUE(engine.quads.empty());
  tile->Update(0.05f);
  EXPECT_FALSE(tile->bVisible);
  EXPECT_FALSE(tile->m_bHide);
  tile->Render();
  EXPECT_TRUE(engine.quads.empty());
}

TEST_F(TileTest, PressesFillTheSelectionSlots) {
  auto a = Tile(50), b = Tile(51), c = Tile(52);
  EXPECT_FALSE(a->MouseLButton(true));
  EXPECT_TRUE(a->MouseLButton(false));
  EXPECT_EQ(game.m_nSel1, 50);
  a->MouseLButton(true);  // already in a slot: neither slot changes
  EXPECT_EQ(game.m_nSel1, 50);
  EXPECT_EQ(game.m_nSel2, -1);
  b->MouseLButton(true);
  EXPECT_EQ(game.m_nSel2, 51);
  c->MouseLButton(true);  // both slots full
  EXPECT_EQ(game.m_nSel1, 50);
  EXPECT_EQ(game.m_nSel2, 51);
  EXPECT_EQ(engine.played, (std::vector<HEFFECT>{kClick, kClick, kClick, kClick}));

  engine.quads.clear();
  a->Render();
  EXPECT_EQ(QuadsAt(kFrameZ), 1);
  engine.quads.clear();
  c->Render();  // selected by its press, but in no slot: no frame is shown
  EXPECT_EQ(QuadsAt(kFrameZ), 0);
  EXPECT_FALSE(c->m_bSelected);

  game.m_nSel1 = -1;  // the match test has cleared the slot
  engine.quads.clear();
  a->Render();
  EXPECT_EQ(QuadsAt(kFrameZ), 0);
}

TEST_F(TileTest, PressWithTheSoundSwitchOffSelectsSilently) {
  game.m_bSound = 0;
  auto tile = Tile(60);
  tile->MouseLButton(true);
  EXPECT_TRUE(engine.played.empty());
  EXPECT_EQ(game.m_nSel1, 60);
  EXPECT_TRUE(tile->m_bSelected);
}

class SwitchTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    tex = engine.Texture_Create(64, 32);
    ASSERT_NE(tex, 0u);
    ani = std::make_unique<hgeAnimation>(tex, 2, 0.0f, 0, 0, 32, 32);
  }
  void TearDown() override {
    ani.reset();
    engine.Texture_Free(tex);
    TileTest::TearDown();
  }
  HTEXTURE tex = 0;
  std::unique_ptr<hgeAnimation> ani;
};

TEST_F(SwitchTest, ShowsTheFrameOfItsStateAndReportsOnRelease) {
  CElemButton toggle(nullptr, ID_TOGGLE_SOUND, &game, nullptr, 0, ani.get(), nullptr, 796, 520, 32, 32);
  toggle.Update(0.05f);
  EXPECT_EQ(toggle.m_pAni->GetFrame(), 0);
  toggle.m_bToggleOn = 0;
  toggle.Update(0.05f);
  EXPECT_EQ(toggle.m_pAni->GetFrame(), 1);
  EXPECT_EQ(ani->GetFrame(), 0);  // the animation copy is the switch's own

  EXPECT_FALSE(toggle.MouseLButton(true));
  EXPECT_TRUE(toggle.MouseLButton(false));
  EXPECT_TRUE(engine.played.empty());
  EXPECT_EQ(game.m_nSel1, -1);

  engine.quads.clear();
  toggle.Render();
  ASSERT_EQ(engine.quads.size(), 1u);
  EXPECT_FLOAT_EQ(engine.quads[0].v[0].x, 796);
  EXPECT_FLOAT_EQ(engine.quads[0].v[0].y, 520);
}

// Through the GUI: hovering a tile asks once for its pronunciation and tints it; a switch is
// tinted and asks for nothing.
TEST_F(SwitchTest, HoverPostsOnceAndTints) {
  HWND dialog = MakeTestWindow(200, 100);
  ASSERT_NE(dialog, nullptr);
  engine.parentWindow = dialog;
  hgeGUI gui;
  auto* tile = new CElemButton(&face, 50, &game, &frame, kClick, nullptr, nullptr, 0, 0, 0, 0);
  wcscpy(tile->m_szSpeech, L"ni3 hao3");
  auto* toggle = new CElemButton(nullptr, ID_TOGGLE_MUSIC, &game, nullptr, 0, ani.get(), nullptr, 100, 10, 32, 32);
  gui.AddCtrl(tile);
  gui.AddCtrl(toggle);

  engine.SetMouse(10, 10);
  for (int frameNo = 0; frameNo < 3; ++frameNo) gui.Update(0.05f);
  std::vector<WPARAM> posted;
  EXPECT_EQ(TakeSpeakMessages(dialog, &posted), 1);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], reinterpret_cast<WPARAM>(text));
  wchar_t heard[64] = {};
  EXPECT_TRUE(TakeSpeechText(posted[0], heard, 64));
  EXPECT_STREQ(heard, L"ni3 hao3");
  EXPECT_EQ(tile->m_pSprFace->GetColor(0), 0xFFFF9900u);

  engine.SetMouse(110, 20);  // onto the switch
  gui.Update(0.05f);
  EXPECT_EQ(tile->m_pSprFace->GetColor(3), 0xFFFFFFFFu);
  EXPECT_EQ(toggle->m_pAni->GetColor(0), 0xFFFF9900u);
  EXPECT_EQ(TakeSpeakMessages(dialog), 0);
  engine.SetMouse(180, 90);
  gui.Update(0.05f);
  EXPECT_EQ(toggle->m_pAni->GetColor(0), 0xFFFFFFFFu);

  // Every DelCtrl makes the tile under a resting mouse ask again.
  engine.SetMouse(10, 10);
  gui.Update(0.05f);
  EXPECT_EQ(TakeSpeakMessages(dialog, &posted), 1);
  EXPECT_TRUE(TakeSpeechText(posted.back(), heard, 64));
  gui.DelCtrl(999);
  gui.Update(0.05f);
  EXPECT_EQ(TakeSpeakMessages(dialog), 1);
  DestroyWindow(dialog);
}

}  // namespace
