/*
 * Turns the bytes of an ini file into a map of sections, each with its own map of keys and values,
 * and answers lookups from it. Read loads the bytes and hands them to Parse, which decodes them to
 * wide text and goes through it line by line. Names are folded both when Parse stores them and
 * when Get looks them up, so both sides must keep the same folding. ToInt and ToFloat are a
 * separate, strict step for the values found.
 */
#include "engine/ini_file.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/text_utf.h"

namespace {

std::wstring Fold(std::wstring s) {
  for (wchar_t& c : s) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return s;
}

// Carriage return counts as a blank, so Parse can split at line feeds alone and still read CRLF
// files.
std::wstring Trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == L' ' || s[b] == L'\t' || s[b] == L'\r')) ++b;
  while (e > b && (s[e - 1] == L' ' || s[e - 1] == L'\t' || s[e - 1] == L'\r')) --e;
  return s.substr(b, e - b);
}

std::wstring Decode(const std::string& bytes) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
    bool little = b(0) == 0xFF;
    std::wstring out;
    // Each pair of bytes makes one unit: after FF FE, the bytes 41 00 give 0x0041. A lone last
    // byte is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      unsigned unit = little ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1));
      out.push_back(static_cast<wchar_t>(unit));
    }
    return out;
  }
  if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
    return engine_text::Utf8ToUtf16(bytes.substr(3));
  }
  return engine_text::Utf8ToUtf16(bytes);
}

}  // namespace

IniFile IniFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(bytes);
}

IniFile IniFile::Parse(const std::string& bytes) {
  IniFile ini;
  std::wstring text = Decode(bytes);
  std::map<std::wstring, std::wstring>* current = nullptr;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find(L'\n', pos);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == L';' || line[0] == L'#') continue;
    if (line[0] == L'[') {
      size_t close = line.find(L']');
      // A repeated section name leads back to the same map, so its keys join the earlier ones.
      // After a header without "]" the keys are skipped until the next header.
      current = close == std::wstring::npos ? nullptr : &ini.sections_[Fold(Trim(line.substr(1, close - 1)))];
      continue;
    }
    size_t eq = line.find(L'=');
    if (!current || eq == std::wstring::npos) continue;
    std::wstring key = Fold(Trim(line.substr(0, eq)));
    std::wstring value = Trim(line.substr(eq + 1));
    // Quotes come off after the trimming, so they preserve blanks at the ends of a value.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    current->emplace(key, value);
  }
  return ini;
}

std::optional<std::wstring> IniFile::Get(const std::wstring& section, const std::wstring& key) const {
  auto s = sections_.find(Fold(section));
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.find(Fold(key));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

std::optional<int> IniFile::ToInt(const std::wstring& value) {
  std::string text = engine_text::Utf16ToUtf8(value);
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // "12x" fails because parsing stops at the x; 2147483648 fits a long long but not an int.
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
  // strtoll skips leading blanks itself, and a value that was quoted can still begin with one.
  if (text[0] == ' ' || text[0] == '\t') return std::nullopt;
  return static_cast<int>(v);
}

std::optional<float> IniFile::ToFloat(const std::wstring& value) {
  std::string text = engine_text::Utf16ToUtf8(value);
  if (text.empty() || text[0] == ' ' || text[0] == '\t') return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // strtof accepts "inf" and "nan" and overflows to infinity; the finite check turns these down.
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}
