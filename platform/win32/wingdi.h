// Device contexts, GDI objects, fonts, text and glyph outlines, with their Windows names and
// values. A device context draws into a 32-bit ARGB pixel surface; fonts are installed system
// faces found through fontconfig and rendered with FreeType.
#pragma once

#include "win32/win_types.h"

// ---- Structures ---------------------------------------------------------------------------

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  // By GDI convention a negative height asks for the character height without internal leading, a
  // positive one for the whole cell, and 0 for a default size.
  LONG lfHeight;
  LONG lfWidth;
  // Angles are in tenths of a degree, so 900 turns the text by 90 degrees.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The terminator takes one place, which leaves 31 characters for the name.
  WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
using PLOGFONTW = LOGFONTW*;
using LPLOGFONTW = LOGFONTW*;

struct TEXTMETRICW {
  // The sum of ascent and descent: 13 above the baseline and 3 below make 16. Internal leading is
  // part of this height, external leading is extra space between lines.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRICW = TEXTMETRICW*;

struct LOGBRUSH {
  UINT lbStyle;
  // A COLORREF is 0x00BBGGRR, while the pixel surfaces are ARGB, so red and blue change places:
  // pure red is 0x000000FF here and 0xFFFF0000 as an opaque pixel.
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Bytes from one row to the next, not pixels: a row of 10 pixels at 32 bits takes 40.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// BeginPaint fills this in, and the same structure goes back to EndPaint.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// A 16.16 number worth value + fract / 65536. 1.5 is value 1 with fract 0x8000; -0.5 is value -1
// with the same fract.
struct FIXED {
  WORD fract;
  SHORT value;
};

// The identity has value 1 in eM11 and eM22; a structure of zeros would shrink the glyph to
// nothing.
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};
using LPMAT2 = MAT2*;

struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  // The y here counts upwards from the baseline. With an ascent of 13 and a y of 10, the glyph's
  // first row lies 3 rows below the top of the cell.
  POINT gmptGlyphOrigin;
  SHORT gmCellIncX;
  SHORT gmCellIncY;
};
using LPGLYPHMETRICS = GLYPHMETRICS*;

// ---- Constants ----------------------------------------------------------------------------

constexpr DWORD GDI_ERROR = 0xFFFFFFFF;
// Cannot be mistaken for an RGB colour, whose top byte is 0.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// A macro because reinterpret_cast is not allowed in a constant expression. This failure value is
// not null, so a null test alone misses it.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1)))

// Font weights.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_REGULAR = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;

// Character sets.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;

// Precision, quality, pitch and family.
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
// The family sits in the high four bits and the pitch in the low ones, so both fit in one byte:
// FF_SWISS | VARIABLE_PITCH is 0x22.
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
// Despite its name, this bit is set in tmPitchAndFamily when the font has variable pitch and clear
// when the pitch is fixed.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

// Mapping modes.
constexpr int MM_TEXT = 1;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
// Zero, like DT_TOP, so neither can be tested with &; they hold when the other alignment bits are
// absent.
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
// Takes effect only together with DT_SINGLELINE, as does DT_BOTTOM.
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
// Measures the text and changes the rectangle instead of drawing.
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;

// Glyph outline formats.
constexpr UINT GGO_BITMAP = 1;
// One byte per pixel with levels from 0 to 64, not 255. Rows are padded to 4 bytes, so a glyph 10
// pixels wide takes 12 bytes per row.
constexpr UINT GGO_GRAY8_BITMAP = 6;

// System colours.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;

// ---- Device contexts ----------------------------------------------------------------------

// A window's device context (the client area); a null window gives a screen context, fit for
// measuring text and as the model of memory contexts.
HDC GetDC(HWND hwnd);
// Pairs with GetDC; a context from CreateCompatibleDC goes to DeleteDC instead.
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
// A positive number is one that SaveDC returned; a negative one counts back, so -1 restores the
// latest save.
BOOL RestoreDC(HDC hdc, int saved);
// Returns the object that was selected before. Callers keep it and select it again before they
// delete their own.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
// The right and bottom edges are not filled, so {0,0,10,10} covers 10 by 10 pixels.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Painting a window in answer to WM_PAINT: the window's context, after WM_ERASEBKGND has been
// sent with it; EndPaint hands the picture to the window.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// ---- Objects ------------------------------------------------------------------------------

BOOL DeleteObject(HGDIOBJ object);
int GetObjectW(HGDIOBJ object, int size, LPVOID out);
HGDIOBJ GetStockObject(int index);
HBRUSH CreateSolidBrush(COLORREF color);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// ---- Fonts and text -----------------------------------------------------------------------

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  LPCWSTR faceName);
HFONT CreateFontIndirectW(const LOGFONTW* font);
BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
// A count of -1 means that the text ends at its terminator.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
// Usually called twice: with a null buffer to learn the size, then with one that large. Failure is
// GDI_ERROR, since 0 can also mean a glyph without pixels, such as a space.
DWORD GetGlyphOutlineW(HDC hdc, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD bufferSize,
                       LPVOID buffer, const MAT2* matrix);

// ---- System -------------------------------------------------------------------------------

DWORD GetSysColor(int index);
BOOL MessageBeep(UINT type);
