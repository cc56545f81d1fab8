#include "game/fonts/bitmap_font.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>

#include "engine/hge_sprite.h"
#include "win32/windows.h"

HGE* CBitmapFont::hge = nullptr;
wchar_t CBitmapFont::buffer[CBitmapFont::kBufferSize] = {};

namespace {

// Size of a glyph record in the file: ten int32.
constexpr DWORD kRecordSize = 40;
// Format tag of a file with a header, and the bytes of the header after it.
constexpr std::uint16_t kFormatTag = 110;
constexpr DWORD kHeaderRest = 16;
// The page name buffer holds this many bytes and a terminator; the wide name one character
// less than that with its terminator.
constexpr int kNameBytes = 259;
constexpr int kWideName = 259;

// Reads little-endian values from the loaded file and never goes past its end: a read that
// does not fit reads nothing and fails.
class FileCursor {
 public:
  FileCursor(const unsigned char* data, DWORD size) : data_(data), size_(size) {}

  DWORD Left() const { return size_ - pos_; }
  void Rewind() { pos_ = 0; }

  bool Bytes(void* out, DWORD count) {
    if (count > Left()) return false;
    std::memcpy(out, data_ + pos_, count);
    pos_ += count;
    return true;
  }
  bool Skip(DWORD count) {
    if (count > Left()) return false;
    pos_ += count;
    return true;
  }
  bool U16(std::uint16_t& value) {
    unsigned char b[2];
    if (!Bytes(b, 2)) return false;
    value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool I32(std::int32_t& value) {
    unsigned char b[4];
    if (!Bytes(b, 4)) return false;
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    value = static_cast<std::int32_t>(u);
    return true;
  }

 private:
  const unsigned char* data_;
  DWORD size_;
  DWORD pos_ = 0;
};

// The fields of one glyph record, in file order.
struct FontGlyphRecord {
  std::int32_t nCode;
  std::int32_t nX;
  std::int32_t nY;
  std::int32_t nWidth;
  std::int32_t nHeight;
  std::int32_t nOffsetX;
  std::int32_t nOffsetY;
  std::int32_t nAdvance;
  std::int32_t nPage;
  std::int32_t nReserved;
};

bool ReadRecord(FileCursor& cursor, FontGlyphRecord& r) {
  std::int32_t* const fields[] = {&r.nCode,    &r.nX,       &r.nY,       &r.nWidth, &r.nHeight,
                                  &r.nOffsetX, &r.nOffsetY, &r.nAdvance, &r.nPage,  &r.nReserved};
  for (std::int32_t* field : fields) {
    if (!cursor.I32(*field)) return false;
  }
  return true;
}

// A count from the file, limited to what the rest of the file can hold when each item takes at
// least itemSize bytes; a negative count is none.
int BoundedCount(std::int32_t count, const FileCursor& cursor, DWORD itemSize) {
  if (count <= 0) return 0;
  const DWORD most = cursor.Left() / itemSize;
  return static_cast<int>(std::min<DWORD>(static_cast<DWORD>(count), most));
}

// Halves go to the even neighbour, as the current rounding mode does by default.
float RoundEven(float value) { return std::nearbyint(value); }

}  // namespace

CBitmapFont::CBitmapFont(const wchar_t* file, bool bMipmap) {
  hge = hgeCreate(HGE_VERSION);
  if (hge == nullptr) return;
  DWORD size = 0;
  void* resource = hge->Resource_Load(file, &size);
  if (resource == nullptr) return;
  // The font's own copy, one zero byte longer than the file.
  std::unique_ptr<unsigned char[]> data(new unsigned char[static_cast<size_t>(size) + 1]);
  std::memcpy(data.get(), resource, size);
  data[size] = 0;
  hge->Resource_Free(resource);
  Read(data.get(), size, bMipmap);
}

// Reads what the file holds in order. A malformed file is read as far as it can be: a count
// larger than the rest of the file can hold is cut to what it holds, a negative count is none,
// and an item that does not fit in the rest of the file ends the reading there; what was
// read before stays.
void CBitmapFont::Read(const unsigned char* data, DWORD size, bool bMipmap) {
  FileCursor cursor(data, size);
  std::uint16_t tag = 0;
  if (cursor.U16(tag) && tag == kFormatTag) {
    if (!cursor.Skip(kHeaderRest)) return;
  } else {
    cursor.Rewind();
  }

  std::int32_t value = 0;
  if (!cursor.I32(value)) return;
  m_fHeight = static_cast<float>(value);

  if (!cursor.I32(value)) return;
  const int pages = BoundedCount(value, cursor, 4);
  if (pages > 0) m_pTextures = new HTEXTURE[pages]();
  m_nPages = pages;
  for (int i = 0; i < pages; ++i) {
    std::int32_t length = 0;
    // A negative length leaves nothing after it that could be found.
    if (!cursor.I32(length) || length < 0 || static_cast<DWORD>(length) > cursor.Left()) return;
    if (length > kNameBytes) {
      // Too long for the name buffer: the page is not loaded, and the file goes on after it.
      cursor.Skip(static_cast<DWORD>(length));
      continue;
    }
    char name[kNameBytes + 1] = {};
    cursor.Bytes(name, static_cast<DWORD>(length));
    wchar_t wide[kWideName] = {};
    const int converted = MultiByteToWideChar(CP_ACP, 0, name, static_cast<int>(std::strlen(name)) + 1, wide, kWideName);
    // A name that cannot be converted, or does not fit the wide buffer, names no file.
    if (converted > 0) m_pTextures[i] = hge->Texture_Load(wide, 0, bMipmap);
  }

  if (!cursor.I32(value)) return;
  const int glyphs = BoundedCount(value, cursor, kRecordSize);
  m_pCodeMap = new int[kCodeMapSize]();
  if (glyphs > 0) {
    m_pGlyphs = new hgeSprite*[glyphs]();
    m_pOffsetX = new float[glyphs]();
    m_pOffsetY = new float[glyphs]();
    m_pAdvance = new float[glyphs]();
  }
  m_nGlyphs = glyphs;
  for (int i = 0; i < glyphs; ++i) {
    FontGlyphRecord r{};
    ReadRecord(cursor, r);  // the count is bounded by the bytes left, so every record fits
    m_pOffsetX[i] = static_cast<float>(r.nOffsetX);
    m_pOffsetY[i] = static_cast<float>(r.nOffsetY);
    m_pAdvance[i] = static_cast<float>(r.nAdvance);
    // A code outside the map names nothing; its record still has its sprite.
    if (r.nCode >= 0 && r.nCode < kCodeMapSize) m_pCodeMap[r.nCode] = i;
    // A page outside the file's pages is drawn like a page that could not be loaded.
    const HTEXTURE page = r.nPage >= 0 && r.nPage < m_nPages ? m_pTextures[r.nPage] : 0;
    m_pGlyphs[i] = new hgeSprite(page, static_cast<float>(r.nX), static_cast<float>(r.nY),
                                 static_cast<float>(r.nWidth), static_cast<float>(r.nHeight));
  }
}

CBitmapFont::~CBitmapFont() {
  for (int i = 0; i < m_nGlyphs; ++i) delete m_pGlyphs[i];
  delete[] m_pGlyphs;
  for (int i = 0; i < m_nPages; ++i) {
    if (m_pTextures[i] != 0 && hge != nullptr) hge->Texture_Free(m_pTextures[i]);
  }
  delete[] m_pTextures;
  delete[] m_pCodeMap;
  delete[] m_pOffsetX;
  delete[] m_pOffsetY;
  delete[] m_pAdvance;
  if (hge != nullptr) hge->Release();
}

int CBitmapFont::GlyphOf(wchar_t c) const {
  if (m_pCodeMap == nullptr) return -1;
  // wchar_t is wider than a code unit here; a value beyond the map is named by no record.
  const auto code = static_cast<std::uint32_t>(c);
  const int g = code < static_cast<std::uint32_t>(kCodeMapSize) ? m_pCodeMap[code] : 0;
  return g < m_nGlyphs && m_pGlyphs[g] != nullptr ? g : -1;
}

float CBitmapFont::LineWidth(const wchar_t* line) const {
  float width = 0.0f;
  for (const wchar_t* p = line; *p != 0 && *p != L'\n'; ++p) {
    const int g = GlyphOf(*p);
    if (g >= 0) width += m_pAdvance[g] + m_fTracking;
  }
  return width;
}

float CBitmapFont::GetStringWidth(const wchar_t* text, bool bMultiline) const {
  if (text == nullptr || m_pCodeMap == nullptr) return 0.0f;
  if (!bMultiline) return LineWidth(text) * m_fScale * m_fProportion;
  float widest = 0.0f;
  const wchar_t* p = text;
  while (*p != 0) {
    widest = std::max(widest, LineWidth(p));
    while (*p != 0 && *p != L'\n') ++p;
    while (*p == L'\n' || *p == L'\r') ++p;
  }
  return widest * m_fScale * m_fProportion;
}

void CBitmapFont::SetColor(DWORD color) {
  m_dwColor = color;
  for (int i = 0; i < m_nGlyphs; ++i) {
    if (m_pGlyphs[i] != nullptr) m_pGlyphs[i]->SetColor(color, -1);
  }
}

float CBitmapFont::LineStart(float x, int align, const wchar_t* line) const {
  switch (align) {
    case HGETEXT_RIGHT:
      return x - GetStringWidth(line, false);
    case HGETEXT_CENTER:
      return x - RoundEven(GetStringWidth(line, false) * 0.5f);
    default:
      return x;
  }
}

void CBitmapFont::Render(float x, float y, int align, const wchar_t* text) {
  if (text == nullptr || m_pCodeMap == nullptr) return;
  align &= HGETEXT_HORZMASK;
  const float hscale = m_fScale * m_fProportion;
  float penX = LineStart(x, align, text);
  for (const wchar_t* p = text; *p != 0; ++p) {
    if (*p == L'\n') {
      y += RoundEven(m_fScale * m_fHeight * m_fSpacing);
      penX = LineStart(x, align, p + 1);
      continue;
    }
    const int g = GlyphOf(*p);
    if (g < 0) continue;
    penX += m_pOffsetX[g] * hscale;
    m_pGlyphs[g]->RenderEx(RoundEven(penX), RoundEven(y + m_pOffsetY[g] * m_fScale), m_fRotation, hscale, m_fScale);
    penX += (m_pAdvance[g] - m_pOffsetX[g] + m_fTracking) * hscale;
  }
}

void CBitmapFont::printf(float x, float y, int align, const wchar_t* format, ...) {
  std::fill(buffer, buffer + kBufferSize, L'\0');
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  // A longer result is cut to what fits before the last character, which stays zero.
  std::vswprintf(buffer, kBufferSize, format, args);
  va_end(args);
  buffer[kBufferSize - 1] = 0;
  Render(x, y, align, buffer);
}
