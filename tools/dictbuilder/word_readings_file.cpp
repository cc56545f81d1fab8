/*
 * Loads words and their syllables through ForEachDataLine, whose callback splits each line at its
 * first tab, converts the key to code page 936 and cuts the reading at the spaces. A word is
 * appended only after its checks pass; words from lines before a rejected one stay in the list
 * when the read fails.
 */
#include "word_readings_file.h"

#include <set>

#include "dictionary/dictionary_format.h"
#include "readings_file.h"

bool ReadWordReadingsFile(const std::string& path, std::vector<WordReading>& words, std::string& error) {
  words.clear();
  std::set<std::string> seen;
  return ForEachDataLine(path, error, [&](const std::string& line, const std::string& where) {
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
      error = where + "not a key, a tab and a reading";
      return false;
    }
    WordReading word;
    if (!ToCodePage936(line.substr(0, tab), word.key) || word.key.empty() ||
        word.key.size() > dictionary_format::kMaxKeyLength) {
      error = where + "a key that code page 936 or the sound index cannot hold";
      return false;
    }
    std::string reading = line.substr(tab + 1);
    // "yin2 hang2" gives "yin2" from 0, then "hang2" from 5, where no further space ends the loop.
    // A doubled or trailing space yields an empty syllable, which IsValidReading refuses.
    for (std::size_t start = 0;;) {
      std::size_t space = reading.find(' ', start);
      std::string syllable = reading.substr(start, space == std::string::npos ? std::string::npos : space - start);
      if (!IsValidReading(syllable)) {
        error = where + "malformed syllable \"" + syllable + "\"";
        return false;
      }
      word.syllables.push_back(syllable);
      if (space == std::string::npos) break;
      start = space + 1;
    }
    if (!seen.insert(word.key).second) {
      error = where + "key listed twice";
      return false;
    }
    words.push_back(std::move(word));
    return true;
  });
}
