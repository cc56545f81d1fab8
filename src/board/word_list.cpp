// The word-list reader: one WordEntry per line of a UTF-16 LE file.
#include <cstddef>
#include <cstring>

#include "game/link_game.h"

namespace {

// Longest piece kept as a key and as a value; the fields hold one more unit, the terminator.
constexpr int kKeyLimit = 9;
constexpr int kValueLimit = 31;
static_assert(sizeof(WordEntry::szKey) / sizeof(wchar_t) == kKeyLimit + 1);
static_assert(sizeof(WordEntry::szValue) / sizeof(wchar_t) == kValueLimit + 1);

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The text gathered since the start of a line or its last space. Units past the longest piece
// that a field can take are counted but not stored.
struct Piece {
  wchar_t units[kValueLimit] = {};
  int length = 0;

  void Add(wchar_t unit) {
    if (length < kValueLimit) units[length] = unit;
    ++length;
  }
  void Clear() { length = 0; }

  // Copies at most `limit` units and the terminator into `out`. A piece that is too long is
  // cut at the limit; a cut that would split a surrogate pair keeps neither half.
  void CopyTo(wchar_t* out, int limit) const {
    int n = length < limit ? length : limit;
    if (length > limit && n > 0 && IsHighSurrogate(units[n - 1])) --n;
    std::memcpy(out, units, static_cast<std::size_t>(n) * sizeof(wchar_t));
    out[n] = 0;
  }
};

}  // namespace

bool CLinkGame::LoadWordList(const wchar_t* pszFile) {
  if (pszFile == nullptr) return false;
  m_vecWords.clear();
  if (m_pHGE == nullptr) return false;

  DWORD size = 0;
  void* data = m_pHGE->Resource_Load(pszFile, &size);
  if (data == nullptr) return false;
  const unsigned char* bytes = static_cast<const unsigned char*>(data);

  Piece piece;
  wchar_t key[kKeyLimit + 1] = {};
  bool hasSpace = false;

  // The first two bytes are the byte-order mark and are not looked at; a last odd byte is not
  // part of any unit.
  for (std::size_t offset = 2; offset + 1 < size; offset += 2) {
    wchar_t unit = static_cast<wchar_t>(bytes[offset] | (bytes[offset + 1] << 8));
    if (unit == 0x000D || unit == 0x000A) {
      if (hasSpace) {
        WordEntry entry{};
        entry.nPending = 0;
        entry.nSide = 0;
        std::memcpy(entry.szKey, key, sizeof(entry.szKey));
        piece.CopyTo(entry.szValue, kValueLimit);
        m_vecWords.push_back(entry);
      }
      hasSpace = false;
      key[0] = 0;
      piece.Clear();
    } else if (unit == 0x0020) {
      piece.CopyTo(key, kKeyLimit);
      hasSpace = true;
      piece.Clear();
    } else if (unit == 0x0040) {
      piece.Add(0x000A);
    } else {
      piece.Add(unit);
    }
  }

  m_pHGE->Resource_Free(data);
  // A file that gives no entry (only the byte-order mark, no line with a space, or bytes that
  // are not such text at all) would deal an empty board: it is no word list.
  return !m_vecWords.empty();
}
