// A font of the tile texts: UTF-16 text in an installed system font. Each character is rendered
// by the system the first time the font meets it, into a texture of its own, and from then on
// drawn with the font's one sprite. The layout ignores the widths the system reports: every
// character below U+2000 advances half the font size, every other one the full size.
#pragma once

#include "engine/hge.h"
#include "game/fonts/gfx_glyph.h"
#include "win32/windows.h"

class hgeSprite;

// Owners delete a font through its own type; the destructor is not virtual, so the class is
// closed to derivation.
class GfxFont final {
 public:
  // Records, one per UTF-16 code unit 0 to 65,534; U+FFFF has none.
  static constexpr int kGlyphCount = 65535;
  // Characters of the formatting buffer of Print, its terminator included.
  static constexpr int kPrintBuffer = 10240;

  // size is the character height in pixels. A font whose device context or system font cannot
  // be made draws nothing and measures every text as 0.
  GfxFont(const wchar_t* face, int size, BOOL bold, BOOL italic, BOOL antialias);
  ~GfxFont();
  GfxFont(const GfxFont&) = delete;
  GfxFont& operator=(const GfxFont&) = delete;

  // Formats (a longer result is cut after 10,239 characters) and draws through Render.
  virtual void Print(float x, float y, const wchar_t* format, ...);
  // (x, y) is the top-left corner of the first line; LF and CR each end a line.
  virtual void Render(float x, float y, const wchar_t* text);
  // Colour of corner i (0 to 3) of the drawing sprite, all four for -1.
  virtual void SetColor(DWORD color, int i = -1);
  virtual DWORD GetColor(int i = 0);
  // Width of the widest line and height of all lines, whole pixels; makes the glyphs.
  virtual SIZE GetTextSize(const wchar_t* text);
  // The character whose cell holds (x, y), relative to where the text would be drawn; 0 for
  // none.
  virtual wchar_t GetCharAtPos(const wchar_t* text, float x, float y);
  virtual void SetCharSpacing(float spacing);
  virtual void SetLineSpacing(float spacing);
  virtual float GetCharSpacing();
  virtual float GetLineSpacing();
  virtual float GetFontSize();

  // The table index of the character, its glyph made on first use.
  unsigned int EnsureGlyph(wchar_t c);
  // Renders the character into a new texture and fills its record.
  void LoadGlyph(unsigned int index, wchar_t c);

  GfxGlyph m_Glyphs[kGlyphCount] = {};
  int m_nGlyphFormat = 0;
  int m_nAscent = 0;
  float m_fFontSize = 0.0f;
  float m_fCharSpacing = 0.0f;
  float m_fLineSpacing = 0.0f;
  HGE* m_pHGE = nullptr;
  hgeSprite* m_pSprite = nullptr;
  HDC m_hMemDC = nullptr;
  HFONT m_hFont = nullptr;

 private:
  // Pen advance of the code unit, without the character spacing.
  float Advance(wchar_t c) const;
  float LineStep() const { return m_fLineSpacing + m_fFontSize; }
};
