// Reads the UTF-8 list of character readings (assets/dictionary/readings.txt).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CharacterReading {
  unsigned char lead = 0;   // the character in code page 936
  unsigned char trail = 0;
  std::string key;          // numbered pinyin such as "xue2"; empty when there is none
};

// Lines starting with '#' and empty lines are skipped; every other line is one character,
// optionally followed by a tab and its reading. Returns false with a message in error for
// a line that is not of that form, a character outside the GB2312 ideographs, a malformed
// reading or a character listed twice.
bool ReadReadingsFile(const std::string& path, std::vector<CharacterReading>& readings,
                      std::string& error);

// Hands each line of a UTF-8 data file that is neither empty nor a '#' comment to take, with the
// "<path>:<line>: " that starts its messages; a trailing CR is dropped. False when the file cannot
// be opened (with a message in error) or when take returns false.
bool ForEachDataLine(const std::string& path, std::string& error,
                     const std::function<bool(const std::string& line, const std::string& where)>& take);

// UTF-8 to code page 936; false when a character has no form there.
bool ToCodePage936(const std::string& utf8, std::string& out);

// A reading is lower-case Latin letters followed by one tone digit 1..5.
bool IsValidReading(const std::string& key);
