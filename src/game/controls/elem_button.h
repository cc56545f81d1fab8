// The control of one board tile: a 60x60 face in the tile's colour, the text of its side of a
// word while a game runs or is over, and a selection frame while it is selected. The same class
// makes the two sound switches, which show one frame of a two-frame picture instead of a face.
#pragma once

#include "board/block_pos.h"
#include "engine/hge.h"
#include "engine/hge_gui_object.h"

class hgeSprite;
class hgeAnimation;
class GfxFont;
class CLinkGame;

class CElemButton : public hgeGUIObject {
 public:
  // A face sprite makes a tile of control id 50 + cell, placed from its cell and the board
  // origin (x, y, w and h are not used); no face sprite makes a switch at (x, y), w x h.
  // The sprites and the animation are copied; the control owns the copies only.
  CElemButton(hgeSprite* face, int id, CLinkGame* game, hgeSprite* selected, HEFFECT sndClick,
              hgeAnimation* ani, GfxFont* font, int x, int y, int w, int h);
  ~CElemButton() override;

  void Render() override;
  void Update(float dt) override;
  void MouseOver(bool bOver) override;
  bool MouseLButton(bool bDown) override;

  // A tile goes back to its cell for the current board origin; a switch moves to (x, y).
  bool SetPos(int x, int y);

  hgeSprite* m_pSprFace = nullptr;
  hgeSprite* m_pSprSelected = nullptr;
  CLinkGame* m_pGame = nullptr;
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  int m_nCol = 0;
  int m_nRow = 0;
  int m_nCell = 0;
  HEFFECT m_sndClick = 0;
  hgeAnimation* m_pAni = nullptr;
  bool m_bHide = false;
  int m_nKind = 0;
  int m_nWord = 0;
  wchar_t m_szText[255] = {};
  wchar_t m_szSpeech[32] = {};
  GfxFont* m_pFont = nullptr;
  int m_nShade = 1;
  int m_bTile = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_bToggleOn = 1;
  bool m_bSelected = false;

 private:
  // Left and top edge of the tile of this column and row for the current board origin.
  void PlaceTile();
  void UpdateRect();
};

// Column (x) and row (y) of the tile with this control id; (-1, -1) for an id that is no tile's
// (below 50 or above 169).
BlockPos IdToCell(int id);
