// The word-list reader on the engine's resource loader: files written into the program's
// folder, read back through CLinkGame::LoadWordList.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_testing.h"
#include "engine/hge.h"
#include "game/link_game.h"

namespace {

namespace fs = std::filesystem;

// UTF-16 LE bytes of the units, without a byte-order mark.
std::string Units(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// The same with the byte-order mark FF FE in front.
std::string WithMark(const std::u16string& text) { return std::string("\xFF\xFE", 2) + Units(text); }

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

class WordListTest : public ::testing::Test {
 protected:
  // Each test has a program folder of its own, so that tests running side by side share no files.
  void SetUp() override {
    char folder[] = "/tmp/zindelo-wordlist-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    engine_testing::SetProgramFolder(folder_.string());
    hge_ = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge_, nullptr);
    game_.m_pHGE = hge_;
  }
  void TearDown() override {
    if (hge_ != nullptr) hge_->Release();
    engine_testing::SetProgramFolder("");
    fs::remove_all(folder_);
  }

  // Writes the bytes into the program's folder; gives the name to load.
  std::wstring Write(const std::string& bytes, int n = 0) {
    const std::string name = "LevelChar_1_0_" + std::to_string(n) + ".txt";
    std::ofstream(folder_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return std::wstring(name.begin(), name.end());
  }

  fs::path folder_;
  HGE* hge_ = nullptr;
  CLinkGame game_{nullptr};
};

struct WordCase {
  const char* name;
  std::string bytes;
  std::vector<std::pair<std::u16string, std::u16string>> entries;  // key, value
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

std::u16string Repeat(char16_t unit, int n) { return std::u16string(static_cast<std::size_t>(n), unit); }

// Bytes that are not UTF-16 text: no unit of them is a space or a line end.
std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<char>(0x80 + (i * 37) % 128));
  return bytes;
}

std::vector<WordCase> WordCases() {
  const std::u16string pair = u"\xD840\xDC00";  // one character outside the basic plane
  return {
      {"TwoTokensCrLf", WithMark(u"ab cd\r\n"), {{u"ab", u"cd"}}},
      {"TwoTokensLf", WithMark(u"ab cd\n"), {{u"ab", u"cd"}}},
      {"LastLineWithoutEnd", WithMark(u"ab cd\nef gh"), {{u"ab", u"cd"}}},
      {"ThreeTokens", WithMark(u"x y z\n"), {{u"y", u"z"}}},
      {"AtSignsBecomeLineFeeds", WithMark(u"k one@two@three\n"), {{u"k", u"one\ntwo\nthree"}}},
      {"LineWithoutSpaceDropped", WithMark(u"Title\nab cd\nlone\n"), {{u"ab", u"cd"}}},
      {"NoMarkLosesFirstCharacter", Units(u"ab cd\n"), {{u"b", u"cd"}}},
      {"TwoSpacesGiveEmptyKey", WithMark(u"a  b\n"), {{u"", u"b"}}},
      {"TrailingSpaceGivesEmptyValue", WithMark(u"a b \n"), {{u"b", u""}}},
      {"BlankLinesGiveNothing", WithMark(u"\r\n\r\nab cd\r\n\r\n\n"), {{u"ab", u"cd"}}},
      {"TabAndIdeographicSpaceAreText", WithMark(u"a\tb c\x3000" u"d\n"), {{u"a\tb", u"c\x3000" u"d"}}},
      {"LinesInFileOrder", WithMark(u"\x4E00 y\x12B\n\x4E8C \xE8r\n"), {{u"\x4E00", u"y\x12B"}, {u"\x4E8C", u"\xE8r"}}},
      // The last line end is a lone byte: an odd last byte is not read, so the line never ends.
      {"OddLastByteNotRead", WithMark(u"ab cd") + "\n", {}},
      // A file that gives no entry is no word list: an empty file, only the mark, a file
      // without any space, and bytes that are not text at all.
      {"OnlyTheMark", WithMark(u""), {}},
      {"EmptyFile", "", {}},
      {"NoLineWithASpace", WithMark(u"Title\r\nlone\r\n"), {}},
      {"Garbage", Garbage(), {}},
      {"LimitsHeldExactly", WithMark(Repeat(u'k', 9) + u" " + Repeat(u'v', 31) + u"\n"),
       {{Repeat(u'k', 9), Repeat(u'v', 31)}}},
      // Pieces longer than their fields are cut at the field's length.
      {"LongKeyCut", WithMark(u"abcdefghijkl v\n"), {{u"abcdefghi", u"v"}}},
      {"LongValueCut", WithMark(u"k " + Repeat(u'v', 40) + u"\n"), {{u"k", Repeat(u'v', 31)}}},
      {"LongEarlierPieceReplaced", WithMark(Repeat(u'x', 60) + u" k v\n"), {{u"k", u"v"}}},
      {"LongLineWithoutSpace", WithMark(Repeat(u'x', 400) + u"\nab cd\n"), {{u"ab", u"cd"}}},
      // A cut never keeps half of a surrogate pair.
      {"CutKeepsSurrogatePairsWhole", WithMark(Repeat(u'a', 8) + pair + u"b " + Repeat(u'a', 30) + pair + u"\n"),
       {{Repeat(u'a', 8), Repeat(u'a', 30)}}},
      {"PairAtTheLimitKept", WithMark(Repeat(u'a', 7) + pair + u" v\n"), {{Repeat(u'a', 7) + pair, u"v"}}},
  };
}

class WordListCases : public WordListTest, public ::testing::WithParamInterface<WordCase> {};

// One entry per line that holds a space; a file that gives none is a failed load.
TEST_P(WordListCases, ReadsEntries) {
  const WordCase& c = GetParam();
  const std::wstring name = Write(c.bytes);
  ASSERT_EQ(game_.LoadWordList(name.c_str()), !c.entries.empty());
  ASSERT_EQ(game_.m_vecWords.size(), c.entries.size());
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    const WordEntry& e = game_.m_vecWords[i];
    EXPECT_EQ(std::wstring(e.szKey), Wide(c.entries[i].first)) << "entry " << i;
    EXPECT_EQ(std::wstring(e.szValue), Wide(c.entries[i].second)) << "entry " << i;
    EXPECT_EQ(e.nPending, 0);
    EXPECT_EQ(e.nSide, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, WordListCases, ::testing::ValuesIn(WordCases()),
                         [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

TEST_F(WordListTest, NewListReplacesTheOld) {
  ASSERT_TRUE(game_.LoadWordList(Write(WithMark(u"a b\nc d\n"), 1).c_str()));
  ASSERT_TRUE(game_.LoadWordList(Write(WithMark(u"e f\n"), 2).c_str()));
  ASSERT_EQ(game_.m_vecWords.size(), 1u);
  EXPECT_EQ(std::wstring(game_.m_vecWords[0].szKey), L"e");
}

TEST_F(WordListTest, MissingFileEmptiesTheList) {
  ASSERT_TRUE(game_.LoadWordList(Write(WithMark(u"a b\n")).c_str()));
  ASSERT_EQ(game_.m_vecWords.size(), 1u);
  EXPECT_FALSE(game_.LoadWordList(L"LevelChar_1_0_9.txt"));
  EXPECT_TRUE(game_.m_vecWords.empty());
}

TEST_F(WordListTest, NullNameLeavesTheList) {
  ASSERT_TRUE(game_.LoadWordList(Write(WithMark(u"a b\n")).c_str()));
  EXPECT_FALSE(game_.LoadWordList(nullptr));
  ASSERT_EQ(game_.m_vecWords.size(), 1u);
  EXPECT_EQ(std::wstring(game_.m_vecWords[0].szValue), L"b");
}

}  // namespace
