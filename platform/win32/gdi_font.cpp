/*
 * Turns a LOGFONTW into an opened scalable face, its Windows text metrics and cached glyph images.
 * Font::Create calls Open, which has fontconfig choose a file, FreeType load it and the metrics
 * computed from its tables. Render then draws single characters, going to other faces for those
 * the chosen one lacks, and stores each image in the font's cache. Bold and italic are synthesized
 * when the chosen file does not have them. FreeType and fontconfig work runs under one
 * process-wide lock, held by Create, Render and the destructor.
 */
#include "win32/gdi_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace gdi {

namespace {

// FreeType's library object and the faces are not thread-safe; fontconfig's configuration is
// loaded once. One lock covers both.
std::mutex& FontLock() {
  // Not recursive: the helpers that Create and Render call rely on it being held and must not take
  // it again.
  static std::mutex lock;
  return lock;
}

// A failed start is remembered as null and not tried again, so callers have to check.
FT_Library Library() {  // lock held
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// Loads fontconfig's configuration once and gives it back at exit.
bool FontConfigReady() {  // lock held
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit([] { FcFini(); });
    return true;
  }();
  return ready;
}

// Used when lfHeight is 0, which leaves the size to the system.
constexpr int kDefaultPixelSize = 16;
constexpr int kLargestPixelSize = 2048;

// Faces that programs ask for by their Windows names, and what stands in for them here: a
// generic family and, for Chinese faces, the language whose characters the stand-in must cover.
struct StandIn {
  // Lower case in ASCII and encoded as UTF-8, because FindStandIn compares it exactly with a name
  // that went through AsciiLower.
  const char* name;
  const char* generic;
  // Null when no language has to be covered.
  const char* lang;
};
constexpr StandIn kStandIns[] = {
    {"simsun", "serif", "zh-cn"},          {"nsimsun", "serif", "zh-cn"},
    {"simsun-extb", "serif", "zh-cn"},     {"\xE5\xAE\x8B\xE4\xBD\x93", "serif", "zh-cn"},
    {"\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93", "serif", "zh-cn"},
    {"mingliu", "serif", "zh-tw"},         {"pmingliu", "serif", "zh-tw"},
    {"kaiti", "serif", "zh-cn"},           {"simkai", "serif", "zh-cn"},
    {"simhei", "sans-serif", "zh-cn"},     {"\xE9\xBB\x91\xE4\xBD\x93", "sans-serif", "zh-cn"},
    {"microsoft yahei", "sans-serif", "zh-cn"},
    {"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", "sans-serif", "zh-cn"},
    {"ms shell dlg", "sans-serif", nullptr}, {"ms shell dlg 2", "sans-serif", nullptr},
    {"ms sans serif", "sans-serif", nullptr}, {"microsoft sans serif", "sans-serif", nullptr},
    {"system", "sans-serif", nullptr},      {"tahoma", "sans-serif", nullptr},
    {"segoe ui", "sans-serif", nullptr},    {"arial", "sans-serif", nullptr},
    {"verdana", "sans-serif", nullptr},     {"times new roman", "serif", nullptr},
    {"courier new", "monospace", nullptr},  {"courier", "monospace", nullptr},
    {"consolas", "monospace", nullptr},
};

// Touches A to Z and nothing else, so the bytes of multi-byte UTF-8 characters survive and the
// locale has no effect.
std::string AsciiLower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

const StandIn* FindStandIn(const std::string& lowerName) {
  for (const StandIn& s : kStandIns) {
    if (lowerName == s.name) return &s;
  }
  return nullptr;
}

bool HasNonAscii(const std::string& s) {
  // The cast matters where char is signed, as bytes from 0x80 up would be negative there.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

int FcWeightOf(LONG weight) {
  // Zero means "don't care" in a LOGFONT and is read as normal weight.
  if (weight <= 0) weight = FW_NORMAL;
  if (weight > 1000) weight = 1000;
  return FcWeightFromOpenType(static_cast<int>(weight));
}

// What fontconfig said about the chosen file. The defaults stand for properties that the found
// pattern does not carry.
struct Match {
  std::string family;
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  bool embolden = false;  // the configuration asks to embolden a face that has no bold
  bool oblique = false;   // the configuration slants a face that has no italic
  std::vector<std::string> families;

  bool SyntheticBold(const LOGFONTW& lf) const {
    // Bold is drawn artificially when at least semibold is asked for and the file is lighter than
    // that. A request for 700 met by a regular file gives true; met by a real bold file it gives
    // false, unless the configuration asks to embolden.
    return lf.lfWeight >= FW_SEMIBOLD && (embolden || weight < FC_WEIGHT_DEMIBOLD);
  }
  bool SyntheticItalic(const LOGFONTW& lf) const { return lf.lfItalic && (oblique || slant == FC_SLANT_ROMAN); }
};

// Runs a fontconfig match on `pattern` (which it destroys). False when nothing matches.
bool RunMatch(FcPattern* pattern, Match& out) {
  // Both substitutions have to run before FcFontMatch: they apply the user's rules and fill in the
  // properties left open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return false;
  FcChar8* file = nullptr;
  bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    // The string belongs to `found`, so it is copied before that pattern is destroyed.
    out.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    int weight = 0;
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch) out.weight = weight;
    int slant = 0;
    if (FcPatternGetInteger(found, FC_SLANT, 0, &slant) == FcResultMatch) out.slant = slant;
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) out.embolden = embolden;
    FcMatrix* matrix = nullptr;
    // A non-zero xy shifts x with height, which is how a configuration slants an upright face.
    out.oblique = FcPatternGetMatrix(found, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix && matrix->xy != 0;
    FcChar8* family = nullptr;
    // A font can carry several family names, such as one per language, and ChooseFace accepts a
    // request for any of them.
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
      out.families.emplace_back(reinterpret_cast<const char*>(family));
    }
    if (!out.families.empty()) out.family = out.families.front();
  }
  FcPatternDestroy(found);
  return ok;
}

// The caller owns the pattern and hands it on to RunMatch. Scalable faces are preferred because
// OpenSlot refuses others.
FcPattern* BasePattern(const LOGFONTW& lf, int pixelSize) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightOf(lf.lfWeight));
  FcPatternAddInteger(p, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(p, FC_PIXEL_SIZE, pixelSize);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  return p;
}

// Chooses the face for a logical font: the asked face when it is installed, else the stand-in.
bool ChooseFace(const LOGFONTW& lf, int pixelSize, Match& out, bool& installed) {
  std::string name = Utf16ToUtf8(lf.lfFaceName, std::char_traits<wchar_t>::length(lf.lfFaceName));
  std::string lower = AsciiLower(name);
  if (!name.empty()) {
    FcPattern* p = BasePattern(lf, pixelSize);
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    Match m;
    if (RunMatch(p, m)) {
      // FcFontMatch returns the nearest font even when the asked family is missing, so the face
      // counts as installed just when one of its names equals the request.
      for (const std::string& f : m.families) {
        if (AsciiLower(f) == lower) {
          out = m;
          installed = true;
          return true;
        }
      }
    }
  }
  installed = false;
  const char* generic = "sans-serif";
  const char* lang = nullptr;
  if (const StandIn* s = FindStandIn(lower)) {
    generic = s->generic;
    lang = s->lang;
  } else {
    // The high four bits hold the family and the low two the pitch. Later tests override earlier
    // ones: fixed pitch beats roman, and the Big5 character set beats the guess from a non-ASCII
    // name.
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN) generic = "serif";
    if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) generic = "monospace";
    if (lf.lfCharSet == GB2312_CHARSET || HasNonAscii(name)) lang = "zh-cn";
    if (lf.lfCharSet == CHINESEBIG5_CHARSET) lang = "zh-tw";
  }
  FcPattern* p = BasePattern(lf, pixelSize);
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
  if (lang) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddLangSet(p, FC_LANG, langs);
    // The pattern holds its own copy of the set.
    FcLangSetDestroy(langs);
  }
  return RunMatch(p, out);
}

// Values in 26.6 format have 64 steps to the pixel. Rounding up, 65 becomes 2 pixels and 64
// becomes 1.
LONG Ceil26_6(FT_Pos v) { return static_cast<LONG>((v + 63) >> 6); }
// To the nearest pixel: 95 becomes 1 and 96 becomes 2.
LONG Round26_6(FT_Pos v) { return static_cast<LONG>((v + 32) >> 6); }

}  // namespace

// One opened face at the font's pixel size, along with the artificial styles applied when drawing
// from it. The same file with other styles takes another slot.
struct Font::FaceSlot {
  FT_Face face = nullptr;
  std::string file;
  int index = 0;
  bool bold = false;
  bool italic = false;
  FT_Pos boldStrength = 0;  // 26.6
  ~FaceSlot() {
    if (face) FT_Done_Face(face);
  }
};

std::string Utf16ToUtf8(const wchar_t* text, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    // wchar_t can be wider than 16 bits, so just the UTF-16 unit is kept.
    std::uint32_t c = static_cast<std::uint32_t>(text[i]) & 0xFFFF;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
      std::uint32_t lo = static_cast<std::uint32_t>(text[i + 1]) & 0xFFFF;
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written
        // below as F0 9F 98 80.
        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      } else {
        // Only the high unit is replaced; the unit after it is read on its own in the next round.
        c = 0xFFFD;
      }
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

Font::Font(const LOGFONTW& logFont) : Object(Kind::Font), log_(logFont) {
  // A name that fills the array may lack its terminator, and ChooseFace measures the name by
  // looking for one.
  log_.lfFaceName[LF_FACESIZE - 1] = 0;
}

Font::~Font() {
  std::lock_guard<std::mutex> hold(FontLock());
  // Closing the faces calls FreeType, so it is done here under the lock. Left to the member
  // destructors, it would run after the lock is released.
  slots_.clear();
}

std::shared_ptr<Font> Font::Create(const LOGFONTW& logFont) {
  if (logFont.lfHeight < -kLargestPixelSize || logFont.lfHeight > kLargestPixelSize) return nullptr;
  // Must stay above the lock. When Open fails, locals are destroyed in reverse order, so the lock
  // is released before ~Font takes it; the other order would deadlock.
  std::shared_ptr<Font> font(new Font(logFont));
  std::lock_guard<std::mutex> hold(FontLock());
  if (!font->Open()) return nullptr;
  return font;
}

bool Font::antialiased() const { return log_.lfQuality != NONANTIALIASED_QUALITY; }

// Returns the slot for a file and style, opening it on first use, or null when it cannot be loaded
// at this size. pixelSize_ must be set before the first call. The slots are held by pointer, so
// addresses kept in fallback_ stay valid as slots_ grows.
Font::FaceSlot* Font::OpenSlot(const std::string& file, int index, bool bold, bool italic) {
  for (auto& s : slots_) {
    if (s->file == file && s->index == index && s->bold == bold && s->italic == italic) return s.get();
  }
  FT_Library lib = Library();
  if (!lib) return nullptr;
  auto slot = std::make_unique<FaceSlot>();
  if (FT_New_Face(lib, file.c_str(), index, &slot->face) != 0) {
    slot->face = nullptr;
    return nullptr;
  }
  // On this return the slot's destructor closes the face.
  if (!FT_IS_SCALABLE(slot->face) || FT_Set_Pixel_Sizes(slot->face, 0, pixelSize_) != 0) return nullptr;
  slot->file = file;
  slot->index = index;
  slot->bold = bold;
  slot->italic = italic;
  // A 24th of the em height. At 16 pixels the em is 1024 in 26.6 units, which gives 42, or about
  // two thirds of a pixel.
  slot->boldStrength = FT_MulFix(slot->face->units_per_EM, slot->face->size->metrics.y_scale) / 24;
  slots_.push_back(std::move(slot));
  return slots_.back().get();
}

bool Font::Open() {
  if (!FontConfigReady() || !Library()) return false;
  // A negative height is the character height and is used directly as the pixel size.
  int asked = log_.lfHeight < 0 ? -log_.lfHeight : log_.lfHeight;
  if (asked == 0) asked = kDefaultPixelSize;
  Match m;
  bool installed = false;
  if (!ChooseFace(log_, asked, m, installed)) return false;
  bool bold = m.SyntheticBold(log_);
  bool italic = m.SyntheticItalic(log_);

  // A positive height is the cell height (ascent plus descent); the face's own proportions give
  // the character height from it.
  pixelSize_ = asked;
  if (log_.lfHeight > 0) {
    FT_Face probe = nullptr;
    if (FT_New_Face(Library(), m.file.c_str(), m.index, &probe) != 0) return false;
    long upem = probe->units_per_EM;
    long cell = probe->ascender - probe->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(probe, FT_SFNT_OS2))) {
      // The larger of the two cell heights is taken so that the finished cell stays near the asked
      // size.
      cell = std::max<long>(cell, static_cast<long>(os2->usWinAscent) + os2->usWinDescent);
    }
    // The OS/2 table belongs to the probe, so it is read before this.
    FT_Done_Face(probe);
    // A cell of 20 pixels in a face with 1000 units per em and a cell of 1250 units gives 20 *
    // 1000 / 1250 = 16.
    if (cell > 0 && upem > 0) pixelSize_ = std::max(1, static_cast<int>(std::lround(double(asked) * upem / cell)));
  }

  // This has to be the first slot opened, because SlotFor takes slots_.front() as the font's own
  // face.
  FaceSlot* slot = OpenSlot(m.file, m.index, bold, italic);
  if (!slot) return false;
  choice_.family = m.family;
  choice_.file = m.file;
  choice_.index = m.index;
  choice_.installed = installed;
  choice_.syntheticBold = bold;
  choice_.syntheticItalic = italic;

  FT_Face face = slot->face;
  FT_Fixed yScale = face->size->metrics.y_scale;
  FT_Fixed xScale = face->size->metrics.x_scale;
  long ascUnits = face->ascender;
  long descUnits = -face->descender;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF.
  if (os2 && os2->version != 0xFFFF) {
    ascUnits = std::max<long>(ascUnits, os2->usWinAscent);
    descUnits = std::max<long>(descUnits, os2->usWinDescent);
  }
  TEXTMETRICW& tm = metrics_;
  // Ascent and descent are rounded up, not to nearest, so that a partly covered pixel row still
  // belongs to the cell.
  tm.tmAscent = Ceil26_6(FT_MulFix(ascUnits, yScale));
  tm.tmDescent = Ceil26_6(FT_MulFix(descUnits, yScale));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The part of the cell beyond the character height: a 19 pixel cell at size 16 has 3.
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - pixelSize_);
  LONG lineHeight = Round26_6(FT_MulFix(face->height, yScale));
  tm.tmExternalLeading = std::max<LONG>(0, lineHeight - tm.tmHeight);
  LONG boldExtra = bold ? Round26_6(slot->boldStrength) : 0;
  LONG avg = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                 ? Round26_6(FT_MulFix(os2->xAvgCharWidth, xScale))
                 : 0;
  // Without a usable average in the OS/2 table, the advance of 'x' serves instead.
  if (avg == 0 && FT_Load_Char(face, 'x', FT_LOAD_NO_BITMAP) == 0) avg = Round26_6(face->glyph->advance.x);
  tm.tmAveCharWidth = avg + boldExtra;
  tm.tmMaxCharWidth = Ceil26_6(FT_MulFix(face->max_advance_width, xScale)) + boldExtra;
  tm.tmWeight = log_.lfWeight <= 0 ? FW_NORMAL : log_.lfWeight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  FT_UInt gi = 0;
  FT_ULong first = FT_Get_First_Char(face, &gi);
  // gi is 0 when the face maps no characters; the space then stands in.
  tm.tmFirstChar = static_cast<WCHAR>(gi ? std::min<FT_ULong>(first, 0xFFFF) : 0x20);
  FT_ULong last = first;
  // Walks the character map in ascending order and stops past 0xFFFF, since the metrics hold a
  // single UTF-16 unit.
  for (FT_ULong c = first; gi != 0 && c <= 0xFFFF; c = FT_Get_Next_Char(face, c, &gi)) last = c;
  tm.tmLastChar = static_cast<WCHAR>(std::min<FT_ULong>(last, 0xFFFF));
  tm.tmDefaultChar = FT_Get_Char_Index(face, '?') ? L'?' : tm.tmFirstChar;
  tm.tmBreakChar = L' ';
  tm.tmItalic = log_.lfItalic ? 1 : 0;
  tm.tmUnderlined = log_.lfUnderline ? 1 : 0;
  tm.tmStruckOut = log_.lfStrikeOut ? 1 : 0;
  BYTE family = FF_SWISS;
  std::string lowerFamily = AsciiLower(m.family);
  if (lowerFamily.find("serif") != std::string::npos && lowerFamily.find("sans") == std::string::npos) family = FF_ROMAN;
  if (lowerFamily.find("ming") != std::string::npos || lowerFamily.find("song") != std::string::npos) family = FF_ROMAN;
  // Comes last because a fixed width outranks what the family name suggests.
  if (FT_IS_FIXED_WIDTH(face)) family = FF_MODERN;
  // Despite its name, TMPF_FIXED_PITCH is set for fonts of variable pitch, hence the reversed
  // test.
  tm.tmPitchAndFamily = static_cast<BYTE>((FT_IS_FIXED_WIDTH(face) ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                          TMPF_TRUETYPE | family);
  // The reported character set depends on whether the face has this one code point.
  tm.tmCharSet = FT_Get_Char_Index(face, 0x5B66) ? GB2312_CHARSET : ANSI_CHARSET;

  underlineThick_ = std::max<int>(1, Round26_6(FT_MulFix(face->underline_thickness, yScale)));
  // The face gives the position as negative below the baseline; the sign is turned to count pixels
  // downwards.
  underlinePos_ = std::max<int>(1, Round26_6(FT_MulFix(-face->underline_position, yScale)));
  // Lifts an underline that would leave the cell: with descent 3, position 3 and thickness 1 it
  // moves to 2.
  if (underlinePos_ + underlineThick_ > tm.tmDescent) underlinePos_ = std::max<int>(1, tm.tmDescent - underlineThick_);
  return true;
}

// Picks the face to draw a character from and does not return null: when no face has the
// character, the font's own one is used and shows its missing-glyph image. Control characters stay
// with it too, without a search.
Font::FaceSlot* Font::SlotFor(char32_t ch) {
  FaceSlot* own = slots_.front().get();
  if (FT_Get_Char_Index(own->face, ch) != 0 || ch < 0x20) return own;
  auto known = fallback_.find(ch);
  if (known != fallback_.end()) return known->second;
  // Faces opened for earlier characters are tried before the much slower fontconfig match, which
  // also keeps neighbouring characters in one face.
  for (auto& s : slots_) {
    if (s.get() != own && FT_Get_Char_Index(s->face, ch) != 0) {
      fallback_[ch] = s.get();
      return s.get();
    }
  }
  FaceSlot* chosen = own;
  FcPattern* p = BasePattern(log_, pixelSize_);
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(choice_.family.c_str()));
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, ch);
  FcPatternAddCharSet(p, FC_CHARSET, set);
  FcCharSetDestroy(set);
  Match m;
  if (RunMatch(p, m)) {
    if (FaceSlot* s = OpenSlot(m.file, m.index, m.SyntheticBold(log_), m.SyntheticItalic(log_))) {
      // The match is the nearest font and may still lack the character, so the face itself is
      // asked.
      if (FT_Get_Char_Index(s->face, ch) != 0) chosen = s;
    }
  }
  // A failed search is stored as well, as the own face, so it is not repeated for each use.
  fallback_[ch] = chosen;
  return chosen;
}

const RenderedGlyph* Font::RenderLocked(char32_t ch, bool mono) {
  // Smooth and monochrome images of a character are cached apart: 'A' (0x41) has key 0x82 when
  // smooth and 0x83 when mono.
  std::uint64_t key = (static_cast<std::uint64_t>(ch) << 1) | (mono ? 1u : 0u);
  auto cached = cache_.find(key);
  if (cached != cache_.end()) return &cached->second;
  FaceSlot* slot = SlotFor(ch);
  FT_Face face = slot->face;
  FT_UInt index = FT_Get_Char_Index(face, ch);
  FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  // A failure is not cached, so the next request tries again.
  if (FT_Load_Glyph(face, index, flags) != 0) return nullptr;
  FT_GlyphSlot glyph = face->glyph;
  FT_Pos advance = glyph->advance.x;
  if (glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (slot->bold) {
      FT_Outline_Embolden(&glyph->outline, slot->boldStrength);
      // The strokes grow wider, so the advance grows by the same amount to keep letters from
      // touching.
      advance += slot->boldStrength;
    }
    if (slot->italic) {
      // Shifts x by 0x366A / 0x10000, about 0.21, of the height: a point 100 units above the
      // baseline moves 21 to the right. The advance is left alone.
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
      FT_Outline_Transform(&glyph->outline, &shear);
    }
  }
  if (FT_Render_Glyph(glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  // This bitmap lives in the face's glyph slot and is overwritten by the next load, so its pixels
  // are copied out.
  const FT_Bitmap& bm = glyph->bitmap;
  RenderedGlyph g;
  g.advance = Round26_6(advance);
  g.left = glyph->bitmap_left;
  g.top = glyph->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    // The pitch is in bytes and can differ from the width through padding or packed bits.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::uint8_t* dst = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
    for (int x = 0; x < g.width; ++x) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Eight pixels share a byte, the leftmost in the high bit: pixel 10 is in byte 1 under
        // mask 0x20.
        dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
        // Scales to 0..255 whatever number of grey levels was used; with 256 levels the value is
        // unchanged.
        dst[x] = static_cast<std::uint8_t>(row[x] * 255 / levels);
      }
    }
  }
  // The pointer leads into the font's cache, so it must not be used after the font is gone.
  return &cache_.emplace(key, std::move(g)).first->second;
}

const RenderedGlyph* Font::Render(char32_t ch, bool mono) {
  std::lock_guard<std::mutex> hold(FontLock());
  return RenderLocked(ch, mono);
}

int Font::Advance(char32_t ch) {
  // Measuring renders the whole glyph in the mode set by the font's quality, so drawing it later
  // in that mode finds it cached. A glyph that cannot be rendered has width 0.
  const RenderedGlyph* g = Render(ch, !antialiased());
  return g ? g->advance : 0;
}

}  // namespace gdi
