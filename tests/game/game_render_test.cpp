// The render callback on the real engine with the game's own files: the frame that it leaves is
// read back and compared with the pictures' texels and with frames of other states.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "game/engine_host.h"
#include "game_data_fixture.h"
#include "test_engine_fixture.h"
#include "test_windows_fixture.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

struct Frame {
  std::vector<std::uint32_t> argb;
  int width = 0;
  int height = 0;
  std::uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x] | 0xFF000000u; }
};

// The texels of a texture, read once.
struct Texels {
  std::vector<std::uint32_t> argb;
  int width = 0;
  int height = 0;
};

Texels ReadTexture(HGE* hge, HTEXTURE tex) {
  Texels t;
  t.width = hge->Texture_GetWidth(tex, true);
  t.height = hge->Texture_GetHeight(tex, true);
  const int pitch = hge->Texture_GetWidth(tex, false);
  DWORD* data = hge->Texture_Lock(tex, true, 0, 0, 0, 0);
  if (data == nullptr) return Texels();
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) t.argb.push_back(data[static_cast<size_t>(y) * pitch + x]);
  }
  hge->Texture_Unlock(tex);
  return t;
}

class GameRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.ok());
    ASSERT_TRUE(game().LoadResources());
  }

  CLinkGame& game() { return run_.game(); }

  Frame Render() {
    Frame f;
    EXPECT_TRUE(GameRender());
    EXPECT_TRUE(engine_testing::ReadLastFrame(f.argb, f.width, f.height));
    EXPECT_EQ(f.width, kWidth);
    EXPECT_EQ(f.height, kHeight);
    return f;
  }

  // Every opaque texel of the texture shows at (x, y) plus its place.
  void ExpectPictureAt(const Frame& f, HTEXTURE tex, int x, int y) {
    const Texels t = ReadTexture(run_.hge(), tex);
    ASSERT_GT(t.width, 0);
    int compared = 0;
    int wrong = 0;
    for (int ty = 0; ty < t.height; ty += 3) {
      for (int tx = 0; tx < t.width; tx += 3) {
        const int fx = x + tx;
        const int fy = y + ty;
        const std::uint32_t texel = t.argb[static_cast<size_t>(ty) * t.width + tx];
        if ((texel >> 24) != 0xFF || fx < 0 || fy < 0 || fx >= f.width || fy >= f.height) continue;
        ++compared;
        if (f.at(fx, fy) != texel) ++wrong;
      }
    }
    EXPECT_GT(compared, 100);
    EXPECT_EQ(wrong, 0) << "of " << compared;
  }

  // Pixels near the colour inside the rectangle: the cores of glyphs drawn in it (their edges are
  // blended with what lies under them).
  static int CountColour(const Frame& f, std::uint32_t colour, int x0, int y0, int x1, int y1) {
    auto near = [colour](std::uint32_t pixel) {
      for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 60) return false;
      }
      return true;
    };
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += near(f.at(x, y)) ? 1 : 0;
    }
    return n;
  }

  GameDataFolder folder_;
  GameOnEngine run_{folder_, kWidth, kHeight};
};

// The columns of row 23 (the middle of the bar) in which two frames differ.
std::set<int> DifferingColumns(const Frame& a, const Frame& b) {
  std::set<int> out;
  for (int x = 0; x < a.width; ++x) {
    if (a.at(x, 23) != b.at(x, 23)) out.insert(x);
  }
  return out;
}

}  // namespace

TEST_F(GameRenderTest, BackgroundFillsTheScreenUnderEverything) {
  const Frame f = Render();
  const Texels back = ReadTexture(run_.hge(), game().m_texBack[0]);
  // Left of the centred menu, below the toolbar, nothing covers the background.
  int wrong = 0;
  for (int y = 50; y < 560; y += 5) {
    for (int x = 0; x < 150; x += 5) wrong += f.at(x, y) != (back.argb[static_cast<size_t>(y) * back.width + x] | 0xFF000000u);
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(GameRenderTest, TimeBarFillShrinksWithTheTimeUsed) {
  // The bar without fill: before the first game.
  game().m_fElapsed = 0;
  game().m_fTimeLimit = 0;
  const Frame empty = Render();

  struct Case {
    float elapsed;
    float limit;
    int length;  // of the fill; 0 for none
  };
  const Case cases[] = {{190, 380, 214}, {300, 380, 90},  {0.5f, 380, 428}, {0, 380, 429},
                        {-5, 380, 429},  {380, 380, 0},   {400, 380, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    game().m_fElapsed = c.elapsed;
    game().m_fTimeLimit = c.limit;
    const std::set<int> columns = DifferingColumns(Render(), empty);
    if (c.length == 0) {
      EXPECT_TRUE(columns.empty());
    } else {
      ASSERT_FALSE(columns.empty());
      EXPECT_EQ(*columns.begin(), 71);
      EXPECT_EQ(*columns.rbegin(), 71 + c.length - 1);
      EXPECT_EQ(static_cast<int>(columns.size()), c.length);
    }
  }
  // A negative clock is written back as 0.
  EXPECT_EQ(game().m_fElapsed, 400.0f);
  game().m_fElapsed = -5;
  Render();
  EXPECT_EQ(game().m_fElapsed, 0.0f);
}

// The caps close the bar: the left one's texels at (60, 15), the right one's at (W - 400, 15),
// where the empty inside ends; right of the right cap the background shows.
TEST_F(GameRenderTest, TimeBarCapsCloseTheBarAtBothEnds) {
  game().m_fElapsed = 0;
  game().m_fTimeLimit = 0;
  const Frame f = Render();
  const Texels bar = ReadTexture(run_.hge(), game().m_texTimeBar);
  const Texels back = ReadTexture(run_.hge(), game().m_texBack[0]);
  ASSERT_GE(bar.width, 35);
  const struct {
    int texelX;  // of the cap in the bar's image
    int x;       // on screen
  } caps[] = {{0, 60}, {24, kWidth - 400}};
  for (const auto& cap : caps) {
    SCOPED_TRACE(cap.x);
    int compared = 0;
    int wrong = 0;
    for (int ty = 0; ty < 16; ++ty) {
      for (int tx = 0; tx < 11; ++tx) {
        const std::uint32_t texel = bar.argb[static_cast<size_t>(ty) * bar.width + cap.texelX + tx];
        if ((texel >> 24) != 0xFF) continue;
        ++compared;
        if (f.at(cap.x + tx, 15 + ty) != texel) ++wrong;
      }
    }
    EXPECT_GT(compared, 60);
    EXPECT_EQ(wrong, 0) << "of " << compared;
  }
  for (int y = 15; y < 31; ++y) {
    for (int x = kWidth - 389; x < kWidth - 370; ++x) {
      EXPECT_EQ(f.at(x, y), back.argb[static_cast<size_t>(y) * back.width + x] | 0xFF000000u) << x << "," << y;
    }
  }
}

TEST_F(GameRenderTest, NarrowClientShowsTheLabelButNoBar) {
  game().m_fElapsed = 10;
  game().m_fTimeLimit = 100;
  const Frame wide = Render();
  EXPECT_EQ(game().m_rcClient.right, kWidth);
  EXPECT_EQ(game().m_rcClient.bottom, kHeight);

  HWND narrow = MakeTopWindow(500, kHeight);
  ASSERT_NE(narrow, nullptr);
  game().m_hwndParent = narrow;
  const Frame f = Render();
  EXPECT_EQ(game().m_rcClient.right, 500);
  game().m_hwndParent = run_.parent();
  DestroyWindow(narrow);

  const Texels back = ReadTexture(run_.hge(), game().m_texBack[0]);
  auto backAt = [&](int x, int y) { return back.argb[static_cast<size_t>(y) * back.width + x] | 0xFF000000u; };
  int barPixels = 0;
  int labelPixels = 0;
  for (int y = 15; y < 31; ++y) {
    for (int x = 60; x < 100; ++x) {
      EXPECT_EQ(f.at(x, y), backAt(x, y)) << x << "," << y;
      barPixels += wide.at(x, y) != backAt(x, y);
    }
    for (int x = 10; x < 55; ++x) labelPixels += f.at(x, y) != backAt(x, y);
  }
  EXPECT_GT(barPixels, 100);   // the wide client has its bar there
  EXPECT_GT(labelPixels, 20);  // "Timer" shows either way
}

TEST_F(GameRenderTest, PictureOfTheStateCentredInTheClient) {
  struct Case {
    int state;
    bool lose;
    bool win;
    HTEXTURE CLinkGame::*texture;
    int x;
    int y;
  };
  const Case cases[] = {
      {GAME_OVER, true, false, &CLinkGame::m_texLose, (kWidth - 191) / 2, (kHeight - 232) / 2},
      {GAME_OVER, true, true, &CLinkGame::m_texLose, (kWidth - 191) / 2, (kHeight - 232) / 2},
      {GAME_OVER, false, true, &CLinkGame::m_texWin, (kWidth - 174) / 2, (kHeight - 233) / 2},
      {GAME_PAUSED, false, false, &CLinkGame::m_texGamePause, (kWidth - 197) / 2, (kHeight - 197) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    game().m_nGameState = c.state;
    game().m_bLose = c.lose;
    game().m_bWin = c.win;
    ExpectPictureAt(Render(), game().*c.texture, c.x, c.y);
  }
}

TEST_F(GameRenderTest, NoPictureOutsidePauseAndAnEndedGame) {
  game().m_nGameState = GAME_IDLE;
  const Frame plain = Render();
  const struct {
    int state;
    bool lose;
    bool win;
  } cases[] = {{GAME_OVER, false, false}, {GAME_PLAYING, true, true}, {GAME_IDLE, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    game().m_nGameState = c.state;
    game().m_bLose = c.lose;
    game().m_bWin = c.win;
    const Frame f = Render();
    EXPECT_EQ(f.argb, plain.argb);
  }
}

TEST_F(GameRenderTest, SmallClientCutsThePictureAtTheTopLeft) {
  HWND small = MakeTopWindow(150, 150);
  ASSERT_NE(small, nullptr);
  game().m_hwndParent = small;
  game().m_nGameState = GAME_PAUSED;
  const Frame f = Render();
  game().m_hwndParent = run_.parent();
  DestroyWindow(small);
  // (150 - 197) / 2 cuts toward zero: -23.
  ExpectPictureAt(f, game().m_texGamePause, -23, -23);
}

TEST_F(GameRenderTest, HelpPageInTheColourOfTheBackgroundAndTheLabelFollows) {
  const struct {
    int back;
    std::uint32_t colour;
  } cases[] = {{0, 0xFF000000}, {1, 0xFF24FD07}, {2, 0xFFFB09F8}, {3, 0xFF24FD07}, {7, 0xFF000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.back);
    game().m_nCurBack = c.back;
    game().m_bHelp = 0;
    const Frame without = Render();
    game().m_bHelp = 1;
    const Frame with = Render();
    // The three texts between y 60 and 200.
    EXPECT_GT(CountColour(with, c.colour, 60, 60, 800, 200), CountColour(without, c.colour, 60, 60, 800, 200) + 100);
    ExpectPictureAt(with, game().m_texSelect, 60, 240);
    ExpectPictureAt(with, game().m_texSelectPy, 350, 240);
  }

  // The font keeps the help colour into the next render's "Timer" label, then goes back to black.
  game().m_nCurBack = 2;
  game().m_bHelp = 1;
  Render();
  game().m_bHelp = 0;
  const Frame after = Render();
  EXPECT_GT(CountColour(after, 0xFFFB09F8, 10, 13, 60, 32), 5);
  const Frame later = Render();
  EXPECT_EQ(CountColour(later, 0xFFFB09F8, 10, 13, 60, 32), 0);
  EXPECT_GT(CountColour(later, 0xFF000000, 10, 13, 60, 32), 5);
}

TEST_F(GameRenderTest, TrailParticlesDrawnWhenTheEmitterExists) {
  hgeParticleSystem* trail = game().m_pParTrail;
  ASSERT_NE(trail, nullptr);
  trail->FireAt(450, 400);
  for (int i = 0; i < 4; ++i) trail->Update(0.05f);
  ASSERT_GT(trail->GetParticlesAlive(), 0);
  const Frame with = Render();
  game().m_pParTrail = nullptr;
  const Frame without = Render();
  game().m_pParTrail = trail;
  int differing = 0;
  for (int y = 350; y < 450; ++y) {
    for (int x = 400; x < 500; ++x) differing += with.at(x, y) != without.at(x, y);
  }
  EXPECT_GT(differing, 10);
}

TEST_F(GameRenderTest, BusyEngineDrawsNothingAndChangesNothing) {
  TestEngine busy;
  busy.controlBusy = true;
  busy.busy = true;
  HGE* real = game().m_pHGE;
  game().m_pHGE = &busy;
  game().m_rcClient = RECT{0, 0, 1, 1};
  game().m_fElapsed = -2;
  game().m_fTimeLimit = 10;
  EXPECT_TRUE(GameRender());
  game().m_pHGE = real;
  EXPECT_EQ(game().m_rcClient.right, 1);
  EXPECT_EQ(game().m_fElapsed, -2.0f);
  EXPECT_EQ(busy.busyQueries.load(), 1);
}

// Busy only from the second query on: the frame is drawn but its scene is left without its end.
class BusyAtTheEnd : public TestEngine {
 public:
  bool System_IsBusy() override { return ++queries_ > 1; }

 private:
  int queries_ = 0;
};

TEST_F(GameRenderTest, EngineBusyAtTheEndLeavesTheSceneUnfinished) {
  const Frame before = Render();
  BusyAtTheEnd engine;
  HGE* real = game().m_pHGE;
  game().m_pHGE = &engine;
  game().m_nGameState = GAME_PAUSED;
  EXPECT_TRUE(GameRender());
  game().m_pHGE = real;
  Frame last;
  ASSERT_TRUE(engine_testing::ReadLastFrame(last.argb, last.width, last.height));
  EXPECT_EQ(last.argb, before.argb);  // the paused picture never reached a finished frame
  // The next render begins anew and ends its scene.
  ExpectPictureAt(Render(), game().m_texGamePause, (kWidth - 197) / 2, (kHeight - 197) / 2);
}

TEST(GameRenderSceneTest, SceneThatCannotBeginDrawsNothingAndChangesNothing) {
  HWND parent = MakeTopWindow(300, 200);
  ASSERT_NE(parent, nullptr);
  HGE* hge = hgeCreate(HGE_VERSION);  // never initiated: no scene can begin
  ASSERT_NE(hge, nullptr);
  CLinkGame game(parent);
  game.m_pHGE = hge;
  game.m_fElapsed = -1;
  g_pGame = &game;
  EXPECT_FALSE(GameRender());
  EXPECT_EQ(game.m_rcClient.right, 0);
  EXPECT_EQ(game.m_fElapsed, -1.0f);
  g_pGame = nullptr;
  hge->Release();
  DestroyWindow(parent);
  PumpMessages();
}
