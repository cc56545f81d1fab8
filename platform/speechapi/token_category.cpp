/*
 * Reads the token file into a list of sections with their values, all or nothing. ReadTokenFile
 * cuts the text into lines, trims them and converts ids, names and values to wide strings.
 * ValueKey folds the names, so lookups in the result must use the same folded form.
 */
#include "speechapi/token_category.h"

#include <fstream>
#include <iterator>
#include <set>

#include "win32/windows.h"

namespace speechapi_detail {

namespace {

bool ToWide(const std::string& utf8, std::wstring& wide) {
  wide.clear();
  if (utf8.empty()) return true;
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n) == n;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::wstring ValueKey(const std::wstring& name) {
  if (name == L"@") return {};
  std::wstring key = name;
  for (wchar_t& c : key) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return key;
}

TokenFileResult ReadTokenFile(const std::string& path, std::vector<TokenEntry>& tokens) {
  tokens.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return TokenFileResult::kMissing;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return TokenFileResult::kMissing;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

  std::vector<TokenEntry> read;
  std::set<std::wstring> ids;
  std::size_t pos = 0;
  // With <= a final newline yields one more empty line, which is skipped; pos then becomes size +
  // 1 and ends the loop. An empty file is read as no tokens.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      std::wstring id;
      // The insert fails for a repeated id, compared with regard to case.
      if (line.back() != ']' || !ToWide(Trim(line.substr(1, line.size() - 2)), id) || id.empty() ||
          !ids.insert(id).second) {
        return TokenFileResult::kMalformed;
      }
      read.push_back({id, {}});
      continue;
    }
    std::size_t eq = line.find('=');
    std::wstring name, value;
    // read.empty() comes first because read.back() needs a section. The first '=' splits the line,
    // so "a=b=c" gives the value "b=c"; emplace fails for a second name with the same key, such as
    // "Voice" after "voice".
    if (read.empty() || eq == std::string::npos || !ToWide(Trim(line.substr(0, eq)), name) || name.empty() ||
        !ToWide(Trim(line.substr(eq + 1)), value) ||
        !read.back().values.emplace(ValueKey(name), value).second) {
      return TokenFileResult::kMalformed;
    }
  }
  tokens = std::move(read);
  return TokenFileResult::kRead;
}

}  // namespace speechapi_detail
