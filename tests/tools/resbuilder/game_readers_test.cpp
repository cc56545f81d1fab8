// The staged program folder on the real engine, as the game starts from it: the packs attach
// with the pack password, the pictures and sounds load by their names, and both bitmap fonts
// read and draw.

#include <gtest/gtest.h>

#include <cstdlib>

#include "built_files_fixture.h"
#include "engine/engine_testing.h"
#include "game/fonts/bitmap_font.h"
#include "pack_password.h"

using namespace resbuilder_test;

namespace {

// Starts the engine anew for each test, with the staged folder as its program folder and the four
// packs attached. Loading by name works only after that, so the tests rely on SetUp having
// finished.
class StagedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's dummy drivers need neither a display nor a sound device. They are chosen when SDL
    // starts its video and audio, so they must be set before the engine is initiated.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine_testing::SetProgramFolder(ZINDELO_STAGE_DIR);
    hge = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge, nullptr);
    hge->System_SetStateInt(HGE_SCREENWIDTH, 200);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, 60);
    hge->System_SetStateString(HGE_INIFILE, L"GameCfg.ini");
    ASSERT_TRUE(hge->System_Initiate());
    // The names use backslashes as Windows paths do, and the engine has to find the files under
    // the staged folder all the same.
    for (const wchar_t* pack : {L"gameres\\verirozi_001.dat", L"gameres\\verirozi_002.dat",
                                L"gameres\\verirozi_004.dat", L"gameres\\verirozi_003.dat"}) {
      ASSERT_TRUE(hge->Resource_AttachPack(pack, kPackPassword));
    }
  }
  void TearDown() override {
    // TearDown runs even when an assertion in SetUp has failed, so the engine may never have been
    // created.
    if (hge) {
      hge->Resource_RemoveAllPacks();
      hge->System_Shutdown();
      hge->Release();
    }
    // The program folder is set outside the engine object, so it is reset here to keep it from
    // reaching later tests.
    engine_testing::SetProgramFolder("");
  }
  HGE* hge = nullptr;
};

}  // namespace

TEST_F(StagedGame, PicturesAndSoundsLoadByTheirNames) {
  const struct {
    const wchar_t* name;
    int width, height;
  } pictures[] = {{L"gameback_1.jpg", 890, 570}, {L"VorrelElement.png", 60, 600}, {L"Sel.png", 60, 60},
                  {L"timebar_bg.png", 35, 16},   {L"music.png", 64, 32},          {L"particles.png", 128, 128}};
  for (const auto& p : pictures) {
    HTEXTURE tex = hge->Texture_Load(p.name, 0, false);
    ASSERT_NE(tex, 0u) << p.name;
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), p.width) << p.name;
    EXPECT_EQ(hge->Texture_GetHeight(tex, true), p.height) << p.name;
    hge->Texture_Free(tex);
  }
  for (const wchar_t* name : {L"menu.wav", L"start.ogg", L"link.ogg", L"back_1.ogg", L"back_3.ogg"}) {
    HEFFECT effect = hge->Effect_Load(name, 0);
    EXPECT_NE(effect, 0u) << name;
    if (effect) hge->Effect_Free(effect);
  }
  // The layouts and the word lists come from the packs, the counts from the ini file on disk.
  DWORD size = 0;
  void* map = hge->Resource_Load(L"Map16.txt", &size);
  ASSERT_NE(map, nullptr);
  EXPECT_GE(size, 120u);
  hge->Resource_Free(map);
  // The default of 0 stands for a missing entry, which the next line turns into a failure.
  int count = hge->Ini_GetInt(L"system", L"MaxExplain2", 0);
  ASSERT_GT(count, 0);
  // The files are numbered from 0, so a count of 3 would make LevelExp_2_2_2.txt the last one. If
  // it loads, the count does not run past the files.
  std::wstring last = L"LevelExp_2_2_" + std::to_wstring(count - 1) + L".txt";
  void* words = hge->Resource_Load(last.c_str(), &size);
  EXPECT_NE(words, nullptr) << "the last counted file";
  hge->Resource_Free(words);
}

TEST_F(StagedGame, BothFontsReadAndDraw) {
  const struct {
    const wchar_t* name;
    float min_height, max_height;
  } fonts[] = {{L"english.fnt", 28, 34}, {L"yahei_english.fnt", 14, 18}};
  for (const auto& f : fonts) {
    // The font lives for one turn of the loop, so it is gone before TearDown shuts the engine
    // down.
    CBitmapFont font(f.name, false);
    EXPECT_EQ(font.m_nPages, 1) << f.name;
    // Codes 32 to 126, the printable ASCII characters, make 126 - 32 + 1 = 95 glyphs.
    ASSERT_GE(font.m_nGlyphs, 95) << f.name;
    EXPECT_NE(font.m_pTextures[0], 0u) << f.name << ": its page picture did not load";
    EXPECT_GE(font.m_fHeight, f.min_height);
    EXPECT_LE(font.m_fHeight, f.max_height);
    // One more letter must make the text wider, which fails if the glyph has no advance or the
    // string is measured short.
    const float word = font.GetStringWidth(L"Start", false);
    EXPECT_GT(word, font.GetStringWidth(L"Star", false)) << f.name;
    EXPECT_GT(font.GetStringWidth(L"a b", false), font.GetStringWidth(L"ab", false)) << f.name << ": the space";

    ASSERT_TRUE(hge->Gfx_BeginScene(0));
    // Opaque black, so that bright pixels in the frame can only come from the text.
    hge->Gfx_Clear(0xFF000000);
    font.Render(4, 4, HGETEXT_LEFT, L"Hi");
    hge->Gfx_EndScene();
    std::vector<std::uint32_t> frame;
    int width = 0, height = 0;
    // The frame is read after the scene has ended, since drawing is complete only then.
    ASSERT_TRUE(engine_testing::ReadLastFrame(frame, width, height));
    int lit = 0;
    // A pixel counts when its three colour bytes are all above 200. The top byte is ignored, and
    // the soft edges of the glyphs may fall below the limit.
    for (std::uint32_t p : frame) lit += (p & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) > 200;
    EXPECT_GT(lit, 20) << f.name << ": white glyphs drawn";
  }
}
