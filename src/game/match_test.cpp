// The hint and the match test of the two selected tiles.
#include "board/link_finder.h"
#include "engine/hge_gui.h"
#include "game/controls/elem_button.h"
#include "game/link_game.h"
#include "game/true_pair.h"

namespace {

constexpr int kColumns = 15;

// Row by row: column 3 of row 2 is cell 2 * 15 + 3 = 33.
int CellIndex(const BlockPos& pos) { return pos.y * kColumns + pos.x; }

TrailPoint PointOf(const BlockPos& pos) {
  TrailPoint point;
  point.fAge = 0.0f;
  point.fLife = 0.1f;
  point.fX = static_cast<float>(g_nBoardX + 60 * pos.x + 26);
  point.fY = static_cast<float>(g_nBoardY + 60 * pos.y + 30);
  return point;
}

}  // namespace

// Selects the two ends of the first link that is also a true pair, and leaves the selection alone
// if there is none. It removes nothing itself.
void CLinkGame::SelectHint() {
  if (m_pLinkFinder == nullptr || m_pGUI == nullptr) return;
  for (LinkPath* path = m_pLinkFinder->GetFirstLink(); path != nullptr; path = m_pLinkFinder->GetNextLink()) {
    if (!IsTruePair(*this, *path)) continue;
    const int a = ID_TILE_BASE + CellIndex(path->pts[0]);
    const int b = ID_TILE_BASE + CellIndex(path->pts[path->nCount - 1]);
    m_nSel1 = a;
    m_nSel2 = b;
    static_cast<CElemButton*>(m_pGUI->GetCtrl(a))->m_bSelected = true;
    static_cast<CElemButton*>(m_pGUI->GetCtrl(b))->m_bSelected = true;
    return;
  }
}

// The selection holds control ids, which become board cells here. A match needs equal board
// values, a path found by the link finder and a true pair.
void CLinkGame::TryMatch() {
  const BlockPos p1 = IdToCell(m_nSel1);
  const BlockPos p2 = IdToCell(m_nSel2);
  bool match = false;
  LinkPath path{};
  // A slot that holds no tile's id (nothing of the board) cannot be matched.
  if (p1.x >= 0 && p2.x >= 0 && m_pLinkFinder != nullptr && m_pGUI != nullptr) {
    const int c1 = CellIndex(p1);
    const int c2 = CellIndex(p2);
    if (m_nBoard[c1] == m_nBoard[c2]) {
      path = m_pLinkFinder->m_paths[c1][p2.y][p2.x];
      match = path.bFound && IsTruePair(*this, path);
    }
  }
  if (!match) {
    // The tile chosen last becomes the first of the next pair.
    m_nSel1 = m_nSel2;
    m_nSel2 = -1;
    return;
  }

  // A match gives time back, half a second per path point: 3 points take 1.5 off the elapsed time,
  // which stops at zero.
  m_fElapsed -= 0.5f * static_cast<float>(path.nCount);
  if (m_fElapsed < 0.0f) m_fElapsed = 0.0f;
  if (m_bSound && m_pHGE != nullptr) m_pHGE->Effect_Play(m_sndLink);
  m_bTimeWarned = false;

  m_lstTrail.push_back(PointOf(path.pts[0]));
  AddTrailPoints(path);
  m_lstTrail.push_back(PointOf(path.pts[path.nCount - 1]));

  m_nBoard[CellIndex(p2)] = -1;
  m_nBoard[CellIndex(p1)] = -1;
  for (const int id : {m_nSel1, m_nSel2}) {
    // m_pElem is indexed by control id, not by cell. The tile is hidden and disabled, not deleted.
    CElemButton* tile = m_pElem[id];
    tile->m_bHide = true;
    tile->bEnabled = false;
  }
  m_nRemaining -= 2;
  m_nSel1 = m_nSel2 = -1;
  // Comes last because the new links must be worked out from the board with both cells already
  // emptied.
  RebuildLinks();
}
