// The speaker's voice object speaks on a thread of its own; these tests listen on the
// recording sink of the speech voices.
#include "speech/tts_speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "speechapi/speechapi_testing.h"

namespace fs = std::filesystem;
using speechapi_testing::SpokenText;

namespace speechapi_testing {
// The voice field is left out of the comparison, so the expected values below can leave it empty;
// a test that cares about the voice checks it by itself.
bool operator==(const SpokenText& a, const SpokenText& b) { return a.token == b.token && a.text == b.text; }
// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// SpokenText. The text is printed as hexadecimal codes, which stay legible whatever the encoding
// of the terminal.
void PrintTo(const SpokenText& s, std::ostream* os) {
  *os << "{";
  for (wchar_t c : s.token) *os << static_cast<char>(c);
  *os << ", U+";
  for (wchar_t c : s.text) *os << std::hex << static_cast<unsigned>(c) << " ";
  *os << "}";
}
}  // namespace speechapi_testing

namespace {

constexpr char kVoices[] =
    "[Chinese]\n@=Microsoft Simplified Chinese\nVoice=cmn\n"
    "[Other]\n@=English\nVoice=en\n";

class Speaker : public ::testing::Test {
 protected:
  void SetUp() override {
    speechapi_testing::Reset();
    speechapi_testing::RecordSpeech(true);
    CoInitialize(nullptr);
    setenv("LANG", "en_US.UTF-8", 1);
    // LC_ALL and LC_MESSAGES take precedence over LANG, so a value inherited from the environment
    // would hide the language that the tests set.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
  }
  void TearDown() override {
    CoUninitialize();
    speechapi_testing::Reset();
    std::error_code ec;
    for (const fs::path& p : m_files) fs::remove_all(p, ec);
  }
  // Each call writes a new file: the process id keeps parallel test programs apart, and the count
  // of m_files keeps calls within one test apart. The stream is a temporary, so the file is closed
  // before its path is handed on.
  void UseTokens(const std::string& text) {
    fs::path path = fs::temp_directory_path() /
                    ("zindelo_tts_" + std::to_string(getpid()) + "_" + std::to_string(m_files.size()) + ".ini");
    std::ofstream(path, std::ios::binary) << text;
    m_files.push_back(path);
    speechapi_testing::SetTokenFile(path.string());
  }
  // Speech runs on another thread, so the record is complete only after the wait. Taking it leaves
  // the next case of a loop with its own runs alone.
  std::vector<SpokenText> Spoken(CTtsSpeaker& speaker) {
    EXPECT_TRUE(speechapi_testing::WaitUntilDone(speaker.m_pVoice, 10000));
    return speechapi_testing::TakeSpokenTexts();
  }
  std::vector<fs::path> m_files;
};

// GetId allocates the string for the caller, so it is copied before it is freed. A null token
// gives an empty id, so a comparison fails instead of crashing the test.
std::wstring TokenId(ISpObjectToken* token) {
  LPWSTR id = nullptr;
  if (!token || token->GetId(&id) != S_OK) return L"";
  std::wstring s = id;
  CoTaskMemFree(id);
  return s;
}

}  // namespace

// A space takes the kind of what precedes it. In "ab 12,3!" the space stays with the letters, and
// '1' opens a Chinese run that holds the rest; at the start of a text a space has no predecessor
// and goes to the Chinese voice.
TEST_F(Speaker, CutsTheTextIntoRunsOfLatinLettersAndTheRest) {
  UseTokens(kVoices);
  CTtsSpeaker speaker;
  ASSERT_EQ(speaker.Initialize(), TRUE);
  ASSERT_EQ(speaker.m_bReady, TRUE);
  const std::wstring C = L"Chinese", O = L"Other";
  struct Case {
    const char* what;
    const char* text;  // code page 936
    std::vector<SpokenText> runs;
  } cases[] = {
      {"Chinese only", "\xD1\xA7\xCF\xB0", {{C, "", L"\x5B66\x4E60"}}},
      {"letters with spaces", "hello big world", {{O, "", L"hello big world"}}},
      {"digits and punctuation join the Chinese voice", "ab 12,3!", {{O, "", L"ab "}, {C, "", L"12,3!"}}},
      {"a space after a character is Chinese", "\xD1\xA7 \xCF\xB0", {{C, "", L"\x5B66 \x4E60"}}},
      {"one letter at the very end", "\xD1\xA7z", {{C, "", L"\x5B66"}, {O, "", L"z"}}},
      {"one letter", "q", {{O, "", L"q"}}},
      {"one digit", "7", {{C, "", L"7"}}},
      {"a space at the start counts as other", " ab", {{C, "", L" "}, {O, "", L"ab"}}},
      {"long Latin run, then shorter runs", "abcdefghijkl\xD1\xA7xy",
       {{O, "", L"abcdefghijkl"}, {C, "", L"\x5B66"}, {O, "", L"xy"}}},
      {"spaces follow the byte before them", "\xD1\xA7 ab \xCF\xB0",
       {{C, "", L"\x5B66 "}, {O, "", L"ab "}, {C, "", L"\x4E60"}}},
      {"a trail byte that looks like a letter", "\x81\x41" "B", {{C, "", L"\x4E04"}, {O, "", L"B"}}},
  };
  // One speaker says all the texts in turn, so a run or a position left over from one text would
  // show up in the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(speaker.Speak(c.text), 1);
    EXPECT_EQ(Spoken(speaker), c.runs);
  }
}

TEST_F(Speaker, NullAndEmptyTextsSayNothing) {
  UseTokens(kVoices);
  CTtsSpeaker speaker;
  ASSERT_EQ(speaker.Initialize(), TRUE);
  EXPECT_EQ(speaker.Speak(nullptr), 0);
  EXPECT_EQ(speaker.Speak(""), 0);
  EXPECT_TRUE(Spoken(speaker).empty());
}

// Chinese2 replaces Chinese1, and Other2 replaces Other1. The description has to match exactly:
// the lower-case one counts as another voice, and the token without a description is passed over.
TEST_F(Speaker, TheLastTokenOfEachKindIsUsed) {
  UseTokens(
      "[Chinese1]\n@=Microsoft Simplified Chinese\nVoice=cmn\n"
      "[Other1]\n@=English\nVoice=en\n"
      "[Chinese2]\n@=Microsoft Simplified Chinese\nVoice=cmn-latn-pinyin\n"
      "[Unreadable]\nVoice=cmn\n"                                       // no description at all
      "[Other2]\n@=microsoft simplified chinese\nVoice=en\n");          // the case differs
  CTtsSpeaker speaker;
  ASSERT_EQ(speaker.Initialize(), TRUE);
  EXPECT_EQ(TokenId(speaker.m_pChineseVoice), L"Chinese2");
  EXPECT_EQ(TokenId(speaker.m_pOtherVoice), L"Other2");
  // The speaker holds one reference of each kept token.
  EXPECT_EQ(speaker.m_pChineseVoice->AddRef(), 2u);
  EXPECT_EQ(speaker.m_pChineseVoice->Release(), 1u);
  EXPECT_EQ(speaker.Speak("\xD1\xA7" "a"), 1);
  EXPECT_EQ(Spoken(speaker), (std::vector<SpokenText>{{L"Chinese2", "", L"\x5B66"}, {L"Other2", "", L"a"}}));
}

TEST_F(Speaker, DescriptionsAreReadInTheUserInterfaceLanguage) {
  UseTokens(
      "[Chinese]\n@=Chinese voice\n804=Microsoft Simplified Chinese\nVoice=cmn\n"
      "[Other]\n@=English\nVoice=en\n");
  setenv("LANG", "zh_CN.UTF-8", 1);
  CTtsSpeaker chinese;
  EXPECT_EQ(chinese.Initialize(), TRUE);
  // Only the language changes between the two speakers. The first finds its Chinese voice through
  // the 804 entry, the language id of Simplified Chinese in hexadecimal; the second gets the
  // default description, "Chinese voice", which does not match.
  setenv("LANG", "en_US.UTF-8", 1);
  CTtsSpeaker english;
  EXPECT_EQ(english.Initialize(), FALSE) << "in English the token is described otherwise";
  EXPECT_STREQ(english.m_szError, L"Didn't install chinese speech library!");
}

TEST_F(Speaker, SetUpFailuresLeaveTheSpeakerSilentWithTheirTexts) {
  // An empty directory serves twice: as an engine data path without any data, and as the place of
  // a token file that does not exist.
  fs::path noData = fs::temp_directory_path() / ("zindelo_tts_nodata_" + std::to_string(getpid()));
  fs::create_directories(noData);
  m_files.push_back(noData);
  struct Case {
    const char* what;
    const char* tokens;  // null: no token file
    bool engine;
    const wchar_t* error;
    bool voiceMade;
  } cases[] = {
      {"no speech engine", kVoices, false, L"Didn't install tts engine!", false},
      {"no token file", nullptr, true, L"Can't get speech voices!", true},
      {"no Chinese voice", "[A]\n@=English\nVoice=en\n[B]\n@=German\nVoice=de\n", true,
       L"Didn't install chinese speech library!", true},
      {"no voice besides the Chinese one",
       "[A]\n@=Microsoft Simplified Chinese\nVoice=cmn\n[B]\n@=Microsoft Simplified Chinese\nVoice=cmn\n", true,
       L"Didn't install chinese speech library!", true},
      {"the Chinese voice's data is not installed",
       "[A]\n@=Microsoft Simplified Chinese\nVoice=no-such-voice\n[B]\n@=English\nVoice=en\n", true,
       L"Didn't install chinese speech library!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in every case, so that the missing engine of the first case does not carry over to the
    // later ones.
    speechapi_testing::SetEngineDataPath(c.engine ? "" : noData.string());
    if (c.tokens) {
      UseTokens(c.tokens);
    } else {
      speechapi_testing::SetTokenFile((noData / "SpeechVoices.ini").string());
    }
    CTtsSpeaker speaker;
    EXPECT_EQ(speaker.Initialize(), FALSE);
    EXPECT_EQ(speaker.m_bReady, FALSE);
    EXPECT_STREQ(speaker.m_szError, c.error);
    EXPECT_EQ(speaker.m_pVoice != nullptr, c.voiceMade) << "a voice object that was made stays until the destructor";
    // A mixed text and a purely Latin one are both tried, because an English voice may be among
    // the tokens; without the Chinese one it must stay silent too.
    EXPECT_EQ(speaker.Speak("\xD1\xA7" "a"), 0);
    EXPECT_EQ(speaker.Speak("a"), 0);
    if (speaker.m_pVoice) speechapi_testing::WaitUntilDone(speaker.m_pVoice, 10000);
    EXPECT_TRUE(speechapi_testing::TakeSpokenTexts().empty());
  }
}

TEST_F(Speaker, WithoutComTheEngineCannotBeHad) {
  UseTokens(kVoices);
  CoUninitialize();
  CTtsSpeaker speaker;
  EXPECT_EQ(speaker.Initialize(), FALSE);
  EXPECT_STREQ(speaker.m_szError, L"Didn't install tts engine!");
  // Balances the early CoUninitialize, since TearDown calls it once more.
  CoInitialize(nullptr);
}

TEST_F(Speaker, NotSetUpSaysNothing) {
  CTtsSpeaker speaker;
  EXPECT_EQ(speaker.m_pVoice, nullptr);
  EXPECT_EQ(speaker.m_bReady, FALSE);
  EXPECT_STREQ(speaker.m_szError, L"");
  EXPECT_EQ(speaker.Speak("\xD1\xA7"), 0);
  EXPECT_EQ(speaker.Speak("a"), 0);
  EXPECT_TRUE(speechapi_testing::TakeSpokenTexts().empty());
}

// The staged voice tokens and the real espeak-ng voices, into a sound file.
TEST_F(Speaker, SpeaksAChineseAndAnEnglishRunIntoASoundFile) {
  speechapi_testing::SetTokenFile(std::string(ZINDELO_STAGE_DIR) + "/SpeechVoices.ini");
  fs::path wav = fs::temp_directory_path() / ("zindelo_tts_" + std::to_string(getpid()) + ".wav");
  m_files.push_back(wav);
  speechapi_testing::WriteSpeechTo(wav.string());
  CTtsSpeaker speaker;
  ASSERT_EQ(speaker.Initialize(), TRUE) << speaker.m_szError;
  EXPECT_EQ(speaker.Speak("\xD1\xA7\xCF\xB0 hello"), 1);  // 学习 hello
  auto spoken = Spoken(speaker);
  EXPECT_EQ(spoken, (std::vector<SpokenText>{{L"Zindelo.Voice.Mandarin", "", L"\x5B66\x4E60 "},
                                             {L"Zindelo.Voice.English", "", L"hello"}}));
  // Stops here when a run is missing, since spoken[1] would read past the end.
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_EQ(spoken[1].voice, "gmw/en");
  ASSERT_TRUE(fs::exists(wav));
  // 44 bytes are the WAV header; at 22050 samples of 16 bits a second in mono, half a second takes
  // 22050 bytes.
  EXPECT_GT(fs::file_size(wav), 44u + 22050u) << "more than half a second of speech";
}
