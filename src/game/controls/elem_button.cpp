/*
 * Runs one board tile or, without a face sprite, a two-frame switch. A press writes the control's
 * id into the game's two selection slots, and Render reads those slots back to decide whether the
 * selection frame stays. Update follows the game state to tint, disable and re-enable the tile.
 * Drawing uses rect alone, so a change of m_fX or m_fY shows only after UpdateRect.
 */
#include "game/controls/elem_button.h"

#include "engine/hge_animation.h"
#include "engine/hge_sprite.h"
#include "game/controls/speech_request.h"
#include "game/fonts/gfx_font.h"
#include "game/link_game.h"

namespace {

constexpr int kTileSize = 60;
constexpr int kColumns = 15;
constexpr int kCells = 120;
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kHover = 0xFFFF9900;
constexpr DWORD kGreyLost = 0xFF999999;
constexpr DWORD kDimmedPaused = 0x30999999;

}  // namespace

CElemButton::CElemButton(hgeSprite* face, int _id, CLinkGame* game, hgeSprite* selected, HEFFECT sndClick,
                         hgeAnimation* ani, GfxFont* font, int x, int y, int w, int h) {
  id = _id;
  m_pGame = game;
  m_nWidth = w;
  m_nHeight = h;
  if (face != nullptr) {
    m_bTile = 1;
    m_nWidth = kTileSize;
    m_nHeight = kTileSize;
    // CreateTiles passes one sprite per colour to many tiles, so each tile needs its own copy:
    // SetColor then tints this tile alone.
    m_pSprFace = new hgeSprite(*face);
    if (selected != nullptr) m_pSprSelected = new hgeSprite(*selected);
  } else if (ani != nullptr) {
    m_pAni = new hgeAnimation(*ani);
  }
  m_sndClick = sndClick;
  m_pFont = font;

  if (m_bTile) {
    m_nCell = id - ID_TILE_BASE;
    // Cells count row by row: cell 37 is column 7, row 2, since 37 = 2 * 15 + 7.
    m_nCol = m_nCell % kColumns;
    m_nRow = m_nCell / kColumns;
    PlaceTile();
  } else {
    m_fX = static_cast<float>(x);
    m_fY = static_cast<float>(y);
  }

  bStatic = false;
  bVisible = true;
  bEnabled = true;
  UpdateRect();
}

CElemButton::~CElemButton() {
  delete m_pSprFace;
  delete m_pSprSelected;
  delete m_pAni;
}

void CElemButton::PlaceTile() {
  // With g_nBoardX at -30, column 7 starts at -30 + 420 - 4 = 386.
  m_fX = static_cast<float>(g_nBoardX + kTileSize * m_nCol - 4);
  m_fY = static_cast<float>(g_nBoardY + kTileSize * m_nRow);
}

void CElemButton::UpdateRect() {
  rect.Set(m_fX, m_fY, m_fX + static_cast<float>(m_nWidth), m_fY + static_cast<float>(m_nHeight));
}

bool CElemButton::SetPos(int x, int y) {
  if (m_bTile) {
    PlaceTile();
  } else {
    m_fX = static_cast<float>(x);
    m_fY = static_cast<float>(y);
  }
  UpdateRect();
  return true;
}

void CElemButton::Render() {
  if (m_bHide || !bVisible) return;
  // A tile pressed while both slots hold other ids is marked selected but gets no slot; the mark
  // is dropped here before the frame is drawn.
  if (m_pGame != nullptr && m_pGame->m_nSel1 != id && m_pGame->m_nSel2 != id) m_bSelected = false;

  if (m_pSprFace != nullptr) m_pSprFace->Render(rect.x1, rect.y1);
  if (m_bSelected && m_pSprSelected != nullptr) m_pSprSelected->Render(rect.x1, rect.y1);

  if (m_pFont != nullptr && m_pGame != nullptr &&
      (m_pGame->m_nGameState == GAME_PLAYING || m_pGame->m_nGameState == GAME_OVER)) {
    const SIZE size = m_pFont->GetTextSize(m_szText);
    const int cx = static_cast<int>(size.cx);
    const int cy = static_cast<int>(size.cy);
    const float y = rect.y1 + static_cast<float>((kTileSize - cy) / 2);
    // A text 40 wide starts 10 in from the edge; one of 60 or more starts at the left edge and
    // runs over the right.
    const float x = cx < kTileSize ? rect.x1 + static_cast<float>((kTileSize - cx) / 2) : rect.x1;
    m_pFont->Render(x, y, m_szText);
  }

  if (m_pAni != nullptr) m_pAni->Render(rect.x1, rect.y1);
}

void CElemButton::Update(float) {
  if (m_bHide) {
    // m_bHide is a one-time request: bVisible takes over before the flag is cleared, so Render
    // draws nothing in between.
    bVisible = false;
    m_bHide = false;
  } else if (m_pSprFace != nullptr && m_pGame != nullptr) {
    const int state = m_pGame->m_nGameState;
    if (state == GAME_OVER && m_pGame->m_bLose) {
      bEnabled = false;
      m_pSprFace->SetColor(kGreyLost);
    } else if (state == GAME_PAUSED) {
      m_nShade = 2;
      bEnabled = false;
      m_pSprFace->SetColor(kDimmedPaused);
    } else if (state == GAME_PLAYING && m_nShade == 2) {
      // Shade 2 records that the pause disabled the tile. Restoring once, not on every update,
      // keeps the hover tint during play.
      m_nShade = 1;
      bEnabled = true;
      m_pSprFace->SetColor(kWhite);
    }
  }
  if (m_pAni != nullptr) m_pAni->SetFrame(m_bToggleOn != 0 ? 0 : 1);
}

bool CElemButton::MouseLButton(bool bDown) {
  if (bDown && m_bTile && m_pGame != nullptr) {
    if (m_pGame->m_bSound && m_pGame->m_pHGE != nullptr) m_pGame->m_pHGE->Effect_Play(m_sndClick);
    m_bSelected = true;
    // A second press on a selected tile changes no slot, so one tile cannot fill both.
    if (m_pGame->m_nSel1 != id && m_pGame->m_nSel2 != id) {
      if (m_pGame->m_nSel1 == -1) {
        m_pGame->m_nSel1 = id;
      } else if (m_pGame->m_nSel2 == -1) {
        m_pGame->m_nSel2 = id;
      }
    }
  }
  return !bDown;
}

void CElemButton::MouseOver(bool bOver) {
  if (bOver) {
    if (m_bTile) {
      if (m_pGame != nullptr && m_pGame->m_pHGE != nullptr) {
        const HWND parent = m_pGame->m_pHGE->System_GetStateHwnd(HGE_HWNDPARENT);
        PostSpeechRequest(parent, m_pGame->m_pszText, m_szSpeech);
      }
      if (m_pSprFace != nullptr) m_pSprFace->SetColor(kHover);
    } else if (m_pAni != nullptr) {
      m_pAni->SetColor(kHover);
    }
  } else if (m_bTile) {
    if (m_pSprFace != nullptr) m_pSprFace->SetColor(kWhite);
  } else if (m_pAni != nullptr) {
    m_pAni->SetColor(kWhite);
  }
}

BlockPos IdToCell(int id) {
  const int cell = id - ID_TILE_BASE;
  // The range check comes first because a negative cell would give a meaningless remainder; the
  // last tile, cell 119, is column 14, row 7.
  if (cell < 0 || cell >= kCells) return BlockPos();
  return BlockPos(cell % kColumns, cell / kColumns);
}
