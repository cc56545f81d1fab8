/*
 * Checks how voice tokens are read from a token file, enumerated, described and counted by
 * reference, and how the user's language and the creation of the voice object depend on their
 * surroundings. Most tests write a small token file, point the settings at it and then enumerate,
 * so SetTokenFile has to come before SpEnumTokens. The settings and the COM state are shared by
 * the whole process; the fixture resets them around its tests, while the test of object creation
 * does so itself. The language test changes environment variables instead and leaves a fixed
 * locale behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "speechapi/speech_api.h"
#include "speechapi/speechapi_testing.h"
#include "speechapi_fixture.h"

using namespace speechapi_fixture;

namespace {

struct Listed {
  HRESULT hr;
  std::vector<std::wstring> ids;
};

// Walks the enumerator one token at a time until Next stops returning S_OK, and releases each
// token and the enumerator. On a failed enumeration the list stays empty and the code is in `hr`;
// there is no enumerator to release then.
Listed ListTokens() {
  Listed listed{};
  IEnumSpObjectTokens* tokens = nullptr;
  listed.hr = SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens);
  if (listed.hr != S_OK) return listed;
  ISpObjectToken* token = nullptr;
  while (tokens->Next(1, &token, nullptr) == S_OK) {
    LPWSTR id = nullptr;
    EXPECT_EQ(token->GetId(&id), S_OK);
    listed.ids.push_back(Take(id));
    token->Release();
  }
  tokens->Release();
  return listed;
}

}  // namespace

using VoiceCategory = SpeechTest;

TEST_F(VoiceCategory, ListsTheInstalledTokensInFileOrder) {
  speechapi_testing::SetTokenFile(WriteTempFile("tokens", kTwoVoices));
  Listed listed = ListTokens();
  ASSERT_EQ(listed.hr, S_OK);
  EXPECT_EQ(listed.ids, (std::vector<std::wstring>{L"Chinese", L"English"})) << "the token without a voice is not installed";
}

TEST_F(VoiceCategory, TokenFilesThatCannotBeRead) {
  struct Case {
    const char* what;
    const char* text;  // null: no file at all
    HRESULT hr;
  } cases[] = {
      {"missing", nullptr, SPERR_NOT_FOUND},
      {"value outside a section", "@=x\n[A]\nVoice=en\n", E_FAIL},
      {"line without =", "[A]\nVoice en\n", E_FAIL},
      {"section not closed", "[A\nVoice=en\n", E_FAIL},
      {"empty section name", "[]\nVoice=en\n", E_FAIL},
      {"section twice", "[A]\nVoice=en\n[A]\nVoice=cmn\n", E_FAIL},
      {"value twice (names without case)", "[A]\nVoice=en\nVOICE=cmn\n", E_FAIL},
      {"not UTF-8", "[A]\n@=\xC4\xE3\nVoice=en\n", E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case without text gets a path at which no file is written. That is the one case reported
    // as not found; a file that exists but is malformed gives E_FAIL.
    speechapi_testing::SetTokenFile(c.text ? WriteTempFile("bad", c.text)
                                           : (std::filesystem::temp_directory_path() / "zindelo_no_such_file.ini").string());
    // Starts as a value that is not null, so the check below proves that a failing call clears the
    // pointer.
    IEnumSpObjectTokens* tokens = reinterpret_cast<IEnumSpObjectTokens*>(1);
    EXPECT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens), c.hr);
    EXPECT_EQ(tokens, nullptr);
  }
}

TEST_F(VoiceCategory, ReadsCommentsBlankLinesAndAnEmptyFile) {
  // One file with all that is to be skipped: a byte order mark, comments with ; and #, a blank
  // line, CRLF line ends and blanks around names and values. "[ A ]" therefore gives the id "A",
  // and " en " must be trimmed for the voice to be found.
  speechapi_testing::SetTokenFile(WriteTempFile("comments", "\xEF\xBB\xBF; voices\n\n# more\n[ A ]\r\n  Voice = en \r\n"));
  Listed listed = ListTokens();
  ASSERT_EQ(listed.hr, S_OK);
  EXPECT_EQ(listed.ids, std::vector<std::wstring>{L"A"});
  speechapi_testing::SetTokenFile(WriteTempFile("empty", ""));
  listed = ListTokens();
  // A file with nothing in it is a valid list of no voices, unlike a file that is missing.
  EXPECT_EQ(listed.hr, S_OK);
  EXPECT_TRUE(listed.ids.empty());
}

TEST_F(VoiceCategory, RefusesOtherCategoriesAndAttributeFilters) {
  speechapi_testing::SetTokenFile(WriteTempFile("tokens", kTwoVoices));
  IEnumSpObjectTokens* tokens = nullptr;
  EXPECT_EQ(SpEnumTokens(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Recognizers", nullptr, nullptr, &tokens),
            SPERR_NOT_FOUND);
  // A filter is refused outright instead of being ignored, so a caller does not get tokens that
  // fail to match it.
  EXPECT_EQ(SpEnumTokens(SPCAT_VOICES, L"Gender=Female", nullptr, &tokens), E_INVALIDARG);
  EXPECT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, nullptr), E_POINTER);
}

TEST_F(VoiceCategory, WithoutTheEngineNoTokenIsInstalled) {
  speechapi_testing::SetTokenFile(WriteTempFile("tokens", kTwoVoices));
  std::filesystem::path empty = std::filesystem::temp_directory_path() / ("zindelo_speech_nodata_" + std::to_string(getpid()));
  // The folder exists but holds no espeak-ng data, so the engine cannot start.
  std::filesystem::create_directories(empty);
  speechapi_testing::SetEngineDataPath(empty.string());
  Listed listed = ListTokens();
  std::filesystem::remove_all(empty);
  // A missing engine is not an error of the enumeration: it succeeds and lists nothing, since no
  // token's voice can be found.
  EXPECT_EQ(listed.hr, S_OK);
  EXPECT_TRUE(listed.ids.empty());
}

TEST_F(VoiceCategory, NextHandsOutSeveralTokensAndThenFewer) {
  speechapi_testing::SetTokenFile(WriteTempFile("tokens", kTwoVoices));
  IEnumSpObjectTokens* tokens = nullptr;
  ASSERT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens), S_OK);
  ISpObjectToken* got[3] = {};
  ULONG fetched = 0;
  // Without a place for the count, a caller asking for more than one could not know how many came.
  // The refused call hands out nothing, as the next one still gets both tokens.
  EXPECT_EQ(tokens->Next(3, got, nullptr), E_POINTER);
  // Two of the three asked for: S_FALSE with a count of 2, and the two tokens belong to the
  // caller.
  EXPECT_EQ(tokens->Next(3, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  // At the end the answer is again S_FALSE, now with a count of 0.
  EXPECT_EQ(tokens->Next(1, got + 2, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(tokens->Release(), 0u);
  // The tokens live on with the caller's references.
  LPWSTR id = nullptr;
  ASSERT_EQ(got[1]->GetId(&id), S_OK);
  EXPECT_EQ(Take(id), L"English");
  // Reaching 0 shows that the enumerator gave up its own reference when it was released.
  EXPECT_EQ(got[0]->Release(), 0u);
  EXPECT_EQ(got[1]->AddRef(), 2u);
  EXPECT_EQ(got[1]->Release(), 1u);
  EXPECT_EQ(got[1]->Release(), 0u);
}

TEST_F(VoiceCategory, DescriptionInTheLanguageElseTheDefault) {
  // Descriptions are stored under the language in hexadecimal without leading zeros: 0x0804 looks
  // up "804" and 0x0C04 looks up "c04". "@" is the default. [A] has no 409 and so gives its
  // default for English; [B] has no default, so Chinese finds nothing.
  speechapi_testing::SetTokenFile(WriteTempFile(
      "descriptions", "[A]\n@=Default text\n804=Chinese text\nc04=Hong Kong text\nVoice=en\n[B]\n409=Only English\nVoice=en\n"));
  IEnumSpObjectTokens* tokens = nullptr;
  ASSERT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens), S_OK);
  ISpObjectToken* a = nullptr;
  ISpObjectToken* b = nullptr;
  ASSERT_EQ(tokens->Next(1, &a, nullptr), S_OK);
  ASSERT_EQ(tokens->Next(1, &b, nullptr), S_OK);
  tokens->Release();
  struct Case {
    ISpObjectToken* token;
    LANGID language;
    HRESULT hr;
    const wchar_t* text;
  } cases[] = {
      {a, 0x0804, S_OK, L"Chinese text"},    {a, 0x0C04, S_OK, L"Hong Kong text"},
      {a, 0x0409, S_OK, L"Default text"},    {b, 0x0409, S_OK, L"Only English"},
      {b, 0x0804, SPERR_NOT_FOUND, nullptr},
  };
  for (const Case& c : cases) {
    LPWSTR text = nullptr;
    EXPECT_EQ(SpGetDescription(c.token, &text, c.language), c.hr) << std::hex << c.language;
    if (c.text) EXPECT_EQ(Take(text), c.text);
    else EXPECT_EQ(text, nullptr);
  }
  LPWSTR text = nullptr;
  EXPECT_EQ(SpGetDescription(nullptr, &text, 0x0409), E_INVALIDARG);
  // The file spells it "Voice"; the lookup in small letters finds it.
  EXPECT_EQ(a->GetStringValue(L"voice", &text), S_OK) << "value names without case";
  EXPECT_EQ(Take(text), L"en");
  a->Release();
  b->Release();
}

TEST_F(VoiceCategory, TheStagedTokenFileHasTheChineseVoiceAndAnother) {
  speechapi_testing::SetTokenFile(std::string(ZINDELO_STAGE_DIR) + "/SpeechVoices.ini");
  IEnumSpObjectTokens* tokens = nullptr;
  ASSERT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens), S_OK);
  std::vector<std::wstring> descriptions;
  ISpObjectToken* token = nullptr;
  while (tokens->Next(1, &token, nullptr) == S_OK) {
    // Three languages for each of two tokens give the six descriptions below. Each one must
    // succeed, so a staged token needs a text that serves any of these languages.
    for (LANGID language : {LANGID(0x0804), LANGID(0x0409), LANGID(0x0407)}) {
      LPWSTR text = nullptr;
      ASSERT_EQ(SpGetDescription(token, &text, language), S_OK);
      descriptions.push_back(Take(text));
    }
    token->Release();
  }
  tokens->Release();
  EXPECT_EQ(descriptions, (std::vector<std::wstring>{L"Microsoft Simplified Chinese", L"Microsoft Simplified Chinese",
                                                     L"Microsoft Simplified Chinese", L"eSpeak NG English",
                                                     L"eSpeak NG English", L"eSpeak NG English"}));
}

// LC_ALL goes before LC_MESSAGES, and that before LANG; an empty value counts as not set, so ""
// with ko_KR gives Korean. Encoding and modifier are ignored: en_GB.UTF-8@euro is 0x0809. An
// unlisted country falls back to its language, de_AT to 0x0407, and an unknown language, "C" or
// nothing at all to 0x0409.
TEST(UserInterfaceLanguage, FromTheLocaleOfTheEnvironment) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LANGID id;
  } cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", 0x0804}, {nullptr, nullptr, "zh_TW.UTF-8", 0x0404},
      {nullptr, nullptr, "zh", 0x0804},          {nullptr, nullptr, "en_GB.UTF-8@euro", 0x0809},
      {nullptr, nullptr, "de_AT.UTF-8", 0x0407}, {nullptr, nullptr, "C.UTF-8", 0x0409},
      {nullptr, nullptr, "xx_YY", 0x0409},       {nullptr, nullptr, nullptr, 0x0409},
      {nullptr, "fr_FR.UTF-8", "zh_CN", 0x040C}, {"ja_JP.UTF-8", "fr_FR.UTF-8", "zh_CN", 0x0411},
      {"", nullptr, "ko_KR", 0x0412},
  };
  for (const Case& c : cases) {
    // Null removes the variable, so that neither the case before nor the environment of the test
    // run shows through.
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    EXPECT_EQ(GetUserDefaultUILanguage(), c.id) << (c.lang ? c.lang : "(none)");
  }
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  // Later tests in this process start from this locale, whatever the environment was before.
  setenv("LANG", "C.UTF-8", 1);
}

TEST(ComCalls, CreatingTheVoiceFailsClearly) {
  // This test does not use the fixture, because it has to begin with COM not yet initialised.
  speechapi_testing::Reset();
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, &object), CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE means that COM was already initialised on this thread. The call still counts, which is
  // why two CoUninitialize calls follow at the end.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  // An interface id in place of a class id: no such class is registered. The next call has the
  // right class but asks for an interface that the voice does not offer.
  EXPECT_EQ(CoCreateInstance(IID_ISpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpObjectToken, &object), E_NOINTERFACE);
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, nullptr), E_POINTER);

  // espeak-ng without its data cannot start: there is no speech engine.
  std::filesystem::path empty = std::filesystem::temp_directory_path() / ("zindelo_speech_nodata_" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  speechapi_testing::SetEngineDataPath(empty.string());
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  std::filesystem::remove_all(empty);
  // Brings back the default data path, so that later tests find the engine again.
  speechapi_testing::Reset();
  CoUninitialize();
  CoUninitialize();
  // After both initialisations are undone, the call fails as it did at the start.
  EXPECT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, &object), CO_E_NOTINITIALIZED);
}
