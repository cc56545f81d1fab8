// Loading of the game's resources: packs, fonts, backgrounds, sounds, music, the fixed controls,
// the time bar, the link trail, the state pictures and the board layouts; and the tile images,
// loaded when a level is chosen the first time.
#include <cwchar>

#include "engine/hge_animation.h"
#include "engine/hge_gui.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "game/controls/tiny_button.h"
#include "game/fonts/bitmap_font.h"
#include "game/link_game.h"
#include "pack_password.h"
#include "win32/windows.h"

namespace {

constexpr int kBackgrounds = 4;
constexpr int kBackMusic = 3;
constexpr int kTileColors = 10;
constexpr float kTileSize = 60.0f;

// A picture of the game: its image must load; the sprite shows the whole of it.
bool LoadPicture(HGE* hge, const wchar_t* file, HTEXTURE& tex, hgeSprite*& sprite) {
  tex = hge->Texture_Load(file, 0, false);
  if (tex == 0) return false;
  sprite = new hgeSprite(tex, 0, 0, 0, 0);
  return true;
}

bool HasGlyphs(HGE* hge, const CBitmapFont& font, const wchar_t* file) {
  if (font.m_nGlyphs > 0) return true;
  hge->System_Log(L"The bitmap font %ls gives no glyphs.", file);
  return false;
}

}  // namespace

bool CLinkGame::LoadResources() {
  HGE* hge = m_pHGE;
  if (hge == nullptr) return false;

  // A pack that is not there leaves the engine looking for each file on disk.
  for (const wchar_t* pack : {L"gameres\\verirozi_001.dat", L"gameres\\verirozi_002.dat", L"gameres\\verirozi_004.dat",
                              L"gameres\\verirozi_003.dat"}) {
    hge->Resource_AttachPack(pack, kPackPassword);
  }

  m_pFntMenu = new CBitmapFont(L"english.fnt", false);
  m_pFntButton = new CBitmapFont(L"yahei_english.fnt", false);
  m_pFntButton->SetColor(0xFF000000);
  // A font that gives no glyph, missing or damaged, would leave the menus or the toolbar
  // without a word to click: the game cannot be played without it.
  if (!HasGlyphs(hge, *m_pFntMenu, L"english.fnt") || !HasGlyphs(hge, *m_pFntButton, L"yahei_english.fnt")) return false;

  RECT rc = {};
  GetClientRect(m_hwndParent, &rc);

  m_pGUI = new hgeGUI();

  if (!LoadBackgrounds()) return false;

  m_sndMenu = hge->Effect_Load(L"menu.wav", 0);
  if (m_sndMenu == 0) return false;

  m_nBackMusicCount = 0;
  for (int n = 1; n <= kBackMusic; ++n) {
    wchar_t name[32] = {};
    std::swprintf(name, 32, L"back_%d.ogg", n);
    m_sndBackMusic[n - 1] = hge->Effect_Load(name, 0);
    if (m_sndBackMusic[n - 1] == 0) return false;
    ++m_nBackMusicCount;
  }

  // The main menu's items are the first controls of the GUI.
  BuildMainMenu(&rc, m_sndMenu);

  struct {
    const wchar_t* file;
    HEFFECT& field;
  } const sounds[] = {{L"start.ogg", m_sndStart},         {L"sel.ogg", m_sndSel},   {L"link.ogg", m_sndLink},
                      {L"gameover.ogg", m_sndGameOver},   {L"timenotify.ogg", m_sndTimeNotify},
                      {L"hint.ogg", m_sndHint},           {L"resort.ogg", m_sndResort}};
  for (const auto& sound : sounds) {
    sound.field = hge->Effect_Load(sound.file, 0);
    if (sound.field == 0) return false;
  }

  m_texMusic = hge->Texture_Load(L"music.png", 0, false);
  if (m_texMusic == 0) return false;
  m_texMuted = hge->Texture_Load(L"audio_volume_muted.png", 0, false);
  if (m_texMuted == 0) return false;

  // Frame 0 shows a switch on, frame 1 off; the switch control picks the frame.
  m_pAniMusic = new hgeAnimation(m_texMusic, 2, 1.0f, 0, 0, 32, 32);
  m_pAniMusic->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP | HGEANIM_NOPINGPONG);
  m_pAniMuted = new hgeAnimation(m_texMuted, 2, 1.0f, 0, 0, 32, 32);
  m_pAniMuted->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP | HGEANIM_NOPINGPONG);

  // The two sound switches at the client's bottom-right corner.
  const int w = rc.right;
  const int h = rc.bottom;
  m_pGUI->AddCtrl(new CElemButton(nullptr, ID_TOGGLE_MUSIC, this, nullptr, 0, m_pAniMusic, nullptr, w - 42, h - 42, 32, 32));
  m_pGUI->AddCtrl(new CElemButton(nullptr, ID_TOGGLE_SOUND, this, nullptr, 0, m_pAniMuted, nullptr, w - 84, h - 42, 32, 32));

  m_texTimeBar = hge->Texture_Load(L"timebar_bg.png", 0, false);
  if (m_texTimeBar == 0) return false;
  m_pSprTimeLeft = new hgeSprite(m_texTimeBar, 0, 0, 11, 16);
  m_pSprTimeFill = new hgeSprite(m_texTimeBar, 12, 0, 4, 16);
  m_pSprTimeEmpty = new hgeSprite(m_texTimeBar, 19, 0, 4, 16);
  m_pSprTimeRight = new hgeSprite(m_texTimeBar, 24, 0, 11, 16);

  // A toolbar image that is missing leaves its button without a picture.
  m_texHint = hge->Texture_Load(L"hint.png", 0, false);
  m_texReset = hge->Texture_Load(L"reset.png", 0, false);
  m_texStart = hge->Texture_Load(L"Start.png", 0, false);
  m_texPause = hge->Texture_Load(L"pause.png", 0, false);
  m_texReturn = hge->Texture_Load(L"back.png", 0, false);

  // The toolbar along the top right; Pause shares Start's place.
  struct {
    int id;
    HTEXTURE tex;
    int right;  // distance of x from the client's right edge
    float y, w, h;
    HEFFECT snd;
    const wchar_t* tip;
  } const buttons[] = {
      {ID_BTN_START, m_texStart, 370, 5, 100, 34, m_sndStart, L"Start the game"},
      {ID_BTN_HINT, m_texHint, 260, 5, 100, 34, m_sndHint, L"Tip a select!"},
      {ID_BTN_RESORT, m_texReset, 150, 5, 100, 34, m_sndResort, L"Resort all block!"},
      {ID_BTN_PAUSE, m_texPause, 370, 5, 100, 34, m_sndStart, L"Pause game!"},
      {ID_BTN_BACK, m_texReturn, 40, 6, 32, 32, m_sndStart, L"Return to main menu."},
  };
  for (const auto& b : buttons) {
    m_pGUI->AddCtrl(new CTinyButton(b.id, hge, m_pFntButton, b.tex, static_cast<float>(w - b.right), b.y, b.w, b.h,
                                    b.snd, b.tip));
  }

  // All five buttons start disabled; Pause shares Start's place and starts hidden.
  for (int id : {ID_BTN_START, ID_BTN_HINT, ID_BTN_RESORT, ID_BTN_PAUSE, ID_BTN_BACK}) m_pGUI->EnableCtrl(id, false);
  m_pGUI->ShowCtrl(ID_BTN_PAUSE, false);

  // The link trail. Without its description the emitter emits nothing.
  m_texParticles = hge->Texture_Load(L"particles.png", 0, false);
  m_pSprParticle = new hgeSprite(m_texParticles, 32, 32, 32, 32);
  m_pSprParticle->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
  m_pSprParticle->SetHotSpot(16, 16);
  m_pParTrail = new hgeParticleSystem(L"trail.psi", m_pSprParticle);
  m_pParTrail->Fire();

  if (!LoadPicture(hge, L"Lose.png", m_texLose, m_pSprLose)) return false;
  if (!LoadPicture(hge, L"win.png", m_texWin, m_pSprWin)) return false;
  if (!LoadPicture(hge, L"game_pause.png", m_texGamePause, m_pSprGamePause)) return false;
  if (!LoadPicture(hge, L"select_py.png", m_texSelectPy, m_pSprSelectPy)) return false;
  if (!LoadPicture(hge, L"select.png", m_texSelect, m_pSprSelect)) return false;

  return LoadMaps();
}

bool CLinkGame::LoadBackgrounds() {
  if (m_pHGE == nullptr) return false;
  m_nBackCount = 0;
  for (int n = 1; n <= kBackgrounds; ++n) {
    wchar_t name[32] = {};
    std::swprintf(name, 32, L"gameback_%d.jpg", n);
    m_texBack[n - 1] = m_pHGE->Texture_Load(name, 0, false);
    if (m_texBack[n - 1] == 0) return false;
    ++m_nBackCount;
  }
  m_nCurBack = 0;
  m_pSprBack = new hgeSprite(m_texBack[0], 0, 0, 0, 0);
  return true;
}

bool CLinkGame::LoadElements() {
  if (m_pHGE == nullptr) return false;
  if (m_bElemLoaded) return true;
  // A choice after a failed attempt keeps the selection frame that attempt made.
  if (m_texSel == 0) m_texSel = m_pHGE->Texture_Load(L"Sel.png", 0, false);
  if (m_texSel == 0) return false;
  if (m_pSprSel == nullptr) m_pSprSel = new hgeSprite(m_texSel, 0, 0, kTileSize, kTileSize);

  m_texElement = m_pHGE->Texture_Load(L"VorrelElement.png", 0, false);
  if (m_texElement == 0) return false;
  // The atlas holds the ten tile colours one under the other.
  for (int k = 0; k < kTileColors; ++k) {
    m_pSprElem[k] = new hgeSprite(m_texElement, 0, kTileSize * static_cast<float>(k), kTileSize, kTileSize);
  }
  m_bElemLoaded = true;
  return true;
}
