/*
 * Turns the UTF-8 word sources into the game's UTF-16 files and the settings text that counts
 * them. BuildWordLists drives the work for each mode and level: ParseWordSource decodes and checks
 * the lines, CheckWordLineFits measures each key and value against its tile, SplitWordList deals
 * the lines into files, and EncodeWordFile makes the bytes that go into the resource set. Errors
 * are thrown as runtime_error with the source's name, and the build stops at the first.
 */
#include "resbuilder/word_lists.h"

#include "resbuilder/tile_text_fit.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace resbuilder {
namespace {

// Gives messages the form "origin:line: what". It never returns, so callers can go on as if the
// tested condition held.
[[noreturn]] void Fail(const std::string& origin, std::size_t line, const std::string& what) {
  throw std::runtime_error(origin + ":" + std::to_string(line) + ": " + what);
}

// The ideographic space U+3000 counts too, as it is easily typed among Chinese text and hard to
// see.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == u'\r' || c == u'\n'; }

// The text as the tile shows it: an at sign is a line break.
std::wstring TileText(const std::u16string& s) {
  // Works by UTF-16 unit, so a character beyond U+FFFF becomes two wide characters and is measured
  // as two.
  std::wstring out;
  for (char16_t c : s) out += c == u'@' ? L'\n' : static_cast<wchar_t>(c);
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& text, const std::string& origin) {
  std::u16string out;
  std::size_t i = 0;
  auto bad = [&]() { throw std::runtime_error(origin + ": not valid UTF-8"); };
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    int extra = 0;
    if (c < 0x80) { cp = c; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else bad();
    // The last continuation byte sits at i + extra, which must be a valid index. A three-byte lead
    // at index 0 of a two-byte text gives 0 + 2 >= 2 and is refused before the loop reads past the
    // end.
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()) bad();
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) bad();
      // Each continuation byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for zero, along with values beyond Unicode and
    // surrogates, which must not appear in UTF-8.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      bad();
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (cp >= 0x10000) {
      // A surrogate pair carries the 20 bits left after this subtraction: U+20000 leaves 0x10000,
      // giving D840 and DC00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Joins a pair and steps over its second unit. The input must hold well-formed pairs, as
    // Utf8ToUtf16 produces them.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::vector<WordLine> ParseWordSource(const std::string& text, const std::string& origin) {
  std::u16string all = Utf8ToUtf16(text, origin);
  // A byte-order mark left in place would become part of the first key.
  if (!all.empty() && all[0] == 0xFEFF) all.erase(0, 1);
  std::vector<WordLine> lines;
  std::size_t number = 0;
  std::size_t start = 0;
  // The equality lets a last line without a line feed, or the empty rest after one, take its turn;
  // start then becomes size + 1 and the loop ends. Empty text gives one blank line, which is
  // skipped.
  while (start <= all.size()) {
    std::size_t end = all.find(u'\n', start);
    if (end == std::u16string::npos) end = all.size();
    std::u16string line = all.substr(start, end - start);
    // Counted before blank lines are skipped, so that error messages match the line numbers an
    // editor shows.
    ++number;
    start = end + 1;
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    if (line.empty()) continue;
    std::size_t space = line.find(u' ');
    if (space == std::u16string::npos) Fail(origin, number, "no space between key and value");
    // Splits at the first space only. A second or trailing space stays in the value, where the
    // whitespace test below finds it; a leading one makes the key empty.
    WordLine entry{line.substr(0, space), line.substr(space + 1), number};
    if (entry.key.empty()) Fail(origin, number, "empty key");
    if (entry.value.empty()) Fail(origin, number, "empty value");
    if (std::any_of(entry.key.begin(), entry.key.end(), IsSpace) ||
        std::any_of(entry.value.begin(), entry.value.end(), IsSpace)) {
      Fail(origin, number, "more than one space, or a tab, in the line");
    }
    if (entry.key.find(u'@') != std::u16string::npos) Fail(origin, number, "at sign in the key");
    // Lengths are in UTF-16 units, and an at sign in the value counts as one.
    if (entry.key.size() > kMaxKeyLength) Fail(origin, number, "key longer than 9 characters");
    if (entry.value.size() > kMaxValueLength) Fail(origin, number, "value longer than 31 characters");
    lines.push_back(std::move(entry));
  }
  return lines;
}

std::vector<std::vector<WordLine>> SplitWordList(const std::vector<WordLine>& lines, const std::string& origin) {
  std::set<std::u16string> keys;
  for (const auto& line : lines) {
    if (!keys.insert(line.key).second) throw std::runtime_error(origin + ": a key appears twice");
  }
  // This also stops an empty list, which would make count 0 and the division below fail.
  if (lines.size() < kMinEntriesPerFile) {
    throw std::runtime_error(origin + ": " + std::to_string(lines.size()) + " entries, fewer than " +
                             std::to_string(kMinEntriesPerFile) + " for one file");
  }
  // Rounds up: 101 lines give 150 / 50 = 3 files, of 34, 34 and 33 entries. A list that needs a
  // second file has at least 51 lines, so no file falls below 25.
  const std::size_t count = (lines.size() + kTargetEntriesPerFile - 1) / kTargetEntriesPerFile;
  // Sizes as even as possible: the first files take one more entry.
  std::vector<std::size_t> room(count, lines.size() / count);
  for (std::size_t i = 0; i < lines.size() % count; ++i) ++room[i];
  std::vector<std::vector<WordLine>> files(count);
  std::vector<std::set<std::u16string>> values(count);
  // Deal the lines round the files, so that every file gets frequent and rarer words; a value
  // already in a file (two characters of one reading) goes to the next file that lacks it.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The value count means that no file is chosen yet. Line i tries file i % count first, then
    // the following ones in a circle.
    std::size_t chosen = count;
    for (std::size_t step = 0; step < count && chosen == count; ++step) {
      std::size_t f = (i + step) % count;
      if (files[f].size() < room[f] && !values[f].count(lines[i].value)) chosen = f;
    }
    // Reached when every file with room already holds the value; the repeat is then accepted. The
    // rooms add up to the number of lines, so this pass always finds a place.
    for (std::size_t step = 0; step < count && chosen == count; ++step) {
      std::size_t f = (i + step) % count;
      if (files[f].size() < room[f]) chosen = f;
    }
    files[chosen].push_back(lines[i]);
    values[chosen].insert(lines[i].value);
  }
  return files;
}

void CheckWordLineFits(const WordLine& line, const WordListMode& mode, const std::string& origin) {
  // The key is measured first, so when both are too large the message names the key. The tuples
  // hold pointers, which spares copying the strings.
  for (const auto& [what, text, size] : {std::tuple{"key", &line.key, mode.key_size},
                                          std::tuple{"value", &line.value, mode.value_size}}) {
    const std::string why = TileTextMisfit(TileText(*text), size);
    if (!why.empty()) {
      Fail(origin, line.number, std::string("the ") + what + " \"" + Utf16ToUtf8(*text) + "\" does not fit its tile at " +
                                    std::to_string(size) + " pixels: " + why);
    }
  }
}

Bytes EncodeWordFile(const std::vector<WordLine>& lines) {
  Bytes out{0xFF, 0xFE};
  // Low byte first, to match the FF FE mark: U+4F60 is written as 60 4F.
  auto put = [&out](char16_t c) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  };
  for (const auto& line : lines) {
    for (char16_t c : line.key) put(c);
    put(u' ');
    for (char16_t c : line.value) put(c);
    put(u'\r');
    put(u'\n');
  }
  return out;
}

std::string BuildWordLists(const std::string& dir, ResourceSet& set, int pack) {
  std::ostringstream ini;
  ini << "[system]\n";
  for (const auto& mode : kWordListModes) {
    for (int level = 0; level < 3; ++level) {
      std::string origin = dir + "/" + mode.source + "_" + kLevelNames[level] + ".txt";
      Bytes raw = ReadWholeFile(origin);
      const auto lines = ParseWordSource(std::string(raw.begin(), raw.end()), origin);
      // The whole source is checked before it is split, so a misfit adds none of its files; those
      // of earlier sources are already in `set`.
      for (const auto& line : lines) CheckWordLineFits(line, mode, origin);
      auto files = SplitWordList(lines, origin);
      for (std::size_t n = 0; n < files.size(); ++n) {
        // For example LevelChar_1_0_2.txt is the third file of mode 1 at the easy level.
        std::string name = std::string(mode.prefix) + "_" + std::to_string(mode.mode) + "_" +
                           std::to_string(level) + "_" + std::to_string(n) + ".txt";
        set.Add(name, pack, EncodeWordFile(files[n]));
      }
      // This is the number of files, not the last index: MaxChar0=3 goes with names ending in _0
      // to _2.
      ini << mode.count_key << level << "=" << files.size() << "\n";
    }
  }
  for (const auto& mode : kWordListModes) {
    // Any mode other than 1 and 2 takes the phrase key, so a new mode in the table needs its own
    // case here.
    const char* key = mode.mode == 1 ? "CharPrefix" : mode.mode == 2 ? "ExplainPrefix" : "PhrasePrefix";
    ini << key << "=" << mode.prefix << "\n";
  }
  return ini.str();
}

}  // namespace resbuilder
