// A font of glyph pictures cut out of texture pages, as a .fnt file describes them. Any UTF-16
// code unit finds its glyph through one index into the code map. All files come through the
// engine's resource operations, from the attached packs or from disk.
#pragma once

#include "engine/hge.h"

class hgeSprite;

// Text alignments of Render and printf; only the bits of HGETEXT_HORZMASK are looked at.
constexpr int HGETEXT_LEFT = 0;
constexpr int HGETEXT_RIGHT = 1;
constexpr int HGETEXT_CENTER = 2;
constexpr int HGETEXT_HORZMASK = 0x03;

class CBitmapFont {
 public:
  // Entries of the code map: character codes 0 to 98,999.
  static constexpr int kCodeMapSize = 99000;
  // Characters of the formatting buffer, its terminator included.
  static constexpr int kBufferSize = 1024;

  // Reads the .fnt file and loads its pages (bMipmap goes to every Texture_Load). A file that
  // cannot be loaded gives an empty font, which measures 0 and draws nothing.
  CBitmapFont(const wchar_t* file, bool bMipmap);
  ~CBitmapFont();
  CBitmapFont(const CBitmapFont&) = delete;
  CBitmapFont& operator=(const CBitmapFont&) = delete;

  // Width in pixels of the first line, or with bMultiline of the widest line.
  float GetStringWidth(const wchar_t* text, bool bMultiline) const;
  // The colour of every glyph sprite (all four corners).
  void SetColor(DWORD color);
  // Draws the text with the top of its first line at y; each line is aligned on x by its own
  // width.
  void Render(float x, float y, int align, const wchar_t* text);
  // Formats into the shared buffer (a longer result is cut after 1,023 characters) and draws
  // it like Render.
  void printf(float x, float y, int align, const wchar_t* format, ...);

  HTEXTURE* m_pTextures = nullptr;  // one per page, in file order; 0 for a page not loaded
  int m_nPages = 0;
  hgeSprite** m_pGlyphs = nullptr;  // one per glyph record, in file order
  int m_nGlyphs = 0;
  int* m_pCodeMap = nullptr;        // kCodeMapSize glyph indexes; 0 for a code no record names
  float* m_pOffsetX = nullptr;      // picture offset from the pen
  float* m_pOffsetY = nullptr;      // picture offset from the top of the line
  float* m_pAdvance = nullptr;      // pen advance
  float m_fHeight = 0.0f;           // line height from the file
  float m_fScale = 1.0f;
  float m_fProportion = 1.0f;       // horizontal stretch
  float m_fRotation = 0.0f;         // radians
  float m_fTracking = 0.0f;         // extra pixels after every glyph
  float m_fSpacing = 1.0f;          // factor of the line step
  DWORD m_dwColor = 0xFFFFFFFF;

  // Shared by every font: the engine, taken again by each constructor and given back once by
  // each destructor, and the formatting buffer of printf.
  static HGE* hge;
  static wchar_t buffer[kBufferSize];

 private:
  void Read(const unsigned char* data, DWORD size, bool bMipmap);
  // The glyph that draws the character, or -1 when it has no sprite.
  int GlyphOf(wchar_t c) const;
  // Width of the text up to its first LF or its end, before scaling.
  float LineWidth(const wchar_t* line) const;
  // Starting x of the line that begins at line.
  float LineStart(float x, int align, const wchar_t* line) const;
};
