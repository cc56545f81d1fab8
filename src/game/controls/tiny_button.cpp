/*
 * Draws a toolbar picture whose tint follows its state and counts its uses on release. A press
 * sets the tint and m_bPressed; the release clears both, updates the counter, plays the sound and
 * returns true. Render chooses the tint for the disabled and the idle state and leaves a pressed
 * button's colour alone.
 */
#include "game/controls/tiny_button.h"

#include <climits>
#include <cwchar>

#include "engine/hge_sprite.h"
#include "game/fonts/bitmap_font.h"
#include "win32/windows.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kPressed = 0xFFEB7CA9;
constexpr DWORD kDisabled = 0xFF888888;

}  // namespace

CTinyButton::CTinyButton(int _id, HGE* pHGE, CBitmapFont* font, HTEXTURE tex, float x, float y, float w, float h,
                         HEFFECT sndClick, const wchar_t* tip) {
  m_fWidth = w;
  m_fHeight = h;
  m_pHGE = pHGE;
  id = _id;
  if (tip != nullptr) {
    const std::size_t room = sizeof(m_szTip) / sizeof(m_szTip[0]) - 1;
    std::size_t i = 0;
    for (; i < room && tip[i] != 0; ++i) m_szTip[i] = tip[i];
    m_szTip[i] = 0;
  }
  m_pSprImage = new hgeSprite(tex, 0, 0, w, h);
  m_sndClick = sndClick;
  m_pFont = font;
  // A negative count means unlimited use: it never reaches 0, so the button is neither numbered
  // nor disabled by it.
  m_nCount = -1;
  m_bPressed = 0;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  rect.Set(x, y, x + w, y + h);
  m_bOver = 0;
}

CTinyButton::~CTinyButton() { delete m_pSprImage; }

void CTinyButton::Render() {
  if (!bEnabled) {
    m_pSprImage->SetColor(kDisabled);
  } else if (!m_bPressed) {
    m_pSprImage->SetColor(kWhite);
  }
  m_pSprImage->Render(rect.x1, rect.y1);

  if (m_pFont == nullptr) return;
  if (m_szCount[0] != 0) m_pFont->Render(rect.x1 + 13, rect.y1 + 8, HGETEXT_LEFT, m_szCount);

  if (m_bOver && m_szTip[0] != 0) {
    const int width = static_cast<int>(m_pFont->GetStringWidth(m_szTip, true));
    const float y = rect.y1 + m_fHeight + 5;
    float x = rect.x1;
    RECT client = {};
    const HWND window = m_pHGE != nullptr ? m_pHGE->System_GetStateHwnd(HGE_HWND) : nullptr;
    // Without the window's size the tooltip stays under the button.
    if (window != nullptr && GetClientRect(window, &client)) {
      const int right = static_cast<int>(client.right);
      // In a client area 794 wide, a tooltip 150 wide at x = 700 would end at 850, so it moves to
      // 794 - 150 - 10 = 634.
      if (!(rect.x1 + static_cast<float>(width) <= static_cast<float>(right))) {
        x = static_cast<float>(right - width - 10);
      }
    }
    m_pFont->Render(x, y, HGETEXT_LEFT, m_szTip);
  }
}

bool CTinyButton::MouseLButton(bool bDown) {
  if (bDown) {
    m_pSprImage->SetColor(kPressed);
    m_bPressed = 1;
    m_bOver = 0;
    return false;
  }
  m_pSprImage->SetColor(kWhite);
  m_bPressed = 0;
  // From 3, a release shows "2"; from 1 it shows "0" and disables the button. The INT_MIN test
  // prevents signed overflow.
  if (m_nCount > INT_MIN) --m_nCount;  // unlimited buttons count on downwards
  if (m_nCount >= 0) std::swprintf(m_szCount, sizeof(m_szCount) / sizeof(m_szCount[0]), L"%d", m_nCount);
  if (m_nCount == 0) bEnabled = false;
  if (m_pHGE != nullptr) m_pHGE->Effect_Play(m_sndClick);
  // Press and release both hide the tooltip; it stays hidden until MouseOver(true) is called
  // again.
  m_bOver = 0;
  return true;
}

void CTinyButton::MouseOver(bool bOver) { m_bOver = bOver ? 1 : 0; }
