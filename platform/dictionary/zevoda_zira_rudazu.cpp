/*
 * Parses a character file and a sound index into vectors of fixed-size records, with hash maps
 * from code or key to a record's position, and reads recordings from the store file on demand. The
 * path has to be set before the loaders run, since they build file names from it. Each loader
 * fills local containers and moves them into the members only when the whole file has passed its
 * checks. FindSound yields the pair of records that LoadSoundBuf needs. Record pointers point into
 * the vectors, so the next load of that kind, even a failed one, invalidates them.
 */
#include "dictionary/zevoda_zira_rudazu.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "dictionary/dictionary_format.h"

namespace df = dictionary_format;

namespace {

// UTF-16 code units (one per wchar_t) to UTF-8.
std::string Utf16ToUtf8(const wchar_t* text) {
  std::string out;
  for (std::size_t i = 0; text[i] != 0; ++i) {
    std::uint32_t c = static_cast<std::uint32_t>(text[i]) & 0xFFFF;
    // Looking at text[i + 1] stays inside the string, because text[i] is not zero and so at worst
    // the next unit is the terminator.
    if (c >= 0xD800 && c <= 0xDBFF && (static_cast<std::uint32_t>(text[i + 1]) & 0xFC00) == 0xDC00) {
      // Each half of the pair gives ten bits: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. The second unit is then skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + ((static_cast<std::uint32_t>(text[i + 1]) & 0xFFFF) - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner has no UTF-8 form and becomes the replacement character.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool ReadWholeFile(const std::string& path, std::string& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Reads the fields of a file front to back; any read past the end marks it bad.
class Reader {
 public:
  // Only a reference is kept, so the string must outlive the reader and stay unchanged.
  explicit Reader(const std::string& data) : m_data(data) {}
  bool Magic(const char (&magic)[4]) {
    if (!Has(4) || std::memcmp(m_data.data() + m_pos, magic, 4) != 0) return Fail();
    m_pos += 4;
    return true;
  }
  std::uint32_t U32() {
    // Failure is sticky: every later read then yields zero or an empty string, so callers can read
    // several fields in a row and test Ok() once.
    if (!Has(4)) return Fail(), 0;
    std::uint32_t v = 0;
    // Least significant byte first, whatever the machine's own order: 01 02 00 00 gives 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(m_data[m_pos + i]);
    m_pos += 4;
    return v;
  }
  unsigned char U8() {
    if (!Has(1)) return Fail(), 0;
    return static_cast<unsigned char>(m_data[m_pos++]);
  }
  std::string Bytes(std::size_t n) {
    if (!Has(n)) return Fail(), std::string();
    std::string s = m_data.substr(m_pos, n);
    m_pos += n;
    return s;
  }
  bool Ok() const { return m_ok; }
  bool AtEnd() const { return m_ok && m_pos == m_data.size(); }
  std::size_t Remaining() const { return m_data.size() - m_pos; }

 private:
  // m_pos never passes the size, so the subtraction cannot wrap, whereas m_pos + n could for a
  // huge n.
  bool Has(std::size_t n) const { return m_ok && m_data.size() - m_pos >= n; }
  bool Fail() { return m_ok = false; }
  const std::string& m_data;
  std::size_t m_pos = 0;
  bool m_ok = true;
};

// A zero byte inside a text would cut it short in the zero-terminated arrays of the records.
bool IsKeyText(const std::string& key) {
  for (char c : key) {
    if (c == '\0') return false;
  }
  return true;
}

// The size of the sound store when it starts as it should, else 0.
std::uint64_t StoreSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  std::streamoff size = in.tellg();
  // Also catches a failed tellg, which gives -1.
  if (size < static_cast<std::streamoff>(df::kStoreHeaderSize)) return 0;
  in.seekg(0);
  char header[df::kStoreHeaderSize];
  if (!in.read(header, sizeof(header))) return 0;
  static const char kVersion1[4] = {1, 0, 0, 0};
  if (std::memcmp(header, df::kSoundStoreMagic, 4) != 0 || std::memcmp(header + 4, kVersion1, 4) != 0) return 0;
  return static_cast<std::uint64_t>(size);
}

}  // namespace

ZEVOdaZiraRudazu::ZEVOdaZiraRudazu() = default;
ZEVOdaZiraRudazu::~ZEVOdaZiraRudazu() = default;

// Only stores the path. Recordings of an index already loaded still come from m_storePath until
// the next load.
int ZEVOdaZiraRudazu::SetCurrentPath(wchar_t* path) {
  if (!path) return -1;
  m_folder = Utf16ToUtf8(path);
  for (char& c : m_folder) {
    if (c == '\\') c = '/';
  }
  return 0;
}

std::string ZEVOdaZiraRudazu::DataPath(const char* file) const {
  std::string path = m_folder;
  // An empty folder gets no slash, so the path stays relative instead of starting at the root.
  if (!path.empty() && path.back() != '/') path += '/';
  path += df::kFolder;
  path += '/';
  path += file;
  return path;
}

int ZEVOdaZiraRudazu::LoadAllCharacterInfo() {
  m_characters.clear();
  m_characterIndex.clear();
  std::string data;
  if (!ReadWholeFile(DataPath(df::kCharacterFile), data)) return -1;
  Reader r(data);
  // The result needs no test here: after a mismatch the reads below give 0 and r.Ok() is false.
  r.Magic(df::kCharacterMagic);
  bool ok = r.U32() == df::kVersion;
  std::uint32_t count = r.U32();
  // Each record takes at least three bytes: a count beyond that cannot be true.
  ok = ok && r.Ok() && count <= r.Remaining() / 3;
  std::vector<_Character_Dict_Item> characters;
  std::unordered_map<std::uint32_t, std::size_t> index;
  // Reserved only after the count has been checked against the file's size, so a false count
  // cannot ask for a huge allocation.
  if (ok) characters.reserve(count);
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    unsigned char lead = r.U8(), trail = r.U8();
    std::size_t keyLength = r.U8();
    std::string key = r.Bytes(keyLength);
    if (!r.Ok() || !df::IsGb2312Ideograph(lead, trail) || keyLength > df::kMaxReadingLength ||
        !IsKeyText(key)) {
      ok = false;
      break;
    }
    for (char c : key) {
      if (static_cast<unsigned char>(c) >= 0x80) ok = false;  // keys are ASCII
    }
    // Bytes 0xB0 0xA1 give 176 * 256 + 161 = 45217, the same number GetCharacterInfo computes for
    // its search.
    std::uint32_t code = lead * 256u + trail;
    // A character listed twice makes the whole file invalid.
    if (!ok || !index.emplace(code, characters.size()).second) {
      ok = false;
      break;
    }
    // Zeroing the record supplies the terminators of both texts.
    _Character_Dict_Item item{};
    item.szCharacter[0] = static_cast<char>(lead);
    item.szCharacter[1] = static_cast<char>(trail);
    item.nCode = code;
    for (std::size_t k = 0; k < key.size(); ++k) item.szKey[k] = static_cast<wchar_t>(key[k]);
    characters.push_back(item);
  }
  // Bytes left over after the last record also count as malformed.
  if (!ok || !r.AtEnd()) return -1;
  m_characters = std::move(characters);
  m_characterIndex = std::move(index);
  // The key pointers are set once the records have their final place.
  for (_Character_Dict_Item& item : m_characters) item.pKey = item.szKey[0] ? item.szKey : nullptr;
  return static_cast<int>(m_characters.size());
}

int ZEVOdaZiraRudazu::LoadAllSoundFile() {
  m_soundInfos.clear();
  m_soundItems.clear();
  m_soundIndex.clear();
  m_storePath.clear();
  std::string storePath = DataPath(df::kSoundStoreFile);
  // The store is measured first because each index record is checked against its size.
  std::uint64_t storeSize = StoreSize(storePath);
  std::string data;
  if (storeSize == 0 || !ReadWholeFile(DataPath(df::kSoundIndexFile), data)) return -1;
  Reader r(data);
  r.Magic(df::kSoundIndexMagic);
  bool ok = r.U32() == df::kVersion;
  std::uint32_t count = r.U32();
  // Each record takes at least twelve bytes.
  ok = ok && r.Ok() && count <= r.Remaining() / 12;
  std::vector<_Sound_Info> infos;
  std::vector<_Sound_Item> items;
  std::unordered_map<std::string, std::size_t> index;
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    std::size_t keyLength = r.U8();
    std::string key = r.Bytes(keyLength);
    std::size_t nameLength = r.U8();
    std::string name = r.Bytes(nameLength);
    std::uint32_t offset = r.U32();
    std::uint32_t length = r.U32();
    // The end of a recording is added up in 64 bits: offset 4294967290 plus length 10 would wrap
    // to 4 in 32 bits and pass. The emplace comes last, so it sees only records that passed the
    // other tests, and it fails on a duplicate key.
    ok = r.Ok() && keyLength >= 1 && keyLength <= df::kMaxKeyLength && nameLength >= 1 &&
         nameLength <= df::kMaxNameLength && IsKeyText(key) && IsKeyText(name) &&
         offset >= df::kStoreHeaderSize && length >= 1 && length <= df::kMaxRecordingSize &&
         static_cast<std::uint64_t>(offset) + length <= storeSize &&
         index.emplace(key, infos.size()).second;
    if (!ok) break;
    _Sound_Info info{};
    std::memcpy(info.szKey, key.data(), key.size());
    // Info and item of a record share one position in their vectors; FindSound and LoadSoundBuf
    // rely on nIndex being that position.
    info.nIndex = i;
    _Sound_Item item{};
    item.nOffset = offset;
    item.nLength = length;
    item.nIndex = i;
    std::memcpy(item.szName, name.data(), name.size());
    infos.push_back(info);
    items.push_back(item);
  }
  if (!ok || !r.AtEnd()) return -1;
  m_soundInfos = std::move(infos);
  m_soundItems = std::move(items);
  m_soundIndex = std::move(index);
  m_storePath = storePath;
  return static_cast<int>(m_soundItems.size());
}

_Character_Dict_Item* ZEVOdaZiraRudazu::GetCharacterInfo(char* character) {
  // Accepts exactly two bytes; testing them in order stops at the terminator of a shorter text.
  if (!character || character[0] == '\0' || character[1] == '\0' || character[2] != '\0') return nullptr;
  // Without the unsigned casts, bytes from 0x80 up would be negative where char is signed, and the
  // code would match nothing.
  std::uint32_t code = static_cast<unsigned char>(character[0]) * 256u + static_cast<unsigned char>(character[1]);
  auto it = m_characterIndex.find(code);
  return it == m_characterIndex.end() ? nullptr : &m_characters[it->second];
}

_Sound_Info* ZEVOdaZiraRudazu::FindSound(char* key, _Sound_Item** item) {
  _Sound_Info* info = nullptr;
  if (key) {
    // One byte more than the longest key is enough: an overlong key stays too long to match,
    // rather than being cut down to a valid one.
    auto it = m_soundIndex.find(std::string(key, strnlen(key, df::kMaxKeyLength + 1)));
    if (it != m_soundIndex.end()) info = &m_soundInfos[it->second];
  }
  if (item) *item = info ? &m_soundItems[info->nIndex] : nullptr;
  return info;
}

int ZEVOdaZiraRudazu::LoadSoundBuf(unsigned char** buffer, _Sound_Info* info, _Sound_Item* item) {
  if (!buffer) return -1;
  *buffer = nullptr;
  // Only records of the loaded index, and the item that belongs to the info.
  if (!info || !item || m_soundItems.empty()) return -1;
  // The ranges are tested before nIndex is read, so a pointer from elsewhere is not followed.
  if (info < m_soundInfos.data() || info >= m_soundInfos.data() + m_soundInfos.size()) return -1;
  if (item < m_soundItems.data() || item >= m_soundItems.data() + m_soundItems.size()) return -1;
  if (info->nIndex != item->nIndex || &m_soundItems[info->nIndex] != item) return -1;
  // The store may have changed since the index was read.
  if (StoreSize(m_storePath) < static_cast<std::uint64_t>(item->nOffset) + item->nLength) return -1;
  std::ifstream in(m_storePath, std::ios::binary);
  if (!in.seekg(item->nOffset)) return -1;
  unsigned char* data = new unsigned char[item->nLength];
  if (!in.read(reinterpret_cast<char*>(data), item->nLength)) {
    // *buffer is still null here, so the caller gets nothing to free.
    delete[] data;
    return -1;
  }
  *buffer = data;
  return static_cast<int>(item->nLength);
}

// Matches the new[] in LoadSoundBuf, so pass only buffers from there, each one once.
int ZEVOdaZiraRudazu::FreeSoundFile(unsigned char* buffer) {
  delete[] buffer;
  return 0;
}
