/*
 * Turns UTF-8 text files into records, one line at a time. ForEachDataLine owns the file loop and
 * passes each data line, with its position, to a callback; ReadReadingsFile supplies one that
 * splits the line, converts the character with ToCodePage936, checks the reading with
 * IsValidReading and appends the record. The first rejected line stops the walk, and the
 * callback's false becomes the caller's result.
 */
#include "readings_file.h"

#include <iconv.h>

#include <fstream>
#include <functional>
#include <set>

#include "dictionary/dictionary_format.h"

bool ToCodePage936(const std::string& utf8, std::string& out) {
  out.clear();
  iconv_t cd = iconv_open("CP936", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // Two bytes per input byte always suffice: a character takes at most two bytes in code page 936
  // and at least one in UTF-8, so iconv cannot run out of room.
  std::string buffer(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* outPtr = buffer.data();
  std::size_t outLeft = buffer.size();
  std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || inLeft != 0) return false;
  out.assign(buffer.data(), buffer.size() - outLeft);
  return true;
}

bool IsValidReading(const std::string& key) {
  if (key.size() < 2 || key.size() > dictionary_format::kMaxReadingLength) return false;
  char tone = key.back();
  if (tone < '1' || tone > '5') return false;
  for (std::size_t i = 0; i + 1 < key.size(); ++i) {
    if (key[i] < 'a' || key[i] > 'z') return false;
  }
  return true;
}

bool ForEachDataLine(const std::string& path, std::string& error,
                     const std::function<bool(const std::string& line, const std::string& where)>& take) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!take(line, path + ":" + std::to_string(lineNumber) + ": ")) return false;
  }
  return true;
}

bool ReadReadingsFile(const std::string& path, std::vector<CharacterReading>& readings,
                      std::string& error) {
  readings.clear();
  std::set<unsigned> seen;
  return ForEachDataLine(path, error, [&](const std::string& line, const std::string& where) {
    std::size_t tab = line.find('\t');
    std::string character = line.substr(0, tab);
    // No tab, or a tab with nothing after it, gives an empty key, which stands for a character
    // without a reading.
    std::string key = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    CharacterReading reading;
    std::string gbk;
    if (ToCodePage936(character, gbk) && gbk.size() == 2) {
      reading.lead = static_cast<unsigned char>(gbk[0]);
      reading.trail = static_cast<unsigned char>(gbk[1]);
    }
    if (gbk.size() != 2 || !dictionary_format::IsGb2312Ideograph(reading.lead, reading.trail)) {
      error = where + "not one GB2312 ideograph";
      return false;
    }
    if (!key.empty() && !IsValidReading(key)) {
      error = where + "malformed reading \"" + key + "\"";
      return false;
    }
    // Both bytes make one number, so 0xB0 0xA1 becomes 176 * 256 + 161 = 45217 and no two
    // characters share a value.
    if (!seen.insert(reading.lead * 256u + reading.trail).second) {
      error = where + "character listed twice";
      return false;
    }
    reading.key = key;
    readings.push_back(reading);
    return true;
  });
}
