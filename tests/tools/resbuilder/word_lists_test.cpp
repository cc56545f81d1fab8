// The word-list files as the game's reader takes them, "GameCfg.ini", and the builder's own
// checks of the word-list sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "built_files_fixture.h"
#include "resbuilder/word_lists.h"

using namespace resbuilder_test;

namespace {

// One line as read, before any judgement. `spaces` counts every space in the line so that the
// caller can insist on exactly one; without a space, key and value both stay empty.
struct Line {
  std::u16string key, value;
  int spaces = 0;
};

// The file's lines: UTF-16 LE after the byte-order mark, each ended by CR LF.
std::vector<Line> ReadGameWordFile(const Bytes& b, std::string& problem) {
  std::vector<Line> lines;
  // Faults are reported through `problem`, which the caller passes in empty and has to check
  // before it trusts the lines. Most faults end the reading at once, with the lines found so far.
  if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xFE) { problem = "no byte-order mark"; return lines; }
  if (b.size() % 2) { problem = "odd size"; return lines; }
  std::u16string text;
  // The low byte comes first: 0x66 0x5B becomes 0x5B66. The even size checked above keeps b[i + 1]
  // inside the file.
  for (std::size_t i = 2; i < b.size(); i += 2) text.push_back(char16_t(b[i] | (b[i + 1] << 8)));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u"\r\n", start);
    if (end == std::u16string::npos) { problem = "a line without CR LF"; return lines; }
    std::u16string raw = text.substr(start, end - start);
    start = end + 2;
    Line line;
    for (char16_t c : raw) line.spaces += c == u' ';
    if (raw.find(u'\r') != std::u16string::npos || raw.find(u'\n') != std::u16string::npos) problem = "a bare CR or LF";
    // The split is at the last space, so "a b c" would give the key "a b" and the value "c", with
    // `spaces` at 2.
    std::size_t space = raw.rfind(u' ');
    if (space != std::u16string::npos) {
      line.key = raw.substr(0, space);
      line.value = raw.substr(space + 1);
    }
    lines.push_back(line);
  }
  return lines;
}

// Values are stored under "section.key", as in "system.CharPrefix". A later duplicate replaces an
// earlier one, lines without '=' are passed over, and a file that cannot be opened gives an empty
// map.
std::map<std::string, std::string> ReadIni(const std::string& path) {
  std::ifstream in(path);
  std::map<std::string, std::string> values;
  std::string line, section;
  while (std::getline(in, line)) {
    // getline removes only the LF, so the CR of a CR LF file has to go, or it would end up in
    // every value and hide the closing bracket of a section.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[') { section = line.substr(1, line.size() - 2); continue; }
    auto eq = line.find('=');
    if (eq != std::string::npos) values[section + "." + line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

// Each accented letter has to be a single code unit from this list. A plain letter followed by a
// combining tone mark is refused, and so are capitals, digits and an empty string.
bool IsLatinPinyin(const std::u16string& v) {
  static const std::u16string letters = u"abcdefghijklmnopqrstuvwxyzüāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ";
  for (char16_t c : v) if (letters.find(c) == std::u16string::npos) return false;
  return !v.empty();
}

// The mode of a game word-list name "<prefix>_<mode>_<level>_<n>.txt", or 0 for another name.
int WordFileMode(const std::string& name) {
  for (const auto& mode : resbuilder::kWordListModes) {
    std::string head = std::string(mode.prefix) + "_" + std::to_string(mode.mode) + "_";
    if (name.rfind(head, 0) != 0 || name.size() < head.size() + 8) continue;
    std::string rest = name.substr(head.size());  // "<level>_<n>.txt"
    if (rest[0] < '0' || rest[0] > '2' || rest[1] != '_' || rest.substr(rest.size() - 4) != ".txt") continue;
    std::string number = rest.substr(2, rest.size() - 6);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) return mode.mode;
  }
  return 0;
}

// '@' marks a line break on the tile. A word may be split across such a break, so it is taken out
// before the phrase is searched: "学@生" holds "学生" only once joined.
std::u16string WithoutAtSigns(std::u16string v) {
  std::erase(v, u'@');
  return v;
}

}  // namespace

// The counts and the files are checked against each other from both sides: each counted file
// exists, the next number does not, and the total of files matches the sum of the counts.
TEST(WordLists, IniCountsMatchTheFilesPresent) {
  auto ini = ReadIni(StagePath("GameCfg.ini"));
  EXPECT_EQ(ini["system.CharPrefix"], "LevelChar");
  EXPECT_EQ(ini["system.ExplainPrefix"], "LevelExp");
  EXPECT_EQ(ini["system.PhrasePrefix"], "LevelPhrase");
  std::set<std::string> raw;
  for (const auto& n : RawNames()) raw.insert(n);
  std::size_t listed = 0;
  for (const auto& mode : resbuilder::kWordListModes) {
    for (int level = 0; level < 3; ++level) {
      std::string key = "system." + std::string(mode.count_key) + std::to_string(level);
      // The key has to be known to exist first, because operator[] would add an empty string for a
      // missing one and std::stoi would throw on it.
      ASSERT_TRUE(ini.count(key)) << key;
      int count = std::stoi(ini[key]);
      EXPECT_GE(count, 1) << key;
      auto name = [&](int n) {
        return std::string(mode.prefix) + "_" + std::to_string(mode.mode) + "_" + std::to_string(level) + "_" +
               std::to_string(n) + ".txt";
      };
      for (int n = 0; n < count; ++n) EXPECT_TRUE(raw.count(name(n))) << name(n) << " is missing";
      // Numbers start at 0, so a count of 3 means files 0, 1 and 2, and file 3 must be absent.
      EXPECT_FALSE(raw.count(name(count))) << name(count) << " is there but not counted";
      listed += std::size_t(count);
    }
  }
  std::size_t present = 0;
  // This catches what the loop cannot see. With a count of 3 a stray file 5 passes the check for
  // file 3, but makes `present` one larger than `listed`.
  for (const auto& n : raw) present += n.rfind("Level", 0) == 0;
  EXPECT_EQ(present, listed);
}

TEST(WordLists, EveryLineIsWithinTheReadersLimits) {
  std::size_t files = 0;
  for (const auto& name : RawNames()) {
    const int mode = WordFileMode(name);
    if (mode == 0) continue;
    ++files;
    std::string problem;
    auto lines = ReadGameWordFile(ReadRaw(name), problem);
    ASSERT_TRUE(problem.empty()) << name << ": " << problem;
    EXPECT_GE(lines.size(), 11u) << name;
    EXPECT_LE(lines.size(), 60u) << name;
    std::set<std::u16string> keys;
    for (const auto& l : lines) {
      EXPECT_EQ(l.spaces, 1) << name;
      EXPECT_FALSE(l.key.empty()) << name;
      EXPECT_FALSE(l.value.empty()) << name;
      // Lengths are in UTF-16 code units, and '@' counts towards the value. The source parser is
      // held to the same limits, 9 and 31, in a test further down.
      EXPECT_LE(l.key.size(), 9u) << name;
      EXPECT_LE(l.value.size(), 31u) << name;
      EXPECT_TRUE(keys.insert(l.key).second) << name << ": a key appears twice";
      // What each mode shows: a character and its reading; a word and its gloss; a word and a
      // phrase that holds it. Each tile line fits the 60-pixel tile.
      std::u16string piece;
      std::vector<std::u16string> tile_lines;
      // The '@' added at the end flushes the last piece, which would otherwise be lost: "to@give"
      // gives "to" and "give". A value that starts or ends with '@', or has two in a row, yields
      // an empty piece, which the next check refuses.
      for (char16_t c : l.value + u"@") {
        if (c == u'@') { tile_lines.push_back(piece); piece.clear(); } else piece.push_back(c);
      }
      for (const auto& t : tile_lines) EXPECT_FALSE(t.empty()) << name << ": an empty tile line";
      if (mode == 1) {
        EXPECT_EQ(l.key.size(), 1u) << name;
        EXPECT_TRUE(IsLatinPinyin(l.value)) << name;
        EXPECT_LE(l.value.size(), 6u) << name;
      } else if (mode == 2) {
        EXPECT_LE(l.key.size(), 2u) << name;
        EXPECT_LE(tile_lines.size(), 3u) << name;
        for (const auto& t : tile_lines) {
          EXPECT_LE(t.size(), 8u) << name;
          for (char16_t c : t) EXPECT_LT(c, 0x80) << name << ": a gloss in plain letters";
        }
      } else {
        EXPECT_LE(l.key.size(), 2u) << name;
        // The key is looked for in the joined phrase, so where the line breaks fall does not
        // matter.
        EXPECT_NE(WithoutAtSigns(l.value).find(l.key), std::u16string::npos) << name << ": the phrase lacks its word";
        for (const auto& t : tile_lines) EXPECT_LE(t.size(), 4u) << name;
      }
    }
  }
  EXPECT_GE(files, 9u);
}

TEST(WordLists, SourceLinesOutsideTheLimitsAreRefused) {
  using resbuilder::ParseWordSource;
  // The sample mixes CR LF, LF and a blank line: both line ends are accepted, the CR does not
  // reach the value, and the blank line yields no entry.
  auto lines = ParseWordSource("学 xué\r\n\n好 hǎo\n", "t");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].key, u"学");
  EXPECT_EQ(lines[0].value, u"xué");
  EXPECT_EQ(lines[1].value, u"hǎo");
  const struct {
    const char* what;
    const char* text;
  } bad[] = {
      {"no space", "学xué\n"},
      {"two spaces", "学 x ué\n"},
      {"empty key", " xué\n"},
      {"empty value", "学 \n"},
      {"tab", "学\txué\n"},
      {"at sign in key", "学@ xué\n"},
      {"key of ten", "一二三四五六七八九十 x\n"},
      {"value of 32", "学 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n"},
      {"broken UTF-8", "\xE5\xAD x\n"},
  };
  for (const auto& c : bad) EXPECT_THROW(ParseWordSource(c.text, "t"), std::runtime_error) << c.what;
  // These two are the longest that pass, partners to the refused key of ten and value of 32 above,
  // so a limit off by one in either direction shows.
  EXPECT_EQ(ParseWordSource("一二三四五六七八九 x\n", "t").size(), 1u) << "a key of nine";
  EXPECT_EQ(ParseWordSource("学 " + std::string(31, 'a') + "\n", "t").size(), 1u) << "a value of 31";
}

// A line that does not fit its tile is refused with the file, the line and the text named.
TEST(WordLists, LinesThatDoNotFitTheirTileAreRefused) {
  using resbuilder::kWordListModes;
  // The cases depend on the order of kWordListModes: readings first, glosses second, phrases
  // third. Reordering that table would measure each case against the wrong tile layout.
  const auto& pinyin = kWordListModes[0];
  const auto& explain = kWordListModes[1];
  const auto& phrase = kWordListModes[2];
  const struct {
    const char* line;
    const resbuilder::WordListMode* mode;
    bool fits;
  } cases[] = {
      {"长 cháng", &pinyin, true},
      {"装 zhuāng", &pinyin, false},  // six letters at 18 pixels: wider than the face
      {"等 to@wait@for", &explain, true},
      {"个 measure@word", &explain, true},
      {"个 a@measure@word@too", &explain, false},  // four lines
      {"个 measurement", &explain, false},         // wider than the face
      {"给 to@give", &explain, false},             // the descender of the last line meets the mark
      {"为什么 为什么", &phrase, false},           // a key of three characters at 22 pixels
      {"什么 为什么", &phrase, true},
      {"越来越 越来@越好", &phrase, false},        // the second line meets the mark
      {"学 大学生@运动", &phrase, true},
      {"学 学生运动@会", &phrase, false},          // a line of four characters
      {"学 学@生@运", &phrase, false},             // three lines of Chinese
  };
  for (const auto& c : cases) {
    const auto lines = resbuilder::ParseWordSource(std::string("\n") + c.line + "\n", "list.txt");
    ASSERT_EQ(lines.size(), 1u) << c.line;
    if (c.fits) {
      EXPECT_NO_THROW(resbuilder::CheckWordLineFits(lines[0], *c.mode, "list.txt")) << c.line;
      continue;
    }
    try {
      resbuilder::CheckWordLineFits(lines[0], *c.mode, "list.txt");
      // Reached only when nothing was thrown. EXPECT_THROW would not do here, since the text of
      // the exception is checked as well.
      ADD_FAILURE() << c.line << " is taken";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("list.txt:2: ", 0), 0u) << what;
      EXPECT_NE(what.find("does not fit its tile"), std::string::npos) << what;
    }
  }
}

TEST(WordLists, SplitIsEvenKeepsKeysUniqueAndSpreadsSameValues) {
  using resbuilder::WordLine;
  std::vector<WordLine> lines;
  for (int i = 0; i < 120; ++i) {
    std::u16string key(1, char16_t(0x4E00 + i));
    // The first six values are equal and the others are unique, a letter and a digit made from
    // `i`: 6 gives "g0", 32 gives "g1" and 119 gives "p4". Only "shì" can therefore collide within
    // a file.
    std::u16string value = i < 6 ? u"shì" : std::u16string(1, char16_t(u'a' + i % 26)) + char16_t(u'0' + i / 26);
    lines.push_back({key, value});
  }
  auto files = resbuilder::SplitWordList(lines, "t");
  ASSERT_EQ(files.size(), 3u);
  std::size_t total = 0;
  for (const auto& f : files) {
    EXPECT_EQ(f.size(), 40u);
    total += f.size();
    int shi = 0;
    // The six equal values stand next to each other in the input, so cutting the list into
    // consecutive blocks of 40 would put all six in the first file and fail here.
    for (const auto& l : f) shi += l.value == u"shì";
    EXPECT_EQ(shi, 2) << "the six equal values go two to a file";
  }
  EXPECT_EQ(total, 120u);
  // The edges of the split: 11 lines are enough for one file, 51 are already divided in two, and
  // 10 are refused.
  EXPECT_EQ(resbuilder::SplitWordList(std::vector<WordLine>(lines.begin(), lines.begin() + 11), "t").size(), 1u);
  EXPECT_EQ(resbuilder::SplitWordList(std::vector<WordLine>(lines.begin(), lines.begin() + 51), "t").size(), 2u);
  EXPECT_THROW(resbuilder::SplitWordList(std::vector<WordLine>(lines.begin(), lines.begin() + 10), "t"),
               std::runtime_error);
  auto twice = lines;
  // The copy repeats a key that is already in the list. The split has to refuse it, even though
  // the two entries could have landed in different files.
  twice.push_back(lines[3]);
  EXPECT_THROW(resbuilder::SplitWordList(twice, "t"), std::runtime_error);
}

TEST(WordLists, GameFileEncoding) {
  // 学 is U+5B66, written low byte first as 66 5B. The '@' goes into the file unchanged, one space
  // parts key from value, and the last line too ends in CR LF.
  Bytes b = resbuilder::EncodeWordFile({{u"学", u"to@learn"}});
  const Bytes expected{0xFF, 0xFE, 0x66, 0x5B, ' ', 0, 't', 0, 'o', 0, '@', 0, 'l', 0, 'e', 0, 'a', 0, 'r', 0, 'n', 0,
                       '\r', 0, '\n', 0};
  EXPECT_EQ(b, expected);
}
