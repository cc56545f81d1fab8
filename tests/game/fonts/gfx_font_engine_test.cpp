// The glyph font on the real engine: black text drawn on a white frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/engine_testing.h"
#include "game/fonts/gfx_font.h"

namespace {

TEST(GfxFontOnEngine, BlackGlyphsOnTransparentGround) {
  // The drivers must be chosen before System_Initiate, so that the test needs neither a display
  // nor a sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  HGE* hge = hgeCreate(HGE_VERSION);
  ASSERT_NE(hge, nullptr);
  hge->System_SetStateBool(HGE_USESOUND, false);
  hge->System_SetStateInt(HGE_SCREENWIDTH, 64);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, 40);
  ASSERT_TRUE(hge->System_Initiate());
  // Counted after initiation, so textures the engine already holds don't matter. The font lives in
  // the inner block because its destructor must return its textures before the second count and
  // the shutdown.
  const int texturesBefore = engine_testing::Live().textures;
  std::vector<std::uint32_t> frame;
  int width = 0, height = 0;
  {
    GfxFont font(L"SimSun", 18, TRUE, FALSE, FALSE);
    font.SetColor(0xFF000000, -1);
    ASSERT_TRUE(hge->Gfx_BeginScene(0));
    hge->Gfx_Clear(0xFFFFFFFF);
    font.Render(10, 10, L"\u4e2dA");
    hge->Gfx_EndScene();
    ASSERT_TRUE(engine_testing::ReadLastFrame(frame, width, height));
    // Two different characters were drawn, and they account for two textures.
    EXPECT_EQ(engine_testing::Live().textures, texturesBefore + 2);
  }
  EXPECT_EQ(engine_testing::Live().textures, texturesBefore);
  EXPECT_EQ(engine_testing::Live().badFrees, 0);
  hge->System_Shutdown();
  hge->Release();

  ASSERT_EQ(width, 64);
  int blackInHan = 0, blackInLatin = 0, other = 0, outside = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha is forced to FF so that only colour decides. A grey from a blended edge would be
      // neither white nor black and would land in other.
      const std::uint32_t p = frame[static_cast<size_t>(y) * width + x] | 0xFF000000;
      if (p == 0xFFFFFFFF) continue;
      if (p != 0xFF000000) {
        ++other;
      } else if (y < 8 || y > 31 || x < 8 || x > 39) {
        // The cells span x from 10 to 10 + 18 + 9 = 37; the bounds leave two pixels of slack on
        // either side.
        ++outside;
      } else if (x < 28) {
        ++blackInHan;  // the full-width cell from 10 to 28
      } else {
        ++blackInLatin;  // the half-width cell from 28 to 37
      }
    }
  }
  EXPECT_EQ(other, 0);  // opaque black where the bitmap is set, the ground elsewhere
  EXPECT_EQ(outside, 0);
  // Without these minimums a frame left all white would pass.
  EXPECT_GT(blackInHan, 30);
  EXPECT_GT(blackInLatin, 10);
}

}  // namespace
