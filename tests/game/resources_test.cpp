// The game's loading and release on the real engine with the resource builder's files: the full
// loading from disk and from the packs, the steps that stop it and those that do not, the tile
// images, and the release of exactly what was made.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/hge_animation.h"
#include "engine/hge_gui.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "game/controls/tiny_button.h"
#include "game/engine_host.h"
#include "game/fonts/bitmap_font.h"
#include "game/fonts/gfx_font.h"
#include "game_data_fixture.h"
#include "test_windows_fixture.h"
#include "win32/message_box_hook.h"

namespace {

// What a full loading makes: 4 backgrounds, 2 switch images, the time bar, 5 toolbar images,
// the particles, 5 pictures and the two fonts' glyph pages; "menu.wav", 3 music files and 7
// sound effects.
constexpr int kTexturesOfFullLoad = 4 + 2 + 1 + 5 + 1 + 5 + 2;
// Comes to 11, and the texture sum above to 20. The table of missing files writes the 11 out as a
// literal, so another sound means changing both places.
constexpr int kEffectsOfFullLoad = 1 + 3 + 7;

// Every resource field of the game object is empty.
void ExpectNothingHeld(const CLinkGame& g) {
  // The three arrays have ten slots each and are walked whole, not just up to their counts,
  // because m_nBackCount keeps its value after a release. The index is printed when a slot fails.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(g.m_texBack[i], 0u) << i;
    EXPECT_EQ(g.m_sndBackMusic[i], 0u) << i;
    EXPECT_EQ(g.m_pSprElem[i], nullptr) << i;
  }
  const HTEXTURE textures[] = {g.m_texStart,  g.m_texElement, g.m_texSel,       g.m_texHint,     g.m_texReset,
                               g.m_texTimeBar, g.m_texPause,  g.m_texReturn,    g.m_texLose,     g.m_texWin,
                               g.m_texGamePause, g.m_texMusic, g.m_texMuted,   g.m_texSelectPy, g.m_texSelect,
                               g.m_texParticles};
  for (HTEXTURE tex : textures) EXPECT_EQ(tex, 0u);
  const HEFFECT effects[] = {g.m_sndStart,      g.m_sndSel,  g.m_sndLink,   g.m_sndGameOver,
                             g.m_sndTimeNotify, g.m_sndHint, g.m_sndResort, g.m_sndMenu};
  for (HEFFECT eff : effects) EXPECT_EQ(eff, 0u);
  // The list is kept by hand. A pointer field added to the game has to be added here too, or a
  // release that forgets it goes unnoticed.
  const void* objects[] = {g.m_pSprBack,     g.m_pSprSelectPy,  g.m_pSprSelect,    g.m_pAniMusic,    g.m_pAniMuted,
                           g.m_pSprLose,     g.m_pSprWin,       g.m_pSprGamePause, g.m_pSprParticle, g.m_pParTrail,
                           g.m_pGUI,         g.m_pSprSel,       g.m_pSprTimeFill,  g.m_pSprTimeLeft, g.m_pSprTimeRight,
                           g.m_pSprTimeEmpty, g.m_pGfxFontValue, g.m_pGfxFontKey,  g.m_pFntMenu,     g.m_pFntButton,
                           g.m_pLinkFinder,  g.m_pszText};
  for (const void* object : objects) EXPECT_EQ(object, nullptr);
  // The flag has to fall together with the sprites; left true, it would claim tile images that are
  // gone.
  EXPECT_FALSE(g.m_bElemLoaded);
}

// The ASSERT leaves only this helper, so a null sprite is reported and the calling test goes on
// with its next check. The outputs start at -1 so that a value never written cannot pass for an
// expected 0.
void ExpectRect(hgeSprite* sprite, float x, float y, float w, float h) {
  ASSERT_NE(sprite, nullptr);
  float rx = -1, ry = -1, rw = -1, rh = -1;
  sprite->GetTextureRect(&rx, &ry, &rw, &rh);
  EXPECT_EQ(rx, x);
  EXPECT_EQ(ry, y);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
}

}  // namespace

// Loads everything from loose files, checks the fields group by group, then releases. Made()
// follows what is held at the moment: it shows the full totals after loading and must be back at 0
// after the release.
TEST(LoadResourcesTest, FullLoadingFromDiskThenReleaseGivesEverythingBack) {
  GameDataFolder folder;
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  CLinkGame& g = run.game();

  ASSERT_TRUE(g.LoadResources());
  EXPECT_EQ(run.Made().textures, kTexturesOfFullLoad);
  EXPECT_EQ(run.Made().effects, kEffectsOfFullLoad);

  EXPECT_EQ(g.m_nBackCount, 4);
  EXPECT_EQ(g.m_nCurBack, 0);
  EXPECT_EQ(g.m_nBackMusicCount, 3);
  // Slots past the count must stay empty: with 3 music files, indexes 3 to 9 hold no effect, and
  // with 4 backgrounds, indexes 4 to 9 hold no texture.
  for (int i = 3; i < 10; ++i) EXPECT_EQ(g.m_sndBackMusic[i], 0u);
  for (int i = 4; i < 10; ++i) EXPECT_EQ(g.m_texBack[i], 0u);
  ASSERT_NE(g.m_pSprBack, nullptr);
  EXPECT_EQ(g.m_pSprBack->GetTexture(), g.m_texBack[0]);
  EXPECT_EQ(g.m_pSprBack->GetWidth(), 890.0f);

  // The time bar's four pieces, the particle and the whole-image pictures.
  ExpectRect(g.m_pSprTimeLeft, 0, 0, 11, 16);
  // The pieces do not touch in the image: left covers columns 0 to 10, fill 12 to 15, empty 19 to
  // 22 and right 24 to 34. Widening one by a few pixels would draw part of the gap or of its
  // neighbour.
  ExpectRect(g.m_pSprTimeFill, 12, 0, 4, 16);
  ExpectRect(g.m_pSprTimeEmpty, 19, 0, 4, 16);
  ExpectRect(g.m_pSprTimeRight, 24, 0, 11, 16);
  ExpectRect(g.m_pSprParticle, 32, 32, 32, 32);
  ExpectRect(g.m_pSprWin, 0, 0, 174, 233);
  ExpectRect(g.m_pSprLose, 0, 0, 191, 232);
  ExpectRect(g.m_pSprGamePause, 0, 0, 197, 197);
  ExpectRect(g.m_pSprSelect, 0, 0, 270, 232);
  ExpectRect(g.m_pSprSelectPy, 0, 0, 270, 232);
  EXPECT_EQ(g.m_pSprParticle->GetBlendMode(), 0);
  float hx = 0, hy = 0;
  // The hot spot (16, 16) is the middle of the 32 x 32 piece, so a particle is drawn centred on
  // its position.
  g.m_pSprParticle->GetHotSpot(&hx, &hy);
  EXPECT_EQ(hx, 16.0f);
  EXPECT_EQ(hy, 16.0f);
  // LoadResources can return true with some toolbar images missing, as the cases for hint.png and
  // back.png show, so its result alone does not prove these handles.
  for (HTEXTURE tex : {g.m_texHint, g.m_texReset, g.m_texStart, g.m_texPause, g.m_texReturn}) EXPECT_NE(tex, 0u);
  ASSERT_NE(g.m_pFntButton, nullptr);
  ASSERT_NE(g.m_pFntMenu, nullptr);
  ASSERT_NE(g.m_pParTrail, nullptr);
  ASSERT_NE(g.m_pAniMusic, nullptr);
  ASSERT_NE(g.m_pAniMuted, nullptr);
  // Tiles are removed two at a time, so a map with an odd count could never be cleared.
  EXPECT_EQ(g.m_maps[15].nTileCount % 2, 0);
  EXPECT_GT(g.m_maps[0].nTileCount, 0);
  EXPECT_FALSE(g.m_bElemLoaded);  // the tile images wait for a level choice

  // The two sound switches at the bottom-right corner of the 900 x 600 client: shown and enabled.
  ASSERT_NE(g.m_pGUI, nullptr);
  // Music spans x 858 to 890 and sound 816 to 848, both y 558 to 590. That leaves 10 pixels
  // between them and 10 to the right and bottom edges.
  const struct {
    int id;
    float x;
  } switches[] = {{ID_TOGGLE_MUSIC, 900 - 42}, {ID_TOGGLE_SOUND, 900 - 84}};
  for (const auto& sw : switches) {
    SCOPED_TRACE(sw.id);
    hgeGUIObject* ctrl = g.m_pGUI->GetCtrl(sw.id);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->rect.x1, sw.x);
    EXPECT_EQ(ctrl->rect.y1, 600 - 42);
    EXPECT_EQ(ctrl->rect.x2, sw.x + 32);
    EXPECT_EQ(ctrl->rect.y2, 600 - 42 + 32);
    EXPECT_TRUE(ctrl->bVisible);
    EXPECT_TRUE(ctrl->bEnabled);
  }
  // Each switch shows its own picture; Hint and Resort click with their own sounds.
  EXPECT_EQ(g.m_pAniMusic->GetTexture(), g.m_texMusic);
  EXPECT_EQ(g.m_pAniMuted->GetTexture(), g.m_texMuted);
  // Without this check, two switches sharing a single texture would pass the comparisons around
  // it.
  EXPECT_NE(g.m_texMusic, g.m_texMuted);
  // GetCtrl returns the base class and static_cast checks nothing at run time, so each id must
  // belong to a control of the class named here.
  EXPECT_EQ(static_cast<CElemButton*>(g.m_pGUI->GetCtrl(ID_TOGGLE_MUSIC))->m_pAni->GetTexture(), g.m_texMusic);
  EXPECT_EQ(static_cast<CElemButton*>(g.m_pGUI->GetCtrl(ID_TOGGLE_SOUND))->m_pAni->GetTexture(), g.m_texMuted);
  EXPECT_EQ(static_cast<CTinyButton*>(g.m_pGUI->GetCtrl(ID_BTN_HINT))->m_sndClick, g.m_sndHint);
  EXPECT_EQ(static_cast<CTinyButton*>(g.m_pGUI->GetCtrl(ID_BTN_RESORT))->m_sndClick, g.m_sndResort);

  g.ReleaseResources();
  EXPECT_EQ(run.Made().textures, 0);
  EXPECT_EQ(run.Made().effects, 0);
  EXPECT_EQ(run.Made().badFrees, 0);
  ExpectNothingHeld(g);
  EXPECT_EQ(g.m_nBackCount, 4);  // the count outlives the images
}

// Checks the order of the controls in the GUI's list and the state of the toolbar before any level
// has been chosen.
TEST(LoadResourcesTest, GuiHoldsMenuSwitchesAndToolbarInOrderWithTheToolbarOff) {
  GameDataFolder folder;
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  CLinkGame& g = run.game();
  ASSERT_TRUE(g.LoadResources());

  // Any known control will do as a way into the linked list; the loop below walks back from it to
  // the head, so the test does not assume which one is first.
  hgeGUIObject* first = g.m_pGUI->GetCtrl(ID_MENU_PINYIN);
  ASSERT_NE(first, nullptr);
  while (first->prev != nullptr) first = first->prev;
  std::vector<int> ids;
  for (hgeGUIObject* ctrl = first; ctrl != nullptr; ctrl = ctrl->next) ids.push_back(ctrl->id);
  // hgeGUI draws its controls in list order, so a later one lies over an earlier one where they
  // overlap. Adding controls in another order during loading breaks this check.
  EXPECT_EQ(ids, (std::vector<int>{21, 22, 23, 24, 25, 26, 6, 7, 1, 3, 4, 2, 5}));

  // All five buttons disabled, Pause hidden at Start's place; the others shown.
  const struct {
    // Start and Pause share x 530 to 630, so only one of them may be visible. Hint follows at 640
    // to 740, Resort at 750 to 850 and Back at 860 to 892, with gaps of 10 pixels.
    int id;
    float x, y, w, h;
    bool visible;
  } buttons[] = {{ID_BTN_START, 900 - 370, 5, 100, 34, true},  {ID_BTN_HINT, 900 - 260, 5, 100, 34, true},
                 {ID_BTN_RESORT, 900 - 150, 5, 100, 34, true}, {ID_BTN_PAUSE, 900 - 370, 5, 100, 34, false},
                 {ID_BTN_BACK, 900 - 40, 6, 32, 32, true}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.id);
    hgeGUIObject* ctrl = g.m_pGUI->GetCtrl(b.id);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->rect.x1, b.x);
    EXPECT_EQ(ctrl->rect.y1, b.y);
    EXPECT_EQ(ctrl->rect.x2, b.x + b.w);
    EXPECT_EQ(ctrl->rect.y2, b.y + b.h);
    EXPECT_FALSE(ctrl->bEnabled);
    EXPECT_EQ(ctrl->bVisible, b.visible);
  }
}

// The totals must equal those of the loading from disk, which shows that each counted image and
// sound is also found in the packs.
TEST(LoadResourcesTest, FullLoadingFromThePacks) {
  // Only the packs: nothing on disk but them.
  std::set<std::string> everything;
  // This folder is made only to list its file names. The list then goes to the second folder as
  // the files to leave out, so a file added to the fixture is covered without a change here.
  GameDataFolder all;
  for (const auto& entry : std::filesystem::directory_iterator(all.path())) everything.insert(entry.path().filename().string());
  GameDataFolder folder(everything, true);
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.game().LoadResources());
  EXPECT_EQ(run.Made().textures, kTexturesOfFullLoad);
  EXPECT_EQ(run.Made().effects, kEffectsOfFullLoad);
  run.game().ReleaseResources();
  EXPECT_EQ(run.Made().textures, 0);
  EXPECT_EQ(run.Made().effects, 0);
  EXPECT_EQ(run.Made().badFrees, 0);
}

// A missing file of a tested step ends the loading there; one of an untested step does not.
// Either way the release gives back exactly what was made.
struct MissingFileCase {
  const char* missing;
  // The expected result of LoadResources: false where the missing file ends the loading.
  bool loads;
  int textures;  // made before the release
  // Sounds held at the same moment as the textures above, before the release.
  int effects;
};

// GoogleTest finds this overload by argument type, so it has to stay in the namespace of the
// struct. Failures then show the file name instead of raw bytes.
void PrintTo(const MissingFileCase& c, std::ostream* os) { *os << c.missing; }

class MissingFileTest : public ::testing::TestWithParam<MissingFileCase> {};

// The counts are taken once between loading and release and once after. They use EXPECT, so a
// wrong count still lets the release run and be checked.
TEST_P(MissingFileTest, StopsOnlyAtTestedStepsAndReleasesWhatWasMade) {
  const MissingFileCase& c = GetParam();
  GameDataFolder folder({c.missing});
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  CLinkGame& g = run.game();
  EXPECT_EQ(g.LoadResources(), c.loads);
  EXPECT_EQ(run.Made().textures, c.textures);
  EXPECT_EQ(run.Made().effects, c.effects);
  g.ReleaseResources();
  EXPECT_EQ(run.Made().textures, 0);
  EXPECT_EQ(run.Made().effects, 0);
  EXPECT_EQ(run.Made().badFrees, 0);
  ExpectNothingHeld(g);
}

// The stopping cases follow the loading order, and their sums add up the steps already done. For
// Lose.png that is 2 font pages, 4 backgrounds, 2 switch images, the time bar, 5 toolbar images
// and the particles: 15 textures. A file that does not stop the loading costs only its own
// texture, 19 of 20, and trail.psi costs none. Moving a loading step changes the numbers of the
// cases between its old and new place.
INSTANTIATE_TEST_SUITE_P(
    LoadResources, MissingFileTest,
    ::testing::Values(MissingFileCase{"gameback_1.jpg", false, 2, 0}, MissingFileCase{"gameback_3.jpg", false, 2 + 2, 0},
                      MissingFileCase{"menu.wav", false, 2 + 4, 0}, MissingFileCase{"back_2.ogg", false, 2 + 4, 1 + 1},
                      MissingFileCase{"start.ogg", false, 2 + 4, 1 + 3},
                      MissingFileCase{"resort.ogg", false, 2 + 4, 1 + 3 + 6},
                      MissingFileCase{"music.png", false, 2 + 4, 11},
                      MissingFileCase{"audio_volume_muted.png", false, 2 + 4 + 1, 11},
                      MissingFileCase{"timebar_bg.png", false, 2 + 4 + 2, 11},
                      MissingFileCase{"Lose.png", false, 2 + 4 + 2 + 1 + 5 + 1, 11},
                      MissingFileCase{"win.png", false, 2 + 4 + 2 + 1 + 5 + 1 + 1, 11},
                      MissingFileCase{"select.png", false, kTexturesOfFullLoad - 1, 11},
                      MissingFileCase{"Map16.txt", false, kTexturesOfFullLoad, 11},
                      MissingFileCase{"hint.png", true, kTexturesOfFullLoad - 1, 11},
                      MissingFileCase{"back.png", true, kTexturesOfFullLoad - 1, 11},
                      MissingFileCase{"particles.png", true, kTexturesOfFullLoad - 1, 11},
                      MissingFileCase{"trail.psi", true, kTexturesOfFullLoad, 11},
                      // A font that gives no glyph leaves the menus or the toolbar without a word.
                      MissingFileCase{"english.fnt", false, 1, 0}, MissingFileCase{"yahei_english.fnt", false, 1, 0}),
    [](const ::testing::TestParamInfo<MissingFileCase>& info) {
      // Test names may hold only letters, digits and underscores and must differ from each other:
      // "back_2.ogg" becomes "back_2_ogg". The cast is needed because isalnum is undefined for
      // negative char values.
      std::string name;
      for (const char* p = info.param.missing; *p != 0; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// Each block removes one file and looks at both sides of the stop: fields filled before it keep
// their values, and later ones are still empty. This pins the order of the loading steps.
TEST(LoadResourcesTest, StoppedLoadingKeepsWhatItMadeAndItsCounts) {
  {
    GameDataFolder folder({"gameback_3.jpg"});
    GameOnEngine run(folder);
    ASSERT_TRUE(run.ok());
    CLinkGame& g = run.game();
    EXPECT_FALSE(g.LoadResources());
    // The count covers only images that did load: the third file is missing, so it stays at 2 and
    // indexes 0 and 1 are filled.
    EXPECT_EQ(g.m_nBackCount, 2);
    EXPECT_NE(g.m_texBack[1], 0u);
    EXPECT_EQ(g.m_texBack[2], 0u);
    // The background sprite comes after the last background image, so it is missing here, while
    // the GUI and the menu font were made before the images.
    EXPECT_EQ(g.m_pSprBack, nullptr);
    EXPECT_NE(g.m_pGUI, nullptr);
    EXPECT_NE(g.m_pFntMenu, nullptr);
    EXPECT_EQ(g.m_sndMenu, 0u);
  }
  {
    GameDataFolder folder({"back_2.ogg"});
    GameOnEngine run(folder);
    ASSERT_TRUE(run.ok());
    CLinkGame& g = run.game();
    EXPECT_FALSE(g.LoadResources());
    EXPECT_EQ(g.m_nBackMusicCount, 1);
    EXPECT_NE(g.m_sndBackMusic[0], 0u);
    EXPECT_EQ(g.m_sndStart, 0u);
  }
  // Each field holds its own file: the one of the missing file stays empty.
  {
    GameDataFolder folder({"resort.ogg"});
    GameOnEngine run(folder);
    ASSERT_TRUE(run.ok());
    CLinkGame& g = run.game();
    EXPECT_FALSE(g.LoadResources());
    EXPECT_NE(g.m_sndHint, 0u);
    EXPECT_EQ(g.m_sndResort, 0u);
  }
  {
    GameDataFolder folder({"audio_volume_muted.png"});
    GameOnEngine run(folder);
    ASSERT_TRUE(run.ok());
    CLinkGame& g = run.game();
    EXPECT_FALSE(g.LoadResources());
    EXPECT_NE(g.m_texMusic, 0u);
    EXPECT_EQ(g.m_texMuted, 0u);
  }
  {
    GameDataFolder folder({"win.png"});
    GameOnEngine run(folder);
    ASSERT_TRUE(run.ok());
    CLinkGame& g = run.game();
    EXPECT_FALSE(g.LoadResources());
    EXPECT_NE(g.m_pSprLose, nullptr);
    EXPECT_EQ(g.m_pSprWin, nullptr);
    EXPECT_EQ(g.m_texGamePause, 0u);
    // The pause picture comes after win.png and the trail before it, so the first is empty and the
    // second is there.
    EXPECT_NE(g.m_pParTrail, nullptr);
  }
}

// The run with trail.psi is the control: it proves that five updates are enough for particles to
// appear, so 0 in the other run means no emission rather than too little time.
TEST(LoadResourcesTest, TrailWithoutItsDescriptionEmitsNothing) {
  for (bool withDescription : {true, false}) {
    SCOPED_TRACE(withDescription);
    GameDataFolder folder(withDescription ? std::set<std::string>{} : std::set<std::string>{"trail.psi"});
    GameOnEngine run(folder);
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.game().LoadResources());
    hgeParticleSystem* trail = run.game().m_pParTrail;
    // The trail object exists even without its description file; only its output differs.
    ASSERT_NE(trail, nullptr);
    trail->FireAt(100, 100);
    // Five steps of 0.05 s, a quarter of a second in all.
    for (int i = 0; i < 5; ++i) trail->Update(0.05f);
    if (withDescription) {
      EXPECT_GT(trail->GetParticlesAlive(), 0);
    } else {
      EXPECT_EQ(trail->GetParticlesAlive(), 0);
    }
  }
}

// Each handle and pointer still has its start value here, so the release must cope with empty
// fields and free nothing.
TEST(LoadResourcesTest, ReleaseWithoutAnyLoadingIsClean) {
  GameDataFolder folder;
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  run.game().ReleaseResources();
  ExpectNothingHeld(run.game());
  EXPECT_EQ(run.Made().badFrees, 0);
}

// Through the engine set-up: the message box, then the release at shutdown.
TEST(LoadResourcesTest, FailedLoadingInTheSetUpShowsTheMessageAndReleasesCleanly) {
  GameDataFolder folder({"link.ogg"});
  engine_testing::SetProgramFolder(folder.path());
  HWND parent = MakeTopWindow(900, 600);
  ASSERT_NE(parent, nullptr);
  // There is no GameOnEngine here to do the subtraction, so the counts at the start are kept and
  // later ones are compared with them.
  const engine_testing::LiveCounts before = engine_testing::Live();
  std::vector<std::wstring> texts;
  std::vector<std::wstring> captions;
  // Stands in for the real message box, which would wait for a click and hang the test. The lambda
  // holds references to the local vectors, so the hook is taken off right after InitEngine.
  Win32SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t* caption, UINT) {
    texts.push_back(text);
    captions.push_back(caption);
    return IDOK;
  });
  CLinkGame game(parent);
  // InitEngine takes no argument and reaches the game through this global, so it must be set
  // first.
  g_pGame = &game;
  InitEngine();
  Win32SetMessageBoxHook(nullptr);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], L"Load resource failed！please reinstall this program！");
  EXPECT_EQ(captions[0], L"Error");
  // A failed loading must not start the game's thread.
  EXPECT_EQ(game.m_hThread, nullptr);
  EXPECT_NE(game.m_sndSel, 0u);
  EXPECT_EQ(game.m_sndLink, 0u);
  // "menu.wav", the 3 music files, then start and select: 6 effects before link.ogg stops the
  // loading.
  EXPECT_EQ(engine_testing::Live().effects - before.effects, 1 + 3 + 2);

  ASSERT_NE(game.m_pHGE, nullptr);
  // Textures and effects are given back through the engine, so this comes before the shutdown and
  // while m_pHGE is still set.
  game.ReleaseResources();
  EXPECT_EQ(engine_testing::Live().textures, before.textures);
  EXPECT_EQ(engine_testing::Live().effects, before.effects);
  EXPECT_EQ(engine_testing::Live().badFrees, before.badFrees);
  ExpectNothingHeld(game);
  game.m_pHGE->Resource_RemoveAllPacks();
  game.m_pHGE->System_Shutdown();
  game.m_pHGE->Release();
  game.m_pHGE = nullptr;
  // The game is a local object, so the global must not go on pointing to it after the test.
  g_pGame = nullptr;
  engine_testing::SetProgramFolder("");
  DestroyWindow(parent);
  PumpMessages();
}

// The tile images do not depend on LoadResources: LoadElements runs here on its own and makes two
// textures, the selection frame and the atlas.
TEST(LoadElementsTest, TileImagesLoadOnceAndGoBackWithTheRelease) {
  GameDataFolder folder;
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  CLinkGame& g = run.game();
  ASSERT_TRUE(g.LoadElements());
  EXPECT_TRUE(g.m_bElemLoaded);
  EXPECT_EQ(run.Made().textures, 2);
  ExpectRect(g.m_pSprSel, 0, 0, 60, 60);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    // The ten tile pictures lie below each other in one atlas: k = 0 starts at y 0 and k = 9 at
    // 540, ending at 600.
    ExpectRect(g.m_pSprElem[k], 0, 60.0f * k, 60, 60);
    EXPECT_EQ(g.m_pSprElem[k]->GetTexture(), g.m_texElement);
  }
  // Loaded already: nothing is made again.
  EXPECT_TRUE(g.LoadElements());
  EXPECT_EQ(run.Made().textures, 2);

  g.FreeElements();
  EXPECT_FALSE(g.m_bElemLoaded);
  EXPECT_EQ(g.m_texSel, 0u);
  EXPECT_EQ(g.m_pSprSel, nullptr);
  for (hgeSprite* sprite : g.m_pSprElem) EXPECT_EQ(sprite, nullptr);
  EXPECT_EQ(run.Made().textures, 0);
  EXPECT_EQ(run.Made().badFrees, 0);
}

// Shows which parts survive a failed attempt. The frame comes first, so without Sel.png nothing is
// made, and without the atlas the frame alone remains.
TEST(LoadElementsTest, MissingImagesFailAndALaterChoiceTriesAgain) {
  {
    GameDataFolder folder({"Sel.png"});
    GameOnEngine run(folder);
    ASSERT_TRUE(run.ok());
    EXPECT_FALSE(run.game().LoadElements());
    EXPECT_EQ(run.game().m_pSprSel, nullptr);
    EXPECT_EQ(run.Made().textures, 0);
  }
  GameDataFolder folder({"VorrelElement.png"});
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  CLinkGame& g = run.game();
  EXPECT_FALSE(g.LoadElements());
  EXPECT_FALSE(g.m_bElemLoaded);
  EXPECT_NE(g.m_pSprSel, nullptr);  // what came before the atlas stays
  EXPECT_EQ(g.m_pSprElem[0], nullptr);
  EXPECT_EQ(run.Made().textures, 1);

  // The atlas is there at the next choice; the selection frame is not made twice.
  folder.Add("VorrelElement.png");
  EXPECT_TRUE(g.LoadElements());
  EXPECT_TRUE(g.m_bElemLoaded);
  // One texture from the failed attempt plus the atlas. A second frame would make this 3 and leave
  // the first without an owner.
  EXPECT_EQ(run.Made().textures, 2);
  g.ReleaseResources();
  EXPECT_EQ(run.Made().textures, 0);
  EXPECT_EQ(run.Made().badFrees, 0);
}

// m_bElemLoaded is false after the failed attempt although the frame's texture is held, so the
// release may not rely on that flag to decide whether there is anything to free.
TEST(LoadElementsTest, ReleaseAfterAFailedTileLoadingGivesTheSelectionFrameBack) {
  GameDataFolder folder({"VorrelElement.png"});
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  EXPECT_FALSE(run.game().LoadElements());
  run.game().ReleaseResources();
  EXPECT_EQ(run.Made().textures, 0);
  EXPECT_EQ(run.Made().badFrees, 0);
  ExpectNothingHeld(run.game());
}

TEST(ReleaseResourcesTest, TileFontsAndLinkFinderGoWithTheRelease) {
  GameDataFolder folder;
  GameOnEngine run(folder);
  ASSERT_TRUE(run.ok());
  CLinkGame& g = run.game();
  ASSERT_TRUE(g.LoadResources());
  // A change of mode: the frame callback gives the old pair back and makes a new one.
  g.m_pGfxFontValue = new GfxFont(L"Microsoft YaHei", 20, FALSE, FALSE, TRUE);
  g.m_pGfxFontKey = new GfxFont(L"SimSun", 24, TRUE, FALSE, TRUE);
  // Text is drawn before the font is deleted, so the check also covers a font that has been in
  // use, not just a fresh one.
  g.m_pGfxFontValue->Render(10, 10, L"拼音");
  // The fields are filled again right below. Overwriting them without this step would leave the
  // old pair with no owner.
  DeleteGfxFont(g.m_pGfxFontValue);
  DeleteGfxFont(g.m_pGfxFontKey);
  g.m_pGfxFontValue = new GfxFont(L"Microsoft YaHei", 20, FALSE, FALSE, TRUE);
  g.m_pGfxFontKey = new GfxFont(L"SimSun", 24, TRUE, FALSE, TRUE);
  g.m_pGfxFontKey->Render(10, 10, L"字");
  // The parentheses zero the buffer, so it starts as an empty string. The game owns it from here
  // on: ReleaseResources must free it and clear the pointer, which ExpectNothingHeld checks.
  g.m_pszText = new wchar_t[255]();
  g.ReleaseResources();
  EXPECT_EQ(run.Made().textures, 0);
  EXPECT_EQ(run.Made().effects, 0);
  EXPECT_EQ(run.Made().badFrees, 0);
  ExpectNothingHeld(g);
}
