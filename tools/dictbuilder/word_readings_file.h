// Reads the UTF-8 list of the word lists' keys with their readings
// (assets/dictionary/word_readings.txt): "<key> TAB <numbered syllables separated by one space>".
#pragma once

#include <string>
#include <vector>

struct WordReading {
  std::string key;                     // the key in code page 936
  std::vector<std::string> syllables;  // "yin2", "hang2"
};

// Lines starting with '#' and empty lines are skipped. False with a message in error for a key
// that code page 936 cannot hold or that is too long for the sound index, a key listed twice, a
// missing reading, or a syllable that is not lower-case letters and a tone digit.
bool ReadWordReadingsFile(const std::string& path, std::vector<WordReading>& words, std::string& error);
