// The helper classes on the real engine: loading a particle description from disk and drawing
// sprites, a GUI control and particles into the frame that the engine hands over.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_testing.h"
#include "engine/hge_gui.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "engine_fixture.h"

namespace {

using engine_test::EngineRef;
using engine_test::ScratchFolder;

// The handle is returned even when locking fails, so a caller's check for 0 only shows that the
// texture was created.
HTEXTURE SolidTexture(HGE* hge, int w, int h, DWORD color) {
  const HTEXTURE tex = hge->Texture_Create(w, h);
  DWORD* pixels = tex ? hge->Texture_Lock(tex, false) : nullptr;
  if (!pixels) return tex;
  for (int i = 0; i < w * h; ++i) pixels[i] = color;
  hge->Texture_Unlock(tex);
  return tex;
}

// Keeps its own copy of the sprite, so the one passed in may go first. In the constructor body,
// face means the pointer parameter and not the member.
class SpriteButton : public hgeGUIObject {
 public:
  SpriteButton(int ctrlId, hgeSprite* face, float x, float y) : face(*face) {
    id = ctrlId;
    rect.Set(x, y, x + face->GetWidth(), y + face->GetHeight());
  }
  void Render() override { face.Render(rect.x1, rect.y1); }

 private:
  hgeSprite face;
};

TEST(HelpersWithEngine, SpritesGuiAndParticlesDrawIntoTheFrame) {
  ScratchFolder folder;
  hgeParticleSystemInfo trail;
  // At 200 particles a second, the update of 0.05 s below makes 10. Each lives 5 s, so all 10 are
  // still alive when counted.
  trail.nEmission = 200;
  trail.fLifetime = -1.0f;
  trail.fParticleLifeMin = trail.fParticleLifeMax = 5.0f;
  trail.colColorStart = trail.colColorEnd = hgeColorRGB(0xFF00FF00);
  const std::vector<std::uint8_t> psi = hgeParticleInfoWrite(trail);
  folder.Write("trail.psi", std::string(psi.begin(), psi.end()));

  EngineRef hge;
  hge->System_SetStateBool(HGE_USESOUND, false);
  hge->System_SetStateInt(HGE_SCREENWIDTH, 64);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, 64);
  ASSERT_TRUE(hge->System_Initiate());
  const HTEXTURE red = SolidTexture(hge.hge, 8, 8, 0xFFFF0000);
  const HTEXTURE white = SolidTexture(hge.hge, 2, 2, 0xFFFFFFFF);
  ASSERT_NE(red, 0u);
  ASSERT_NE(white, 0u);
  {
    // The inner block ends the sprites, GUI and particles before the textures are freed and the
    // engine is shut down.
    hgeSprite block(red, 0, 0, 0, 0);
    ASSERT_EQ(block.GetWidth(), 8.0f);
    hgeSprite bar(red, 0, 0, 0, 0);
    hgeSprite dot(white, 0, 0, 0, 0);
    // Puts the middle of the 2x2 sprite on the particle's position.
    dot.SetHotSpot(1, 1);

    hgeGUI gui;
    gui.AddCtrl(new SpriteButton(1, &block, 40, 4));
    hgeParticleSystem particles(L"trail.psi", &dot);
    particles.FireAt(20, 50);
    EXPECT_EQ(gui.Update(0.05f), 0);
    particles.Update(0.05f);
    EXPECT_EQ(particles.GetParticlesAlive(), 10);

    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF202020);
    block.Render(4, 4);
    // Stretches the 8x8 texture over x 4 to 36 and y 20 to 24, so row 22 is red and row 25 is
    // background.
    bar.RenderStretch(4, 20, 36, 24);
    gui.Render();
    particles.Render();
    hge->Gfx_EndScene();
  }

  std::vector<std::uint32_t> frame;
  int w = 0, h = 0;
  ASSERT_TRUE(engine_testing::ReadLastFrame(frame, w, h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 64);
  // Alpha is masked off, so the expected values are plain RGB.
  auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * 64 + x] & 0x00FFFFFF; };
  EXPECT_EQ(at(7, 7), 0xFF0000u);    // the block
  // The block covers 4 up to 12, so 7 is inside and 13 is outside.
  EXPECT_EQ(at(13, 7), 0x202020u);   // right of it
  EXPECT_EQ(at(30, 22), 0xFF0000u);  // the stretched bar
  EXPECT_EQ(at(30, 25), 0x202020u);
  EXPECT_EQ(at(44, 8), 0xFF0000u);   // the GUI control
  // The particles lie within 2 pixels of the emitter (and their 2x2 sprite around them).
  int green = 0;
  // Searches the 11x11 pixels around the emitter at (20, 50). Single positions are not fixed, so
  // one green pixel is enough.
  for (int y = 45; y < 56; ++y)
    for (int x = 15; x < 26; ++x) green += at(x, y) == 0x00FF00u;
  EXPECT_GT(green, 0);
  EXPECT_EQ(at(20, 40), 0x202020u);

  hge->Texture_Free(red);
  hge->Texture_Free(white);
  hge->System_Shutdown();
}

}  // namespace
