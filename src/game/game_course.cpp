// The course of a game: start, reset, the link finder after every change of the board, and the
// reshuffle of a board on which no pair can be matched.
#include <cwchar>
#include <iterator>

#include "board/link_finder.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "game/controls/tiny_button.h"
#include "game/link_game.h"
#include "game/true_pair.h"

int g_nShuffleColor[120];
int g_nShuffleWord[120];

namespace {

constexpr int kCells = 120;
constexpr int kBoardWidth = 15 * 60;
constexpr int kBoardHeight = 8 * 60;

// Reshuffles in a row that one rebuild may start. A board that still holds no pair that can be
// matched after that many deals is left as dealt last; the player may reshuffle or go back.
constexpr int kMaxReshuffles = 100;

// Deals the contents (colour and word together) of the occupied cells anew among them.
void DealBoard(CLinkGame& game) {
  int n = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    if (game.m_nBoard[cell] == -1) continue;
    g_nShuffleColor[n] = game.m_nBoard[cell];
    g_nShuffleWord[n] = game.m_nBoardWord[cell];
    ++n;
  }
  game.m_pHGE->Random_Seed(0);
  for (int cell = 0; cell < kCells; ++cell) {
    if (game.m_nBoard[cell] == -1) continue;
    int k = game.m_pHGE->Random_Int(0, n - 1);
    while (k < 0 || k >= n || g_nShuffleColor[k] == -1) k = game.m_pHGE->Random_Int(0, n - 1);
    game.m_nBoard[cell] = g_nShuffleColor[k];
    game.m_nBoardWord[cell] = g_nShuffleWord[k];
    g_nShuffleColor[k] = -1;
  }
}

// Makes the link finder of the current board; true when some pair of one colour can be linked.
bool NewLinkFinder(CLinkGame& game) {
  delete game.m_pLinkFinder;
  game.m_pLinkFinder = nullptr;
  game.m_pLinkFinder = new CLinkFinder(game.m_nBoard);
  return game.m_pLinkFinder->ComputeLinks();
}

}  // namespace

bool IsTruePair(const CLinkGame& game, const LinkPath& path) {
  if (game.m_pGUI == nullptr || !path.bFound || path.nCount < 2 || path.nCount > 4) return false;
  const BlockPos& a = path.pts[0];
  const BlockPos& b = path.pts[path.nCount - 1];
  auto* tileA = static_cast<CElemButton*>(game.m_pGUI->GetCtrl(ID_TILE_BASE + a.y * 15 + a.x));
  auto* tileB = static_cast<CElemButton*>(game.m_pGUI->GetCtrl(ID_TILE_BASE + b.y * 15 + b.x));
  return tileA != nullptr && tileB != nullptr && tileA->m_nWord == tileB->m_nWord && tileA->m_nKind != tileB->m_nKind;
}

void CLinkGame::StartGame() {
  if (m_pHGE == nullptr) return;
  ResetGame();

  const int w = m_rcClient.right - m_rcClient.left;
  const int h = m_rcClient.bottom - m_rcClient.top;
  g_nBoardX = w > kBoardWidth ? (w - kBoardWidth) / 2 - 30 : -30;
  g_nBoardY = h > kBoardHeight ? (h - kBoardHeight) / 2 : 0;

  m_nSel1 = m_nSel2 = -1;
  m_fTimeLimit = static_cast<float>((m_nLevel * 0.3 + 1.0) * 380.0);
  m_nMaxColor = m_nLevel == 0 ? 1 : m_nLevel == 1 ? 5 : 9;

  // Without backgrounds or music (nothing was loaded) there is nothing to draw from.
  if (m_nBackCount > 0) {
    m_nCurBack = m_pHGE->Random_Int(0, m_nBackCount - 1);
    if (m_nCurBack < 0 || m_nCurBack >= m_nBackCount || m_nCurBack >= 10) m_nCurBack = 0;
    if (m_pSprBack != nullptr) m_pSprBack->SetTexture(m_texBack[m_nCurBack]);
  }

  FillBoard();
  CreateTiles();
  m_nGameState = GAME_PLAYING;

  if (m_nBackMusicCount > 0) {
    int r = m_pHGE->Random_Int(0, m_nBackMusicCount - 1);
    if (r < 0 || r >= m_nBackMusicCount || r >= 10) r = 0;
    m_chnMusic = m_pHGE->Effect_PlayEx(m_sndBackMusic[r], 70, 0, 1.0f, true);
  }

  RebuildLinks();
  for (const int id : {ID_BTN_HINT, ID_BTN_RESORT}) {
    auto* button = static_cast<CTinyButton*>(m_pGUI != nullptr ? m_pGUI->GetCtrl(id) : nullptr);
    if (button == nullptr) continue;
    button->m_nCount = m_nLevel + 5;
    std::swprintf(button->m_szCount, std::size(button->m_szCount), L"%d", button->m_nCount);
  }
  m_fElapsed = 0.0f;
}

void CLinkGame::ResetGame() {
  m_bWin = m_bLose = false;
  if (m_pLinkFinder != nullptr) {
    delete m_pLinkFinder;
    m_pLinkFinder = nullptr;
  }
  if (m_chnMusic != 0 && m_pHGE != nullptr) m_pHGE->Channel_Stop(m_chnMusic);
  RemoveTiles();
  m_bTimeWarned = false;
}

// A rebuild that finds no pair to match reshuffles and looks at the new board in the same way,
// until a pair can be matched. The repetition is a loop, so no board can exhaust the stack.
void CLinkGame::RebuildLinks() {
  for (int reshuffles = 0;; ++reshuffles) {
    const bool linkable = NewLinkFinder(*this);
    const bool dead = !linkable && !m_bWin && m_nRemaining != 0;
    if (!dead) {
      if (m_nRemaining <= 2) return;
      for (LinkPath* path = m_pLinkFinder->GetFirstLink(); path != nullptr; path = m_pLinkFinder->GetNextLink()) {
        if (IsTruePair(*this, *path)) return;
      }
    }
    if (reshuffles == kMaxReshuffles || m_pHGE == nullptr) {
      if (m_pHGE != nullptr)
        m_pHGE->System_Log(L"No pair can be matched after %d reshuffles; the board stays as dealt.", reshuffles);
      return;
    }
    // Only a board on which no pair of one colour can be linked sounds its reshuffle.
    if (dead && m_bSound) m_pHGE->Effect_Play(m_sndResort);
    RemoveTiles();
    DealBoard(*this);
    CreateTiles();
    m_nSel1 = m_nSel2 = -1;
  }
}

void CLinkGame::Resort() {
  if (m_pHGE == nullptr) return;
  RemoveTiles();
  DealBoard(*this);
  CreateTiles();
  RebuildLinks();
  m_nSel1 = m_nSel2 = -1;
}
