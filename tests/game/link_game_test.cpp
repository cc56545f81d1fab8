// The game object's start values: the release after a failed set-up and the first frames read
// them before any game has run.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "game/link_game.h"

namespace {

// N is deduced from the array reference, so the whole array is checked and a bare pointer will not
// compile. T{} is 0 for numbers and null for pointers, which lets one helper serve handles,
// counters and object pointers.
template <typename T, std::size_t N>
bool AllZero(const T (&values)[N]) {
  for (const T& v : values) {
    if (v != T{}) return false;
  }
  return true;
}

TEST(LinkGameTest, StartValues) {
  HWND parent = reinterpret_cast<HWND>(0x1234);
  // Made over memory full of garbage, as a heap object of the main dialog may be.
  alignas(CLinkGame) unsigned char storage[sizeof(CLinkGame)];
  // A field the constructor forgets keeps 0xA5 in each byte, so it reads as neither 0, null nor -1
  // and its check below fails. On zeroed memory such a field could pass by luck.
  std::memset(storage, 0xA5, sizeof storage);
  // Placement new builds the object inside storage and allocates nothing. The parent handle is a
  // made-up number; the test only compares it.
  CLinkGame* game = new (storage) CLinkGame(parent);

  EXPECT_EQ(game->m_hwndParent, parent);
  EXPECT_EQ(game->m_pHGE, nullptr);
  // 0 cannot stand for "no map" because m_maps[0] is a real entry, hence -1. The two selections
  // below use -1 for the same purpose.
  EXPECT_EQ(game->m_nMapIndex, -1);
  EXPECT_EQ(game->m_nMaxColor, 10);
  EXPECT_EQ(game->m_nLevel, 1);
  EXPECT_EQ(game->m_nMode, 0);
  EXPECT_EQ(game->m_nPrevMode, 0);
  EXPECT_EQ(game->m_nGameState, GAME_IDLE);
  EXPECT_EQ(game->m_nSel1, -1);
  EXPECT_EQ(game->m_nSel2, -1);
  EXPECT_EQ(game->m_nStop.load(), 0);
  EXPECT_EQ(game->m_nFrameState.load(), FRAME_IDLE);
  EXPECT_EQ(game->m_bMusic, 1);
  EXPECT_EQ(game->m_bSound, 1);
  EXPECT_FALSE(game->m_bLose);
  EXPECT_FALSE(game->m_bWin);
  EXPECT_FALSE(game->m_bTimeWarned);
  EXPECT_FALSE(game->m_bElemLoaded);
  EXPECT_EQ(game->m_bHelp, 0);
  EXPECT_EQ(game->m_fElapsed, 0.0f);
  EXPECT_EQ(game->m_fTimeLimit, 0.0f);
  EXPECT_EQ(game->m_nRemaining, 0);
  EXPECT_EQ(game->m_nBackCount, 0);
  EXPECT_EQ(game->m_nBackMusicCount, 0);
  EXPECT_EQ(game->m_nCurBack, 0);
  EXPECT_EQ(game->m_chnMusic, 0u);
  EXPECT_EQ(game->m_hThread, nullptr);
  EXPECT_EQ(game->m_pszText, nullptr);
  EXPECT_EQ(game->m_pszPrefix, nullptr);
  EXPECT_TRUE(game->m_vecWords.empty());
  EXPECT_TRUE(game->m_lstTrail.empty());

  EXPECT_TRUE(AllZero(game->m_texBack));
  EXPECT_TRUE(AllZero(game->m_sndBackMusic));
  EXPECT_TRUE(AllZero(game->m_pSprElem));
  EXPECT_TRUE(AllZero(game->m_pElem));
  EXPECT_TRUE(AllZero(game->m_nBoard));
  EXPECT_TRUE(AllZero(game->m_nBoardWord));
  EXPECT_TRUE(AllZero(game->m_nMaxChar));
  EXPECT_TRUE(AllZero(game->m_nMaxExplain));
  EXPECT_TRUE(AllZero(game->m_nMaxPhrase));
  EXPECT_TRUE(AllZero(game->m_szCharPrefix));
  EXPECT_TRUE(AllZero(game->m_szExplainPrefix));
  EXPECT_TRUE(AllZero(game->m_szPhrasePrefix));
  // The cells of a map are a two-dimensional array, so AllZero takes them one row at a time.
  for (const MapData& map : game->m_maps) {
    EXPECT_EQ(map.nTileCount, 0);
    for (const auto& row : map.byCells) EXPECT_TRUE(AllZero(row));
  }
  const RECT& rc = game->m_rcClient;
  // The OR of the four sides is 0 only if each side is 0, negative values included.
  EXPECT_EQ(rc.left | rc.top | rc.right | rc.bottom, 0);

  // Separate fields are copied into a local array so that AllZero can take them. The list is kept
  // by hand: a new texture field is not checked until it is added here.
  const HTEXTURE textures[] = {game->m_texStart,  game->m_texElement, game->m_texSel,       game->m_texHint,
                               game->m_texReset,  game->m_texTimeBar, game->m_texPause,     game->m_texReturn,
                               game->m_texLose,   game->m_texWin,     game->m_texGamePause, game->m_texMusic,
                               game->m_texMuted,  game->m_texSelectPy, game->m_texSelect,   game->m_texParticles};
  EXPECT_TRUE(AllZero(textures));
  const HEFFECT effects[] = {game->m_sndStart,      game->m_sndSel,  game->m_sndLink,   game->m_sndGameOver,
                             game->m_sndTimeNotify, game->m_sndHint, game->m_sndResort, game->m_sndMenu};
  EXPECT_TRUE(AllZero(effects));
  // Pointers to different classes convert to const void*, so they can share one array.
  const void* pointers[] = {game->m_pSprBack,     game->m_pSprSelectPy,  game->m_pSprSelect,   game->m_pAniMusic,
                            game->m_pAniMuted,    game->m_pSprLose,      game->m_pSprWin,      game->m_pSprGamePause,
                            game->m_pSprParticle, game->m_pParTrail,     game->m_pGUI,         game->m_pSprSel,
                            game->m_pSprTimeFill, game->m_pSprTimeLeft,  game->m_pSprTimeRight, game->m_pSprTimeEmpty,
                            game->m_pGfxFontValue, game->m_pGfxFontKey,  game->m_pFntMenu,     game->m_pFntButton,
                            game->m_pLinkFinder};
  EXPECT_TRUE(AllZero(pointers));

  // The object lives in a local buffer, so its destructor is called by hand; delete would try to
  // free stack memory.
  game->~CLinkGame();
}

}  // namespace
