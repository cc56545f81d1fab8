// The recordings that the build stages beside the program: what they say and how they sound.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_format.h"
#include "dictionary/zevoda_zira_rudazu.h"
#include "dictionary_fixture.h"
#include "recording_fixture.h"
#include "win32/windows.h"

namespace fs = std::filesystem;

using recording_fixture::Shape;
using recording_fixture::ShapeOf;

namespace {

class Built : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::wstring path = dictionary_fixture::Wide(ZINDELO_STAGE_DIR);
    s_dic.SetCurrentPath(path.data());
    s_sounds = s_dic.LoadAllSoundFile();
    s_characters = s_dic.LoadAllCharacterInfo();
  }
  // The recording's file, empty when the key has none or it cannot be loaded.
  static std::string Recording(std::string key, std::string* name = nullptr) {
    _Sound_Item* item = nullptr;
    _Sound_Info* info = s_dic.FindSound(key.data(), &item);
    if (!info || !item) return {};
    unsigned char* buffer = nullptr;
    int length = s_dic.LoadSoundBuf(&buffer, info, item);
    if (length <= 0) return {};
    std::string file(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(length));
    s_dic.FreeSoundFile(buffer);
    if (name) *name = reinterpret_cast<const char*>(item) + 12;
    return file;
  }
  static Shape ShapeOfKey(const std::string& key) { return ShapeOf(recording_fixture::DecodeOgg(Recording(key))); }

  static ZEVOdaZiraRudazu s_dic;
  static int s_sounds, s_characters;
};

ZEVOdaZiraRudazu Built::s_dic;
int Built::s_sounds = 0;
int Built::s_characters = 0;

}  // namespace

// The four tones of one syllable as a learner must tell them apart: the second rises and the
// fourth falls by at least six semitones, the first stays level, and the third is the longest.
TEST_F(Built, TheFourTonesOfASyllableDifferClearlyInPitchAndLength) {
  ASSERT_GT(s_sounds, 1000);
  Shape tone[5];
  for (int t = 1; t <= 4; ++t) {
    tone[t] = ShapeOfKey("ma" + std::to_string(t));
    ASSERT_GT(tone[t].voicedMs, 100) << "ma" << t << " is an Ogg Vorbis recording with a voice in it";
    std::printf("ma%d: %.0f ms, voiced %.0f ms, rise %+.1f, fall %+.1f semitones\n", t, tone[t].lengthMs,
                tone[t].voicedMs, tone[t].riseSemitones, tone[t].fallSemitones);
  }
  EXPECT_GE(tone[2].riseSemitones, 6.0);
  EXPECT_LE(tone[4].fallSemitones, -6.0);
  EXPECT_LT(tone[1].riseSemitones, tone[2].riseSemitones - 3) << "the first tone is level, not a rise";
  EXPECT_GT(tone[1].fallSemitones, tone[4].fallSemitones + 3) << "nor a fall";
  for (int t : {1, 2, 4}) EXPECT_GT(tone[3].lengthMs, tone[t].lengthMs) << "ma3 is longer than ma" << t;
}

// A neutral tone said on its own is short and light, but heard in full at the level of the rest.
TEST_F(Built, NeutralTonesAreHeardAtTheLevelOfTheOtherSyllables) {
  const Shape full = ShapeOfKey("ma1");
  for (const char* key : {"le5", "de5", "ma5", "ne5"}) {
    SCOPED_TRACE(key);
    const Shape neutral = ShapeOfKey(key);
    std::printf("%s: %.0f ms, voiced %.0f ms, RMS %.3f (ma1 %.3f)\n", key, neutral.lengthMs, neutral.voicedMs,
                neutral.voicedRms, full.voicedRms);
    EXPECT_GE(neutral.voicedMs, 150);
    EXPECT_GE(neutral.voicedRms, 0.1);
    EXPECT_GE(neutral.voicedRms, full.voicedRms / 2);  // within 6 dB
  }
}

namespace {

// The lines "<key> <value>" of the source word lists whose names start with the prefix.
std::vector<std::pair<std::string, std::string>> WordListLines(const std::string& prefix) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& entry : fs::directory_iterator(std::string(ZINDELO_SOURCE_DIR) + "/assets/wordlists")) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".txt" || file.rfind(prefix, 0) != 0) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::size_t space = line.find(' ');
      if (space != std::string::npos && space > 0) lines.emplace_back(line.substr(0, space), line.substr(space + 1));
    }
  }
  return lines;
}

std::string ToGbk(const std::string& utf8) {
  std::wstring wide(utf8.size() + 1, L'\0');
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  if (n <= 0) return {};
  char gbk[64] = {};
  if (WideCharToMultiByte(936, 0, wide.c_str(), -1, gbk, sizeof(gbk), nullptr, nullptr) <= 0) return {};
  return gbk;
}

// A numbered syllable ("lv4") as a tile shows it ("lǜ"): the mark on a or e, on the o of "ou",
// else on the last vowel; the neutral tone has none.
std::string WithToneMark(const std::string& numbered) {
  static const std::map<char, std::array<const char*, 4>> kMarks = {
      {'a', {"\u0101", "\u00E1", "\u01CE", "\u00E0"}}, {'e', {"\u0113", "\u00E9", "\u011B", "\u00E8"}},
      {'i', {"\u012B", "\u00ED", "\u01D0", "\u00EC"}}, {'o', {"\u014D", "\u00F3", "\u01D2", "\u00F2"}},
      {'u', {"\u016B", "\u00FA", "\u01D4", "\u00F9"}}, {'v', {"\u01D6", "\u01D8", "\u01DA", "\u01DC"}},
      {'n', {"n", "\u0144", "\u0148", "\u01F9"}},       {'m', {"m", "\u1E3F", "m", "m"}}};
  if (numbered.empty()) return {};
  const int tone = numbered.back() - '0';
  const std::string letters = numbered.substr(0, numbered.size() - 1);
  std::size_t at = letters.find_first_of("ae");
  if (at == std::string::npos) at = letters.find("ou");
  if (at == std::string::npos) at = letters.find_last_of("iouv");
  if (at == std::string::npos) at = letters.find_first_of("nm");  // a syllable of n or m alone
  std::string out;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char c = letters[i];
    if (i == at && tone >= 1 && tone <= 4) {
      out += kMarks.at(c)[static_cast<std::size_t>(tone - 1)];
    } else {
      out += c == 'v' ? "\u00FC" : std::string(1, c);
    }
  }
  return out;
}

}  // namespace

// Words whose characters have several readings are recorded from the word's own reading, and
// characters are read as their tiles show them.
TEST_F(Built, AnchorWordsHaveTheirOwnReading) {
  ASSERT_EQ(s_characters, 6763);
  struct Character {
    const char* utf8;
    const wchar_t* key;
  } characters[] = {{"\xE5\xAD\xA6", L"xue2"}, {"\xE5\x84\xBF", L"er2"}};  // 学, 儿
  for (const Character& c : characters) {
    std::string gbk = ToGbk(c.utf8);
    _Character_Dict_Item* item = s_dic.GetCharacterInfo(gbk.data());
    ASSERT_NE(item, nullptr) << c.utf8;
    const wchar_t* key = nullptr;
    std::memcpy(&key, reinterpret_cast<const char*>(item) + 48, sizeof(key));
    ASSERT_NE(key, nullptr) << c.utf8;
    EXPECT_EQ(std::wstring(key), c.key) << c.utf8;
  }
  struct Word {
    const char* utf8;
    const char* recording;
  } words[] = {{"\xE9\x93\xB6\xE8\xA1\x8C", "yin2_hang2.ogg"},   // 银行, not yin xing
               {"\xE9\x9F\xB3\xE4\xB9\x90", "yin1_yue4.ogg"},    // 音乐, not yin le
               {"\xE4\xBA\x86\xE8\xA7\xA3", "liao3_jie3.ogg"},   // 了解, not le jie
               {"\xE5\x9C\xB0\xE6\x96\xB9", "di4_fang5.ogg"}};   // 地方, not de fang
  for (const Word& w : words) {
    std::string name;
    const std::string file = Recording(ToGbk(w.utf8), &name);
    EXPECT_EQ(name, w.recording) << w.utf8;
    // One utterance of two syllables: longer than either syllable said alone.
    const Shape word = ShapeOf(recording_fixture::DecodeOgg(file));
    const std::string first = std::string(w.recording).substr(0, std::string(w.recording).find('_'));
    EXPECT_GT(word.voicedMs, ShapeOfKey(first).voicedMs) << w.utf8;
  }
}

TEST_F(Built, EveryKeyOfEveryWordListFindsARecording) {
  std::set<std::string> keys;
  for (const auto& [key, value] : WordListLines("")) keys.insert(key);
  ASSERT_GT(keys.size(), 5000u) << "the word lists were read";
  std::vector<std::string> without;
  for (const std::string& key : keys) {
    std::string gbk = ToGbk(key);
    _Sound_Item* item = nullptr;
    if (gbk.empty() || !s_dic.FindSound(gbk.data(), &item) || !item) without.push_back(key);
  }
  std::printf("%zu of %zu word-list keys have a recording\n", keys.size() - without.size(), keys.size());
  EXPECT_TRUE(without.empty()) << without.size() << " keys without, the first " << without.front();
}

// The dictionary reads every character of the PinYin lists as its tile shows it. A GB2312
// ideograph is read through its pronunciation key; any other character (a GBK one such as 啰)
// through the recording of its own text, whose name is its reading.
TEST_F(Built, ThePinYinTilesShowTheDictionaryReadingOfTheirCharacter) {
  const auto lines = WordListLines("char_");
  ASSERT_GT(lines.size(), 2000u);
  int disagree = 0;
  for (const auto& [character, tile] : lines) {
    std::string gbk = ToGbk(character);
    std::string numbered;
    if (gbk.size() == 2 && dictionary_format::IsGb2312Ideograph(static_cast<unsigned char>(gbk[0]),
                                                                 static_cast<unsigned char>(gbk[1]))) {
      _Character_Dict_Item* item = s_dic.GetCharacterInfo(gbk.data());
      const wchar_t* key = nullptr;
      if (item) std::memcpy(&key, reinterpret_cast<const char*>(item) + 48, sizeof(key));
      for (const wchar_t* p = key; p && *p; ++p) numbered.push_back(static_cast<char>(*p));
    } else {
      std::string name;
      if (!Recording(gbk, &name).empty()) numbered = name.substr(0, name.find('.'));
    }
    if (WithToneMark(numbered) != tile && ++disagree <= 10) {
      ADD_FAILURE() << character << ": the tile shows " << tile << ", the dictionary reads " << numbered;
    }
  }
  EXPECT_EQ(disagree, 0) << "of " << lines.size() << " characters";
}
