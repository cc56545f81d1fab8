#pragma once
// The word lists: UTF-8 sources of "key value" lines, one source per mode and level, split into
// the game's UTF-16 files of about fifty entries each.

#include <string>
#include <vector>

#include "resbuilder/resource_set.h"

namespace resbuilder {

struct WordLine {
  std::u16string key;
  std::u16string value;  // an at sign marks a line break on the tile
  std::size_t number = 0;  // the line of the source that holds it
};

// The reader's limits on one line.
inline constexpr std::size_t kMaxKeyLength = 9;
inline constexpr std::size_t kMaxValueLength = 31;
// The board fill draws eleven consecutive entries of a list.
inline constexpr std::size_t kMinEntriesPerFile = 11;
inline constexpr std::size_t kTargetEntriesPerFile = 50;

// Parses a UTF-8 source; `origin` names it in error messages. Blank lines are skipped; any line
// that is not one key, one space and one value within the limits is an error (throws).
std::vector<WordLine> ParseWordSource(const std::string& text, const std::string& origin);

// Deals the lines into files of at most kTargetEntriesPerFile entries, as evenly as possible,
// keeping keys and, where it can, values unique within each file. Throws when the lines do not
// fill one file of kMinEntriesPerFile or when a key repeats in the source.
std::vector<std::vector<WordLine>> SplitWordList(const std::vector<WordLine>& lines, const std::string& origin);

// One game file: UTF-16 LE with the byte-order mark, CR LF after every line.
Bytes EncodeWordFile(const std::vector<WordLine>& lines);

std::u16string Utf8ToUtf16(const std::string& text, const std::string& origin);
std::string Utf16ToUtf8(const std::u16string& text);

struct WordListMode {
  const char* source;  // source stem in assets/wordlists, followed by _<level>.txt
  const char* prefix;  // game file prefix
  int mode;            // 1 PinYin, 2 Explanation, 3 Phrase
  const char* count_key;  // "GameCfg.ini" key stem
  int key_size;        // pixel sizes of the tile fonts that the game makes for the mode
  int value_size;
};

inline constexpr WordListMode kWordListModes[] = {
    {"char", "LevelChar", 1, "MaxChar", 26, 18},
    {"explain", "LevelExp", 2, "MaxExplain", 22, 14},
    {"phrase", "LevelPhrase", 3, "MaxPhrase", 22, 14},
};

// Throws, naming `origin` and the line, when the key or the value does not fit its tile at the
// mode's fonts (tile_text_fit.h).
void CheckWordLineFits(const WordLine& line, const WordListMode& mode, const std::string& origin);
inline constexpr const char* kLevelNames[] = {"easy", "middling", "difficult"};

// Reads the nine sources of `dir`, adds every game file to `set` (pack `pack`) and returns the
// text of "GameCfg.ini" with the counts and prefixes.
std::string BuildWordLists(const std::string& dir, ResourceSet& set, int pack);

}  // namespace resbuilder
