#include "readings_file.h"

#include <iconv.h>

#include <fstream>
#include <set>

#include "dictionary/dictionary_format.h"

namespace {

// Converts one UTF-8 character to code page 936; false when it has no two-byte form.
bool ToCodePage936(const std::string& utf8, unsigned char& lead, unsigned char& trail) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char out[8] = {};
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof(out);
  std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof(out) - outLeft != 2) return false;
  lead = static_cast<unsigned char>(out[0]);
  trail = static_cast<unsigned char>(out[1]);
  return true;
}

}  // namespace

bool IsValidReading(const std::string& key) {
  if (key.size() < 2 || key.size() > dictionary_format::kMaxReadingLength) return false;
  char tone = key.back();
  if (tone < '1' || tone > '5') return false;
  for (std::size_t i = 0; i + 1 < key.size(); ++i) {
    if (key[i] < 'a' || key[i] > 'z') return false;
  }
  return true;
}

bool ReadReadingsFile(const std::string& path, std::vector<CharacterReading>& readings,
                      std::string& error) {
  readings.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::set<unsigned> seen;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    std::size_t tab = line.find('\t');
    std::string character = line.substr(0, tab);
    std::string key = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    CharacterReading reading;
    if (!ToCodePage936(character, reading.lead, reading.trail) ||
        !dictionary_format::IsGb2312Ideograph(reading.lead, reading.trail)) {
      error = where + "not one GB2312 ideograph";
      return false;
    }
    if (!key.empty() && !IsValidReading(key)) {
      error = where + "malformed reading \"" + key + "\"";
      return false;
    }
    if (!seen.insert(reading.lead * 256u + reading.trail).second) {
      error = where + "character listed twice";
      return false;
    }
    reading.key = key;
    readings.push_back(reading);
  }
  return true;
}
