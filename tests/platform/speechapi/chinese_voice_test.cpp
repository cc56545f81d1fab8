// The voice behind the staged token described "Microsoft Simplified Chinese" reads every key of
// the word lists and every GB2312 character as Mandarin: espeak-ng's phonemes for it never switch to another language.
#include <espeak-ng/speak_lib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "speechapi/espeak_engine.h"
#include "speechapi/token_category.h"
#include "win32/windows.h"

namespace fs = std::filesystem;
using speechapi_detail::EspeakEngine;

namespace {

// The espeak-ng voice of the staged token with that description.
std::string StagedChineseVoice() {
  std::vector<speechapi_detail::TokenEntry> tokens;
  if (speechapi_detail::ReadTokenFile(std::string(ZINDELO_STAGE_DIR) + "/SpeechVoices.ini", tokens) !=
      speechapi_detail::TokenFileResult::kRead) {
    return {};
  }
  std::string voice;
  for (const auto& t : tokens) {
    auto description = t.values.find(L"");
    auto name = t.values.find(L"voice");
    if (description == t.values.end() || name == t.values.end() ||
        description->second != L"Microsoft Simplified Chinese") {
      continue;
    }
    voice.clear();
    for (wchar_t c : name->second) voice.push_back(static_cast<char>(c));  // voice names are ASCII
  }
  return voice;
}

// The first field of every line of the source word lists: the keys, as UTF-8.
std::vector<std::string> WordListKeys() {
  std::vector<std::string> keys;
  for (const auto& entry : fs::directory_iterator(std::string(ZINDELO_SOURCE_DIR) + "/assets/wordlists")) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::size_t space = line.find(' ');
      if (space != std::string::npos && space > 0) keys.push_back(line.substr(0, space));
    }
  }
  return keys;
}

// Every ideograph of GB2312 (the area B0A1..F7FE of code page 936), as UTF-8.
std::vector<std::string> Gb2312Ideographs() {
  std::vector<std::string> out;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const char gbk[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
      wchar_t wide[4] = {};
      char utf8[8] = {};
      if (MultiByteToWideChar(936, 0, gbk, -1, wide, 4) != 2 ||
          WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof(utf8), nullptr, nullptr) <= 1) {
        continue;  // the five places of the area without a character
      }
      out.push_back(utf8);
    }
  }
  return out;
}

// espeak-ng's phonemes for the whole text; a switch of language shows as "(en)" and the like.
std::string Phonemes(const std::string& text) {
  std::string out;
  const void* at = text.c_str();
  while (at) {
    const char* part = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 1);
    if (part) out += part;
  }
  return out;
}

}  // namespace

TEST(ChineseVoice, ReadsEveryWordListKeyAndEveryCharacterAsMandarinWithoutSwitchingLanguage) {
  const std::string name = StagedChineseVoice();
  ASSERT_FALSE(name.empty()) << "the staged token file names the Chinese token's voice";
  ASSERT_TRUE(EspeakEngine::Acquire());
  const std::string voice = EspeakEngine::FindVoice(name);
  ASSERT_FALSE(voice.empty()) << name << " is installed";
  ASSERT_EQ(espeak_SetVoiceByName(voice.c_str()), EE_OK);

  std::vector<std::string> keys = WordListKeys();
  ASSERT_GT(keys.size(), 5000u) << "the word lists were read";
  const std::vector<std::string> characters = Gb2312Ideographs();
  ASSERT_EQ(characters.size(), 6763u);
  keys.insert(keys.end(), characters.begin(), characters.end());
  int switched = 0, silent = 0;
  for (const std::string& key : keys) {
    const std::string phonemes = Phonemes(key);
    if (phonemes.find('(') != std::string::npos) {
      if (++switched <= 5) ADD_FAILURE() << key << " reads " << phonemes;
    }
    if (phonemes.find_first_not_of(" _|'") == std::string::npos) {
      if (++silent <= 5) ADD_FAILURE() << key << " gives no phonemes";
    }
  }
  EXPECT_EQ(switched, 0) << "of " << keys.size() << " keys";
  EXPECT_EQ(silent, 0);
  // The phonemes are Mandarin with its tones: 学习 is xue2 xi2, not pinyin letters read in English.
  const std::string xuexi = Phonemes("\xE5\xAD\xA6\xE4\xB9\xA0");
  EXPECT_NE(xuexi.find("yE35"), std::string::npos) << xuexi;
  EXPECT_NE(xuexi.find("i35"), std::string::npos) << xuexi;
  EspeakEngine::Release();
}
