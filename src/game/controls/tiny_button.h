// A button of the play screen's toolbar: a picture, a click sound on release, an optional use
// counter shown as a number that disables the button when used up, and a tooltip under the
// button while the mouse is over it.
#pragma once

#include "engine/hge.h"
#include "engine/hge_gui_object.h"

class hgeSprite;
class CBitmapFont;

class CTinyButton : public hgeGUIObject {
 public:
  // The picture's (0, 0, w, h) is shown at (x, y). A tooltip longer than 63 characters is cut
  // after its 63rd.
  CTinyButton(int id, HGE* pHGE, CBitmapFont* font, HTEXTURE tex, float x, float y, float w, float h,
              HEFFECT sndClick, const wchar_t* tip);
  ~CTinyButton() override;

  void Render() override;
  void MouseOver(bool bOver) override;
  bool MouseLButton(bool bDown) override;

  HEFFECT m_sndClick = 0;
  hgeSprite* m_pSprImage = nullptr;
  float m_fHeight = 0.0f;
  float m_fWidth = 0.0f;
  HGE* m_pHGE = nullptr;
  int m_nCount = -1;
  int m_bPressed = 0;
  CBitmapFont* m_pFont = nullptr;
  int m_bOver = 0;
  wchar_t m_szCount[10] = {};
  wchar_t m_szTip[64] = {};
};
