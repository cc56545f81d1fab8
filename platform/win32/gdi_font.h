// A logical font realised on an installed face: the face is chosen through fontconfig (with a
// stand-in when the asked face is not installed), glyphs are rendered with FreeType. Internal
// to the GDI sources. Every FreeType call runs under one lock, so a font can be shared between
// threads.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/gdi_objects.h"

namespace gdi {

// One rendered glyph: coverage rows top-down, `left`/`top` place the black box against the
// pen on the baseline (x right, y up as in FreeType).
struct RenderedGlyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  // One byte per pixel, 0..255, width x height.
  std::vector<std::uint8_t> coverage;
};

// The face a font was realised on, for tests and diagnostics.
struct FaceChoice {
  std::string family;
  std::string file;
  int index = 0;
  bool installed = false;  // the asked face itself; false when a stand-in was taken
  bool syntheticBold = false;
  bool syntheticItalic = false;
};

class Font : public Object {
 public:
  // Null when no face at all can be found or opened.
  static std::shared_ptr<Font> Create(const LOGFONTW& logFont);
  ~Font() override;

  const LOGFONTW& logFont() const { return log_; }
  const FaceChoice& choice() const { return choice_; }
  const TEXTMETRICW& textMetrics() const { return metrics_; }
  bool antialiased() const;
  int underlinePosition() const { return underlinePos_; }  // pixels below the baseline
  int underlineThickness() const { return underlineThick_; }

  // Renders a code point, from the font's face or, when the face lacks it, from an installed
  // face that has it. Monochrome glyphs have coverage 0 or 255. Null when FreeType fails. The
  // glyph is cached and stays valid as long as the font.
  const RenderedGlyph* Render(char32_t ch, bool mono);
  // The advance in whole pixels that text layout uses.
  int Advance(char32_t ch);

 private:
  struct FaceSlot;
  explicit Font(const LOGFONTW& logFont);
  bool Open();
  FaceSlot* SlotFor(char32_t ch);  // lock held
  FaceSlot* OpenSlot(const std::string& file, int index, bool syntheticBold, bool syntheticItalic);
  const RenderedGlyph* RenderLocked(char32_t ch, bool mono);

  LOGFONTW log_;
  FaceChoice choice_;
  TEXTMETRICW metrics_{};
  int pixelSize_ = 0;
  int underlinePos_ = 1;
  int underlineThick_ = 1;
  std::vector<std::unique_ptr<FaceSlot>> slots_;  // [0] is the font's own face
  std::map<char32_t, FaceSlot*> fallback_;
  std::map<std::uint64_t, RenderedGlyph> cache_;
};

// Converts UTF-16 code units held in wchar_t to UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(const wchar_t* text, std::size_t count);

}  // namespace gdi
