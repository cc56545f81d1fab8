/*
 * Animates a menu title with two timers, where -1 means idle. Enter, Leave and Focus store a start
 * value and a delta and set a timer to 0; Update turns these into the current colours and offset,
 * which Render draws. A running fade goes first, and the focus change waits until it has ended.
 */
#include "game/controls/hge_gui_menu_item.h"

#include "engine/hge_gui.h"
#include "game/fonts/bitmap_font.h"

namespace {

constexpr DWORD kTitle = 0xFFFFE060;
// Same red, green and blue as kTitle with zero alpha, so a fade changes only the opacity.
constexpr DWORD kTitleClear = 0x00FFE060;
constexpr DWORD kTitleFocused = 0xFFFFFFFF;
constexpr DWORD kShadow = 0x30000000;
constexpr DWORD kShadowClear = 0x00000000;
// Update multiplies by 10 and 5, the reciprocals of these two times; a new time needs a new factor
// there.
constexpr float kFadeTime = 0.1f;
constexpr float kFocusTime = 0.2f;
constexpr float kFocusOffset = 4.0f;
constexpr float kShadowShift = 3.0f;

}  // namespace

hgeGUIMenuItem::hgeGUIMenuItem(int _id, CBitmapFont* _font, HEFFECT _sound, float x, float y, float _delay,
                               const wchar_t* _title) {
  id = _id;
  font = _font;
  sound = _sound;
  delay = _delay;
  title = _title;
  bStatic = false;
  bVisible = true;
  bEnabled = true;

  textColor.SetHWColor(kTitle);
  shadowColor.SetHWColor(kShadow);
  offset = 0.0f;
  focusTimer = -1.0f;
  fadeTimer = -1.0f;

  // Without a font the item measures nothing, as with a font whose file did not load.
  titleWidth = font != nullptr && title != nullptr ? font->GetStringWidth(title, true) : 0.0f;
  const float height = font != nullptr ? font->m_fHeight : 0.0f;
  // The box is centred on x: a title 120 wide at x = 400 spans 340 to 460.
  rect.Set(x - titleWidth * 0.5f, y, x + titleWidth * 0.5f, y + height);
}

void hgeGUIMenuItem::SetPos(float x, float y) {
  // The negated tests also turn away NaN, which a plain "<= 0" would let through.
  if (!(x > 0.0f) || !(y > 0.0f) || font == nullptr) return;
  rect.Set(x - titleWidth * 0.5f, y, x + titleWidth * 0.5f, y + font->m_fHeight);
}

void hgeGUIMenuItem::Render() {
  if (font == nullptr || title == nullptr) return;
  // The font has one current colour, so it is set before each of the two draws, and the shadow
  // goes first to lie beneath the title. At full offset 4 the shadow is 7 right and 3 down, the
  // title 4 left and 4 up; rect itself does not move.
  font->SetColor(shadowColor.GetHWColor());
  font->Render(rect.x1 + offset + kShadowShift, rect.y1 + kShadowShift, HGETEXT_LEFT, title);
  font->SetColor(textColor.GetHWColor());
  font->Render(rect.x1 - offset, rect.y1 - offset, HGETEXT_LEFT, title);
}

void hgeGUIMenuItem::Update(float dt) {
  if (fadeTimer != -1.0f) {
    fadeTimer += dt;
    if (fadeTimer >= delay + kFadeTime) {
      textColor = fadeStartColor + fadeColorDelta;
      shadowColor = fadeStartShadow + fadeShadowDelta;
      offset = 0.0f;
      fadeTimer = -1.0f;
    } else if (fadeTimer < delay) {
      textColor = fadeStartColor;
      shadowColor = fadeStartShadow;
    } else {
      // With a delay of 0.2 the start colours hold until 0.2, f is 0.5 at 0.25, and the end is set
      // exactly from 0.3 on.
      const float f = (fadeTimer - delay) * 10.0f;
      textColor = fadeStartColor + fadeColorDelta * f;
      shadowColor = fadeStartShadow + fadeShadowDelta * f;
    }
  } else if (focusTimer != -1.0f) {
    // A Focus call made during a fade leaves this timer at 0, so its change plays in full
    // afterwards.
    focusTimer += dt;
    if (focusTimer >= kFocusTime) {
      textColor = focusStartColor + focusColorDelta;
      offset = focusStartOffset + focusOffsetDelta;
      focusTimer = -1.0f;
    } else {
      const float f = focusTimer * 5.0f;
      textColor = focusStartColor + focusColorDelta * f;
      offset = focusStartOffset + focusOffsetDelta * f;
    }
  }
}

void hgeGUIMenuItem::Enter() {
  const hgeColorRGB end(kTitle);
  const hgeColorRGB endShadow(kShadow);
  fadeStartColor.SetHWColor(kTitleClear);
  fadeColorDelta = end - fadeStartColor;
  fadeStartShadow.SetHWColor(kShadowClear);
  fadeShadowDelta = endShadow - fadeStartShadow;
  fadeTimer = 0.0f;
}

void hgeGUIMenuItem::Leave() {
  const hgeColorRGB end(kTitleClear);
  const hgeColorRGB endShadow(kShadowClear);
  fadeStartColor.SetHWColor(kTitle);
  fadeColorDelta = end - fadeStartColor;
  fadeStartShadow.SetHWColor(kShadow);
  fadeShadowDelta = endShadow - fadeStartShadow;
  fadeTimer = 0.0f;
}

// Reports the fade only; a focus change still running does not count. The exact comparison works
// because -1 is assigned, not computed.
bool hgeGUIMenuItem::IsDone() { return fadeTimer == -1.0f; }

void hgeGUIMenuItem::Focus(bool bFocused) {
  hgeColorRGB end;
  if (bFocused) {
    if (hge != nullptr) hge->Effect_Play(sound);
    focusStartColor.SetHWColor(kTitle);
    end.SetHWColor(kTitleFocused);
    focusStartOffset = 0.0f;
    focusOffsetDelta = kFocusOffset;
  } else {
    focusStartColor.SetHWColor(kTitleFocused);
    end.SetHWColor(kTitle);
    focusStartOffset = kFocusOffset;
    focusOffsetDelta = -kFocusOffset;
  }
  // Going back to gold makes the blue part of this delta negative, as blue falls from 0xFF to
  // 0x60.
  focusColorDelta = end - focusStartColor;
  focusTimer = 0.0f;
}

void hgeGUIMenuItem::MouseOver(bool bOver) {
  if (bOver && gui != nullptr) gui->SetFocus(id);
}

bool hgeGUIMenuItem::MouseLButton(bool bDown) {
  if (bDown) {
    if (hge != nullptr) hge->Effect_Play(sound);
    // The title drops back to its unfocused place while held down and returns to the focused
    // offset on release.
    offset = 0.0f;
    return false;
  }
  offset = kFocusOffset;
  return true;
}

bool hgeGUIMenuItem::KeyClick(int key, int) {
  if (key == HGEK_ENTER || key == HGEK_SPACE) {
    // A key stands for a whole click: the press plays the sound, and the release gives the true
    // result.
    MouseLButton(true);
    return MouseLButton(false);
  }
  return false;
}
