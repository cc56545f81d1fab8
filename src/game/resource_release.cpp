// Release of the game's resources at shutdown, each once, skipping whatever was never made.
#include "board/link_finder.h"
#include "engine/hge_animation.h"
#include "engine/hge_gui.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "game/controls/speech_request.h"
#include "game/fonts/bitmap_font.h"
#include "game/fonts/gfx_font.h"
#include "game/link_game.h"

namespace {

constexpr int kBackgrounds = 4;
constexpr int kBackMusic = 3;

void FreeTexture(HGE* hge, HTEXTURE& tex) {
  if (tex != 0 && hge != nullptr) hge->Texture_Free(tex);
  tex = 0;
}

void FreeEffect(HGE* hge, HEFFECT& eff) {
  if (eff != 0 && hge != nullptr) hge->Effect_Free(eff);
  eff = 0;
}

template <typename T>
void DeleteObject(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

void DeleteGfxFont(GfxFont* font) { delete font; }

void CLinkGame::FreeBackgrounds() {
  for (int i = 0; i < kBackgrounds; ++i) FreeTexture(m_pHGE, m_texBack[i]);
  DeleteObject(m_pSprBack);
}

void CLinkGame::FreeElements() {
  FreeTexture(m_pHGE, m_texSel);
  FreeTexture(m_pHGE, m_texElement);
  for (hgeSprite*& sprite : m_pSprElem) DeleteObject(sprite);
  DeleteObject(m_pSprSel);
  m_bElemLoaded = false;
}

void CLinkGame::ReleaseResources() {
  HGE* hge = m_pHGE;

  // The GUI deletes every control still in it: menu items, toolbar, switches and tiles.
  DeleteObject(m_pGUI);
  for (CElemButton*& tile : m_pElem) tile = nullptr;

  // A pronunciation request still waiting for the dialog reads nothing once the buffer is gone.
  CancelSpeechRequest(m_pszText);
  delete[] m_pszText;
  m_pszText = nullptr;

  FreeBackgrounds();

  for (HTEXTURE* tex : {&m_texStart, &m_texTimeBar, &m_texHint, &m_texReset, &m_texPause, &m_texReturn}) {
    FreeTexture(hge, *tex);
  }

  for (HEFFECT* eff : {&m_sndStart, &m_sndSel, &m_sndLink, &m_sndGameOver, &m_sndTimeNotify, &m_sndHint, &m_sndResort}) {
    FreeEffect(hge, *eff);
  }
  for (int i = 0; i < kBackMusic; ++i) FreeEffect(hge, m_sndBackMusic[i]);
  FreeEffect(hge, m_sndMenu);

  FreeTexture(hge, m_texMusic);
  FreeTexture(hge, m_texMuted);

  FreeTexture(hge, m_texLose);
  DeleteObject(m_pSprLose);
  FreeTexture(hge, m_texWin);
  DeleteObject(m_pSprWin);
  FreeTexture(hge, m_texGamePause);
  DeleteObject(m_pSprGamePause);

  if (m_pGfxFontValue != nullptr) DeleteGfxFont(m_pGfxFontValue);
  m_pGfxFontValue = nullptr;
  if (m_pGfxFontKey != nullptr) DeleteGfxFont(m_pGfxFontKey);
  m_pGfxFontKey = nullptr;
  DeleteObject(m_pFntMenu);
  DeleteObject(m_pFntButton);

  DeleteObject(m_pSprTimeFill);
  DeleteObject(m_pSprTimeEmpty);
  DeleteObject(m_pSprTimeLeft);
  DeleteObject(m_pSprTimeRight);

  DeleteObject(m_pSprSelect);
  DeleteObject(m_pSprSelectPy);
  FreeTexture(hge, m_texSelect);
  FreeTexture(hge, m_texSelectPy);

  // A tile loading that failed half-way has left its selection frame behind: it goes too.
  if (m_bElemLoaded || m_texSel != 0 || m_pSprSel != nullptr) FreeElements();

  FreeTexture(hge, m_texParticles);
  DeleteObject(m_pSprParticle);
  DeleteObject(m_pParTrail);

  DeleteObject(m_pLinkFinder);

  DeleteObject(m_pAniMuted);
  DeleteObject(m_pAniMusic);
}
