// The tile controls of the board: made from the board arrays, deleted, and moved after a resize.
#include <cwchar>

#include "engine/hge_gui.h"
#include "game/controls/elem_button.h"
#include "game/link_game.h"

namespace {

constexpr int kRows = 8;
constexpr int kColumns = 15;

// Kinds of the key tile and the value tile in each mode.
int KeyKind(int mode) { return mode == MODE_EXPLANATION ? 4 : mode == MODE_PHRASE ? 2 : 0; }

void CopyText(wchar_t* to, std::size_t size, const wchar_t* from) {
  std::wcsncpy(to, from, size - 1);
  to[size - 1] = 0;
}

}  // namespace

void CLinkGame::CreateTiles() {
  if (m_pGUI == nullptr) return;
  const int keyKind = KeyKind(m_nMode);
  const int words = static_cast<int>(m_vecWords.size());
  for (int colour = 0; colour <= 9; ++colour) {
    for (int row = 0; row < kRows; ++row) {
      for (int col = kColumns - 1; col >= 0; --col) {
        const int cell = row * kColumns + col;
        if (m_nBoard[cell] != colour) continue;
        const int word = m_nBoardWord[cell];
        if (word < 0 || word >= words) continue;  // never drawn by the fill: no tile to show

        auto* tile = new CElemButton(m_pSprElem[colour], ID_TILE_BASE + cell, this, m_pSprSel, m_sndSel, nullptr,
                                     m_pGfxFontKey, 0, 0, 0, 0);
        m_pElem[ID_TILE_BASE + cell] = tile;

        // The first tile of each two of a word draws which of the two shows the key.
        WordEntry& e = m_vecWords[word];
        bool key;
        if (e.nPending == 0) {
          e.nSide = m_pHGE != nullptr ? m_pHGE->Random_Int(0, 1) : 0;
          e.nPending = 1;
          key = e.nSide == 0;
        } else {
          e.nPending = 0;
          key = e.nSide != 0;
        }
        if (key) {
          CopyText(tile->m_szText, std::size(tile->m_szText), e.szKey);
          tile->m_nKind = keyKind;
        } else {
          CopyText(tile->m_szText, std::size(tile->m_szText), e.szValue);
          tile->m_pFont = m_pGfxFontValue;
          tile->m_nKind = keyKind + 1;
        }
        tile->m_nWord = word;
        CopyText(tile->m_szSpeech, std::size(tile->m_szSpeech), e.szKey);
        m_pGUI->AddCtrl(tile);
      }
    }
  }
}

void CLinkGame::RemoveTiles() {
  if (m_nMapIndex < 0 || m_nMapIndex >= 16 || m_pGUI == nullptr) return;
  const MapData& map = m_maps[m_nMapIndex];
  for (int row = kRows - 1; row >= 0; --row) {
    for (int col = kColumns - 1; col >= 0; --col) {
      if (map.byCells[row][col] == 1) m_pGUI->DelCtrl(ID_TILE_BASE + row * kColumns + col);
    }
  }
}

void CLinkGame::RepositionTiles() {
  if (m_pGUI == nullptr) return;
  for (int row = 0; row < kRows; ++row) {
    for (int col = kColumns - 1; col >= 0; --col) {
      const int cell = row * kColumns + col;
      if (m_nBoard[cell] == -1) continue;
      if (auto* tile = static_cast<CElemButton*>(m_pGUI->GetCtrl(ID_TILE_BASE + cell))) tile->SetPos(0, 0);
    }
  }
}
