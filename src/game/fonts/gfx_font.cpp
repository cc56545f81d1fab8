#include "game/fonts/gfx_font.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

#include "engine/hge_sprite.h"

namespace {

constexpr wchar_t kLineFeed = L'\n';
constexpr wchar_t kReturn = L'\r';
// Code units from here on take a full-width cell.
constexpr std::uint32_t kFullWidthFrom = 0x2000;
// Coverage levels of a GGO_GRAY8_BITMAP pixel run from 0 to this.
constexpr int kGrayLevels = 64;

bool EndsLine(wchar_t c) { return c == kLineFeed || c == kReturn; }

// Halves go to the even neighbour, as the current rounding mode does by default.
float RoundEven(float value) { return std::nearbyint(value); }
LONG RoundToLong(float value) { return static_cast<LONG>(std::nearbyint(value)); }

MAT2 Identity() {
  MAT2 m{};
  m.eM11.value = 1;
  m.eM22.value = 1;
  return m;
}

// Bytes of one source row of a glyph bitmap: rows are padded to 32 bits.
std::size_t RowBytes(int format, std::size_t width) {
  return format == static_cast<int>(GGO_BITMAP) ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4;
}

DWORD GrayPixel(std::uint8_t level) {
  const DWORD alpha = level >= kGrayLevels ? 255u : 4u * level;
  return (alpha << 24) + 0xFFFFFFu;
}

}  // namespace

GfxFont::GfxFont(const wchar_t* face, int size, BOOL bold, BOOL italic, BOOL antialias) {
  m_pHGE = hgeCreate(HGE_VERSION);
  const HWND window = m_pHGE != nullptr ? m_pHGE->System_GetStateHwnd(HGE_HWND) : nullptr;
  const HDC windowDC = GetDC(window);
  m_hMemDC = CreateCompatibleDC(windowDC);
  ReleaseDC(window, windowDC);
  if (m_hMemDC == nullptr) return;

  SetMapMode(m_hMemDC, MM_TEXT);
  SetTextColor(m_hMemDC, 0xFFFFFF);
  SetBkColor(m_hMemDC, 0);

  m_hFont = CreateFontW(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, 0, 0, 0, 0, face);
  if (m_hFont == nullptr) return;
  SelectObject(m_hMemDC, m_hFont);

  std::fill(std::begin(m_Glyphs), std::end(m_Glyphs), GfxGlyph{});
  m_nGlyphFormat = antialias ? static_cast<int>(GGO_GRAY8_BITMAP) : static_cast<int>(GGO_BITMAP);

  TEXTMETRICW metrics{};
  if (GetTextMetricsW(m_hMemDC, &metrics)) m_nAscent = metrics.tmAscent;
  m_fFontSize = static_cast<float>(size);
  m_fCharSpacing = 0.0f;
  m_fLineSpacing = 0.0f;

  m_pSprite = new hgeSprite(0, 0, 0, 0, 0);
  m_pSprite->SetColor(0xFFFFFFFF, -1);
  m_pSprite->SetZ(0.1f, -1);
}

GfxFont::~GfxFont() {
  if (m_pHGE != nullptr) {
    for (GfxGlyph& glyph : m_Glyphs) {
      if (glyph.hTexture != 0) m_pHGE->Texture_Free(glyph.hTexture);
    }
  }
  if (m_hFont != nullptr) DeleteObject(m_hFont);
  if (m_hMemDC != nullptr) DeleteDC(m_hMemDC);
  delete m_pSprite;
  if (m_pHGE != nullptr) m_pHGE->Release();
}

// wchar_t is wider than a code unit here. Values beyond U+FFFF, like U+FFFF itself, have no
// record: they are laid out as full-width cells and draw nothing.
unsigned int GfxFont::EnsureGlyph(wchar_t c) {
  const auto unit = static_cast<std::uint32_t>(c);
  if (unit >= static_cast<std::uint32_t>(kGlyphCount)) return kGlyphCount;
  if (m_Glyphs[unit].hTexture == 0) LoadGlyph(unit, c);
  return unit;
}

void GfxFont::LoadGlyph(unsigned int index, wchar_t c) {
  if (index >= static_cast<unsigned int>(kGlyphCount) || m_Glyphs[index].hTexture != 0) return;
  // Without its device context or system font the font has nothing to render with.
  if (m_hMemDC == nullptr || m_hFont == nullptr || m_pHGE == nullptr) return;

  const MAT2 identity = Identity();
  GLYPHMETRICS gm{};
  const DWORD bytes = GetGlyphOutlineW(m_hMemDC, static_cast<UINT>(c), static_cast<UINT>(m_nGlyphFormat), &gm, 0,
                                       nullptr, &identity);
  // An error leaves the metrics undefined: nothing is made, and the glyph is tried again at its
  // next use.
  if (bytes == GDI_ERROR) return;

  const HTEXTURE texture = m_pHGE->Texture_Create(static_cast<int>(gm.gmBlackBoxX), static_cast<int>(gm.gmBlackBoxY));
  if (texture == 0) return;

  if (bytes > 0) {
    std::vector<std::uint8_t> bitmap(bytes);
    const DWORD again = GetGlyphOutlineW(m_hMemDC, static_cast<UINT>(c), static_cast<UINT>(m_nGlyphFormat), &gm,
                                         bytes, bitmap.data(), &identity);
    const std::size_t width = gm.gmBlackBoxX, height = gm.gmBlackBoxY;
    const std::size_t rowBytes = RowBytes(m_nGlyphFormat, width);
    // Only a bitmap that holds all of its rows is copied, and only into the texture's own area.
    if (again == bytes && rowBytes * height <= bytes) {
      const std::size_t stride = static_cast<std::size_t>(std::max(0, m_pHGE->Texture_GetWidth(texture, false)));
      const std::size_t texHeight = static_cast<std::size_t>(std::max(0, m_pHGE->Texture_GetHeight(texture, false)));
      DWORD* pixels = m_pHGE->Texture_Lock(texture, false, 0, 0, 0, 0);
      if (pixels != nullptr) {
        const std::size_t rows = std::min(height, texHeight);
        const std::size_t cols = std::min(width, stride);
        for (std::size_t y = 0; y < rows; ++y) {
          const std::uint8_t* src = bitmap.data() + y * rowBytes;
          DWORD* dst = pixels + y * stride;
          for (std::size_t x = 0; x < cols; ++x) {
            if (m_nGlyphFormat == static_cast<int>(GGO_BITMAP)) {
              dst[x] = (src[x >> 3] & (0x80u >> (x & 7))) != 0 ? 0xFFFFFFFFu : 0x00000000u;
            } else {
              dst[x] = GrayPixel(src[x]);
            }
          }
        }
        m_pHGE->Texture_Unlock(texture);
      }
    }
  }

  GfxGlyph& glyph = m_Glyphs[index];
  glyph.hTexture = texture;
  glyph.fWidth = static_cast<float>(gm.gmBlackBoxX);
  glyph.fHeight = static_cast<float>(gm.gmBlackBoxY);
  glyph.fOffsetX = static_cast<float>(-gm.gmptGlyphOrigin.x);
  glyph.fOffsetY = static_cast<float>(gm.gmptGlyphOrigin.y - m_nAscent);
}

float GfxFont::Advance(wchar_t c) const {
  return static_cast<std::uint32_t>(c) >= kFullWidthFrom ? m_fFontSize : RoundEven(m_fFontSize * 0.5f);
}

void GfxFont::Print(float x, float y, const wchar_t* format, ...) {
  if (format == nullptr) return;
  std::vector<wchar_t> text(kPrintBuffer, L'\0');
  va_list args;
  va_start(args, format);
  // A longer result is cut to what fits before the last character, which stays zero.
  std::vswprintf(text.data(), text.size(), format, args);
  va_end(args);
  text.back() = L'\0';
  Render(x, y, text.data());
}

void GfxFont::Render(float x, float y, const wchar_t* text) {
  if (text == nullptr) return;
  float penX = x, penY = y;
  for (const wchar_t* p = text; *p != 0; ++p) {
    if (EndsLine(*p)) {
      penX = x;
      penY += LineStep();
      continue;
    }
    const unsigned int index = EnsureGlyph(*p);
    // A character without a made glyph draws nothing but keeps its cell.
    if (m_pSprite != nullptr && index < static_cast<unsigned int>(kGlyphCount) && m_Glyphs[index].hTexture != 0) {
      const GfxGlyph& glyph = m_Glyphs[index];
      m_pSprite->SetTexture(glyph.hTexture);
      m_pSprite->SetTextureRect(0, 0, glyph.fWidth, glyph.fHeight, true);
      m_pSprite->Render(penX - glyph.fOffsetX, penY - glyph.fOffsetY);
    }
    penX += m_fCharSpacing + Advance(*p);
  }
}

void GfxFont::SetColor(DWORD color, int i) {
  if (m_pSprite != nullptr) m_pSprite->SetColor(color, i);
}

DWORD GfxFont::GetColor(int i) { return m_pSprite != nullptr ? m_pSprite->GetColor(i) : 0; }

SIZE GfxFont::GetTextSize(const wchar_t* text) {
  SIZE size{0, RoundToLong(m_fFontSize)};
  if (text == nullptr) return size;
  float line = 0.0f;
  for (const wchar_t* p = text; *p != 0; ++p) {
    if (EndsLine(*p)) {
      size.cy += RoundToLong(LineStep());
      size.cx = std::max(size.cx, RoundToLong(line));
      line = 0.0f;
      continue;
    }
    EnsureGlyph(*p);
    line += m_fCharSpacing + Advance(*p);
  }
  size.cx = std::max(size.cx, RoundToLong(line));
  return size;
}

wchar_t GfxFont::GetCharAtPos(const wchar_t* text, float x, float y) {
  if (text == nullptr) return 0;
  float penX = 0.0f, penY = 0.0f;
  for (const wchar_t* p = text; *p != 0; ++p) {
    if (EndsLine(*p)) {
      penX = 0.0f;
      penY += LineStep();
      continue;
    }
    EnsureGlyph(*p);
    const float cell = Advance(*p);
    if (penX < x && x <= penX + cell && penY < y && y <= penY + m_fFontSize) return *p;
    penX += m_fCharSpacing + cell;
  }
  return 0;
}

void GfxFont::SetCharSpacing(float spacing) { m_fCharSpacing = spacing; }
void GfxFont::SetLineSpacing(float spacing) { m_fLineSpacing = spacing; }
float GfxFont::GetCharSpacing() { return m_fCharSpacing; }
float GfxFont::GetLineSpacing() { return m_fLineSpacing; }
float GfxFont::GetFontSize() { return m_fFontSize; }
