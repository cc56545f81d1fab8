/*
 * Keeps the templates by id behind a mutex and turns their measurements into pixels. The steps
 * build on each other: CreateDialogFont makes the font, DialogBaseUnits measures it, and
 * DialogUnitsToPixels scales rectangles with the result.
 */
#include "framework/dialog_template.h"

#include <map>
#include <mutex>

namespace {

std::mutex& TemplateLock() {
  static std::mutex lock;
  return lock;
}

std::map<UINT, DialogTemplate>& Templates() {
  static std::map<UINT, DialogTemplate> templates;
  return templates;
}

// a * b / c rounded to the nearest integer, halves away from zero.
LONG ScaleRounded(LONG a, LONG b, LONG c) {
  // Multiplied in 64 bits so that the product cannot overflow. Half of c is added away from zero
  // before the truncating division: 7 * 6 / 4 becomes (42 + 2) / 4 = 11.
  long long p = static_cast<long long>(a) * b;
  long long half = c / 2;
  return static_cast<LONG>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

void RegisterDialogTemplate(UINT id, DialogTemplate dialogTemplate) {
  std::lock_guard<std::mutex> hold(TemplateLock());
  Templates()[id] = std::move(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  std::lock_guard<std::mutex> hold(TemplateLock());
  auto it = Templates().find(id);
  // The pointer stays valid when other ids are registered, but registering the same id again
  // overwrites what it points to.
  return it == Templates().end() ? nullptr : &it->second;
}

HFONT CreateDialogFont(const DialogTemplate& t) {
  LOGFONTW lf{};
  // Negative means character height without internal leading; 8 points give -11.
  lf.lfHeight = -ScaleRounded(t.pointSize, 96, 72);
  lf.lfWeight = t.weight;
  lf.lfItalic = t.italic;
  lf.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; i < LF_FACESIZE - 1 && i < t.faceName.GetLength(); ++i) lf.lfFaceName[i] = t.faceName[i];
  return CreateFontIndirectW(&lf);
}

SIZE DialogBaseUnits(HFONT font) {
  SIZE base{0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return base;
  if (font) SelectObject(dc, font);
  static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{0, 0};
  TEXTMETRICW tm{};
  if (GetTextExtentPoint32W(dc, kLetters, 52, &extent) && GetTextMetricsW(dc, &tm)) {
    // Rounds the average of 52 letters: a width of 338 gives 13, then 14 / 2 = 7.
    base.cx = (extent.cx / 26 + 1) / 2;
    base.cy = tm.tmHeight;
  }
  DeleteDC(dc);
  return base;
}

RECT DialogUnitsToPixels(const RECT& u, SIZE b) {
  return RECT{ScaleRounded(u.left, b.cx, 4), ScaleRounded(u.top, b.cy, 8), ScaleRounded(u.right, b.cx, 4),
              ScaleRounded(u.bottom, b.cy, 8)};
}
