// The bitmap font on the real engine: a .fnt file and its page picture written to a scratch
// program folder, drawn into the frame that the engine hands over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine_testing.h"
#include "game/fonts/bitmap_font.h"

namespace {

namespace fs = std::filesystem;

void Put32(std::string& s, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

TEST(BitmapFontOnEngine, LoadsItsPageByItsNameAndDrawsIntoTheFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string pattern = (fs::temp_directory_path() / "zindelo-fonts-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;

  // The page: 8 x 8 red, then 8 x 8 green. Its name is not ASCII.
  std::vector<std::uint32_t> page(16 * 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) page[y * 16 + x] = x < 8 ? 0xFFFF0000 : 0xFF00FF00;
  }
  const std::string pageName = "\xE9\xA1\xB5.png";  // UTF-8 of U+9875
  ASSERT_TRUE(engine_testing::WritePng(page, 16, 8, (folder / pageName).string()));
  std::string fnt;
  Put32(fnt, 10);  // line height, no header
  Put32(fnt, 1);
  Put32(fnt, static_cast<std::int32_t>(pageName.size()));
  fnt += pageName;
  Put32(fnt, 2);
  for (int v : {int{'R'}, 0, 0, 8, 8, 0, 0, 12, 0, 0}) Put32(fnt, v);
  for (int v : {int{'G'}, 8, 0, 8, 8, 0, 1, 8, 0, 0}) Put32(fnt, v);
  std::ofstream(folder / "small.fnt", std::ios::binary) << fnt;
  engine_testing::SetProgramFolder(folder.string());

  HGE* hge = hgeCreate(HGE_VERSION);
  ASSERT_NE(hge, nullptr);
  hge->System_SetStateBool(HGE_USESOUND, false);
  hge->System_SetStateInt(HGE_SCREENWIDTH, 40);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, 40);
  ASSERT_TRUE(hge->System_Initiate());
  const int texturesBefore = engine_testing::Live().textures;
  std::vector<std::uint32_t> frame;
  int width = 0, height = 0;
  {
    CBitmapFont font(L"small.fnt", false);
    ASSERT_EQ(font.m_nPages, 1);
    ASSERT_NE(font.m_pTextures[0], 0u);
    EXPECT_EQ(hge->Texture_GetWidth(font.m_pTextures[0], false), 16);
    ASSERT_TRUE(hge->Gfx_BeginScene(0));
    hge->Gfx_Clear(0xFF000000);
    font.Render(4, 4, HGETEXT_LEFT, L"RG\nG");
    font.SetColor(0xFF808080);  // the sprites' colour multiplies the page's
    font.Render(36, 30, HGETEXT_RIGHT, L"R");
    hge->Gfx_EndScene();
    ASSERT_TRUE(engine_testing::ReadLastFrame(frame, width, height));
  }
  EXPECT_EQ(engine_testing::Live().textures, texturesBefore);
  hge->System_Shutdown();
  hge->Release();
  engine_testing::SetProgramFolder("");
  fs::remove_all(folder);

  ASSERT_EQ(width, 40);
  auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * width + x] & 0xFFFFFF; };
  EXPECT_EQ(at(6, 7), 0xFF0000u);   // R at (4, 4)
  EXPECT_EQ(at(14, 7), 0x000000u);  // the gap of R's advance
  EXPECT_EQ(at(18, 9), 0x00FF00u);  // G at (16, 5)
  EXPECT_EQ(at(18, 4), 0x000000u);  // one row lower than R, by its offset
  EXPECT_EQ(at(6, 17), 0x00FF00u);  // G of the second line at (4, 15)
  // R at half brightness at (24, 30), ending at 36.
  EXPECT_NEAR(static_cast<int>(at(26, 33) >> 16), 0x80, 2);
  EXPECT_EQ(at(26, 33) & 0xFFFF, 0u);
  EXPECT_EQ(at(22, 33), 0x000000u);
}

}  // namespace
