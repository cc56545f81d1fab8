// One entry of the main menu or the level menu: a one-line title in the menu font with a faint
// drop shadow. It fades in after its own delay when the GUI is entered and out when it leaves,
// brightens from gold to white and slides up and left while it holds the keyboard focus, plays
// the menu sound on taking the focus and on a press, and makes the GUI report its id when it is
// clicked or Enter or Space is pressed while it has the focus.
#pragma once

#include "engine/hge.h"
#include "engine/hge_color.h"
#include "engine/hge_gui_object.h"

class CBitmapFont;

class hgeGUIMenuItem : public hgeGUIObject {
 public:
  // x is the centre of the title, y its top; the title is neither copied nor owned, and the
  // item needs a font.
  hgeGUIMenuItem(int id, CBitmapFont* font, HEFFECT sound, float x, float y, float delay, const wchar_t* title);

  // Moves the title's box to centre x and top y; a coordinate that is not positive, or an item
  // without a font, moves nothing.
  void SetPos(float x, float y);

  void Render() override;
  void Update(float dt) override;
  void Enter() override;
  void Leave() override;
  bool IsDone() override;
  void Focus(bool bFocused) override;
  void MouseOver(bool bOver) override;
  bool MouseLButton(bool bDown) override;
  bool KeyClick(int key, int chr) override;

  CBitmapFont* font = nullptr;
  HEFFECT sound = 0;
  float delay = 0.0f;
  float titleWidth = 0.0f;
  const wchar_t* title = nullptr;
  hgeColorRGB focusStartColor;
  hgeColorRGB focusColorDelta;
  hgeColorRGB fadeStartColor;
  hgeColorRGB fadeColorDelta;
  hgeColorRGB fadeStartShadow;
  hgeColorRGB fadeShadowDelta;
  hgeColorRGB textColor;
  hgeColorRGB shadowColor;
  float focusStartOffset = 0.0f;
  float focusOffsetDelta = 0.0f;
  float offset = 0.0f;
  float focusTimer = -1.0f;
  float fadeTimer = -1.0f;
};
