// What a learner reads on the derived files: the reading, sense and phrase that a teacher
// gives a set of anchor words, per mode.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// "key value" (word lists) or "key<TAB>value" (readings) lines of a committed file, by key.
std::map<std::string, std::string> ReadPairs(const std::string& relative, char separator) {
  std::ifstream in(std::string(ZINDELO_ASSETS_DIR) + "/" + relative);
  EXPECT_TRUE(in.good()) << relative;
  std::map<std::string, std::string> pairs;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto at = line.find(separator);
    pairs[line.substr(0, at)] = at == std::string::npos ? "" : line.substr(at + 1);
  }
  return pairs;
}

// A key's value in whichever level's list holds it ("" for none).
std::string ValueOf(const std::string& mode, const std::string& key) {
  for (const char* level : {"easy", "middling", "difficult"}) {
    const auto pairs = ReadPairs("wordlists/" + mode + "_" + level + ".txt", ' ');
    if (auto it = pairs.find(key); it != pairs.end()) return it->second;
  }
  return "";
}

struct Anchor {
  const char* mode;
  const char* key;
  const char* value;  // "" when the word must be left out of the mode
};

TEST(WordContent, AnchorWordsReadAsATeacherGivesThem) {
  const Anchor anchors[] = {
      // PinYin: the reading of the HSK word, else of the HSK words that hold the character.
      {"char", "长", "cháng"}, {"char", "咳", "ké"}, {"char", "似", "sì"}, {"char", "谜", "mí"},
      {"char", "儿", "ér"}, {"char", "的", "de"}, {"char", "脏", "zāng"},
      // Explanation: the sense that the word's level teaches.
      {"explain", "个", "measure@word"}, {"explain", "要", "to@want"}, {"explain", "等", "to@wait@for"},
      {"explain", "太", "too"}, {"explain", "别", "don't!"}, {"explain", "让", "to@let"},
      {"explain", "次", "measure@word"}, {"explain", "老", "old"}, {"explain", "运动", "sports"},
      {"explain", "中国", "China"}, {"explain", "了", ""},
      // Phrase: the key is a word of the phrase, in the sense it is taught by; words without
      // such a phrase are left out.
      {"phrase", "什么", "为什么"}, {"phrase", "朋友", "女朋友"}, {"phrase", "呢", ""},
      {"phrase", "中国", ""}, {"phrase", "也", ""}, {"phrase", "东西", ""}, {"phrase", "给", ""},
      {"phrase", "意思", "有意思"}, {"phrase", "个", "上个月"}, {"phrase", "电影", "电影票"},
      {"phrase", "药", "感冒药"}, {"phrase", "来", "越来越"}, {"phrase", "多", "差不多"},
      {"phrase", "时候", "小时候"}, {"phrase", "丈夫", ""}, {"phrase", "能", ""}, {"phrase", "会", ""},
      {"phrase", "家", ""}, {"phrase", "点", ""},
  };
  for (const Anchor& a : anchors) EXPECT_EQ(ValueOf(a.mode, a.key), a.value) << a.mode << " " << a.key;
}

TEST(WordContent, DictionaryReadingsAreThoseOfTheTiles) {
  const auto chars = ReadPairs("dictionary/readings.txt", '\t');
  EXPECT_EQ(chars.size(), 6763u);
  const std::map<std::string, std::string> expected = {
      {"儿", "er2"}, {"谜", "mi2"}, {"长", "chang2"}, {"咳", "ke2"}, {"似", "si4"}, {"学", "xue2"}};
  for (const auto& [ch, reading] : expected) EXPECT_EQ(chars.at(ch), reading) << ch;

  const auto words = ReadPairs("dictionary/word_readings.txt", '\t');
  const std::map<std::string, std::string> expectedWords = {
      {"银行", "yin2 hang2"}, {"东西", "dong1 xi5"}, {"了解", "liao3 jie3"}, {"学", "xue2"}, {"长", "chang2"}};
  for (const auto& [word, reading] : expectedWords) EXPECT_EQ(words.at(word), reading) << word;
  // Every key of every list has its reading, and a single character reads as in readings.txt.
  for (const char* mode : {"char", "explain", "phrase"}) {
    for (const char* level : {"easy", "middling", "difficult"}) {
      const std::string name = std::string("wordlists/") + mode + "_" + level + ".txt";
      for (const auto& [key, value] : ReadPairs(name, ' ')) {
        auto it = words.find(key);
        ASSERT_NE(it, words.end()) << name << ": " << key;
        if (auto c = chars.find(key); c != chars.end()) {
          EXPECT_EQ(it->second, c->second) << key;
        }
      }
    }
  }
}

}  // namespace
