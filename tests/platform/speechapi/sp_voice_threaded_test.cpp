// The voice object speaks on a thread of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "speechapi/speech_api.h"
#include "speechapi/speechapi_testing.h"
#include "speechapi_fixture.h"

using namespace speechapi_fixture;
using speechapi_testing::SpokenText;

namespace {

// Supplies one token with a Chinese and one with an English voice. The voice object itself is made
// by each test, after it has chosen where the speech goes.
class Voice : public SpeechTest {
 protected:
  void SetUp() override {
    // Comes first, because it resets the settings, the token file among them, and initialises COM
    // for the calls below.
    SpeechTest::SetUp();
    speechapi_testing::SetTokenFile(WriteTempFile("tokens", kTwoVoices));
    IEnumSpObjectTokens* tokens = nullptr;
    ASSERT_EQ(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens), S_OK);
    ASSERT_EQ(tokens->Next(1, &m_chinese, nullptr), S_OK);
    // The file lists Chinese, Missing and English. Missing names a voice that espeak-ng does not
    // have and is left out, so the second token handed out is the English one.
    ASSERT_EQ(tokens->Next(1, &m_english, nullptr), S_OK);
    tokens->Release();
  }
  void TearDown() override {
    // The objects are released before the base class closes COM. A test that gives up a reference
    // itself sets the pointer to null, so that it is not released twice.
    if (m_voice) m_voice->Release();
    if (m_chinese) m_chinese->Release();
    if (m_english) m_english->Release();
    SpeechTest::TearDown();
  }
  void MakeVoice() {
    ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&m_voice)),
              S_OK);
  }

  ISpVoice* m_voice = nullptr;
  ISpObjectToken* m_chinese = nullptr;
  ISpObjectToken* m_english = nullptr;
};

}  // namespace

namespace speechapi_testing {
// Lies in the namespace of SpokenText because the comparison of two vectors finds it by
// argument-dependent lookup; in the unnamed namespace above it would not be found.
bool operator==(const SpokenText& a, const SpokenText& b) {
  return a.token == b.token && a.voice == b.voice && a.text == b.text;
}
}  // namespace speechapi_testing

TEST_F(Voice, SpeaksQueuedTextsInOrderWithTheVoiceSetLast) {
  speechapi_testing::RecordSpeech(true);
  MakeVoice();
  ULONG stream = 0;
  EXPECT_EQ(m_voice->Speak(L"default voice", SPF_ASYNC | SPF_IS_NOT_XML, &stream), S_OK);
  EXPECT_EQ(stream, 1u);
  EXPECT_EQ(m_voice->SetVoice(m_chinese), S_OK);
  EXPECT_EQ(m_voice->Speak(L"\x5B66\x4E60", SPF_ASYNC | SPF_IS_NOT_XML, &stream), S_OK);
  // An empty text is queued like any other and uses up a stream number, although the caller does
  // not ask for it: the numbers run 1, 2, 3 for this one and 4 for "hello".
  EXPECT_EQ(m_voice->Speak(L"", SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
  EXPECT_EQ(m_voice->SetVoice(m_english), S_OK);
  EXPECT_EQ(m_voice->Speak(L"hello", SPF_ASYNC | SPF_IS_NOT_XML, &stream), S_OK);
  EXPECT_EQ(stream, 4u);
  // Null goes back to the default voice, which is recorded with an empty token name.
  EXPECT_EQ(m_voice->SetVoice(nullptr), S_OK);
  EXPECT_EQ(m_voice->Speak(L"back", SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
  ASSERT_TRUE(speechapi_testing::WaitUntilDone(m_voice, 10000));
  // Each text keeps the voice that was set when it was queued, even if SetVoice is called before
  // it is spoken. The voice recorded is the engine's own name: "cmn-latn-pinyin" of the token file
  // appears as "sit/cmn-Latn-pinyin".
  EXPECT_EQ(speechapi_testing::TakeSpokenTexts(),
            (std::vector<SpokenText>{{L"", "gmw/en", L"default voice"},
                                     {L"Chinese", "sit/cmn-Latn-pinyin", L"\x5B66\x4E60"},
                                     {L"Chinese", "sit/cmn-Latn-pinyin", L""},
                                     {L"English", "gmw/en", L"hello"},
                                     {L"", "gmw/en", L"back"}}));
}

TEST_F(Voice, WithoutSpfAsyncSpeakReturnsWhenSpoken) {
  speechapi_testing::RecordSpeech(true);
  MakeVoice();
  m_voice->SetVoice(m_english);
  EXPECT_EQ(m_voice->Speak(L"one", SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
  // Without SPF_ASYNC the call waits for its own text. As texts are spoken in order, "one" must be
  // finished too, so the test needs no WaitUntilDone.
  EXPECT_EQ(m_voice->Speak(L"two", SPF_IS_NOT_XML, nullptr), S_OK);
  EXPECT_EQ(speechapi_testing::TakeSpokenTexts().size(), 2u) << "both were spoken when the second call returned";
}

TEST_F(Voice, RefusesBadCallsClearly) {
  speechapi_testing::RecordSpeech(true);
  MakeVoice();
  EXPECT_EQ(m_voice->Speak(nullptr, SPF_ASYNC | SPF_IS_NOT_XML, nullptr), E_POINTER);
  EXPECT_EQ(m_voice->Speak(L"x", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr), E_INVALIDARG);
  void* object = nullptr;
  EXPECT_EQ(m_voice->QueryInterface(IID_ISpObjectToken, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ASSERT_TRUE(speechapi_testing::WaitUntilDone(m_voice, 10000));
  // A refused call must leave nothing in the queue, so nothing has been recorded once the voice is
  // idle.
  EXPECT_TRUE(speechapi_testing::TakeSpokenTexts().empty());
}

TEST_F(Voice, ReferencesKeepTheVoiceAndItsToken) {
  speechapi_testing::RecordSpeech(true);
  MakeVoice();
  EXPECT_EQ(m_voice->SetVoice(m_english), S_OK);
  // Release returns the references that remain. The test's own is gone and the one taken by
  // SetVoice is left.
  EXPECT_EQ(m_english->Release(), 1u) << "the voice holds a reference of its own";
  m_english = nullptr;
  void* again = nullptr;
  ASSERT_EQ(m_voice->QueryInterface(IID_ISpVoice, &again), S_OK);
  // QueryInterface added a second reference to the same object; dropping the first leaves 1. The
  // pointer in `again` then takes over as m_voice, so TearDown releases it.
  EXPECT_EQ(m_voice->Release(), 1u);
  m_voice = static_cast<ISpVoice*>(again);
  m_voice->Speak(L"still here", SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
  ASSERT_TRUE(speechapi_testing::WaitUntilDone(m_voice, 10000));
  auto spoken = speechapi_testing::TakeSpokenTexts();
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0].token, L"English");
}

TEST_F(Voice, ReleasingWithTextsStillQueuedDropsThemAndEnds) {
  speechapi_testing::WriteSpeechTo(WriteTempFile("dropped.wav", ""));
  MakeVoice();
  m_voice->SetVoice(m_english);
  // Far more speech than can be finished before the Release below, so the voice is dropped with a
  // full queue.
  for (int i = 0; i < 50; ++i) m_voice->Speak(L"a fairly long sentence that takes its time", SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
  // A count of 0 shows that neither the queued texts nor the speaking thread hold a reference that
  // would keep the voice alive.
  EXPECT_EQ(m_voice->Release(), 0u);
  m_voice = nullptr;
}

TEST_F(Voice, SynthesisesChineseAndEnglishIntoAWavFile) {
  std::string wav = WriteTempFile("speech.wav", "");
  speechapi_testing::WriteSpeechTo(wav);
  MakeVoice();
  m_voice->SetVoice(m_chinese);
  m_voice->Speak(L"\x5B66\x4E60", SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
  ASSERT_TRUE(speechapi_testing::WaitUntilDone(m_voice, 20000));
  // Taken between the two texts: the second must make the file longer, which shows that speech is
  // appended and does not replace what was there.
  auto chineseSize = std::filesystem::file_size(wav);
  m_voice->SetVoice(m_english);
  m_voice->Speak(L"hello", SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
  ASSERT_TRUE(speechapi_testing::WaitUntilDone(m_voice, 20000));
  auto size = std::filesystem::file_size(wav);
  EXPECT_GT(chineseSize, 44u + 4000u);  // a header and a fraction of a second
  EXPECT_GT(size, chineseSize + 4000u);

  std::ifstream in(wav, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(data.compare(0, 4, "RIFF"), 0);
  ASSERT_EQ(data.compare(8, 4, "WAVE"), 0);
  int loud = 0;
  // Samples start after the 44 byte header and are 16 bits, low byte first. The bytes F0 D8 make
  // D8F0, which is -10000 and counts as loud. Without the unsigned casts the low byte F0 would be
  // sign-extended and wipe out the high one, giving -16.
  for (std::size_t i = 44; i + 1 < data.size(); i += 2) {
    short s = static_cast<short>(static_cast<unsigned char>(data[i]) | (static_cast<unsigned char>(data[i + 1]) << 8));
    if (s > 1000 || s < -1000) ++loud;
  }
  EXPECT_GT(loud, 1000) << "the file holds speech, not silence";
}

TEST_F(Voice, PlaysThroughTheAudioOutput) {
  // Set before the voice is made, so that it is in place when the audio output is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a silent output that plays in real time
  MakeVoice();
  m_voice->SetVoice(m_english);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_voice->Speak(L"hello there", SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
  EXPECT_TRUE(speechapi_testing::WaitUntilDone(m_voice, 10000));
  auto elapsed = std::chrono::steady_clock::now() - start;
  // The output plays the samples in real time: done means they were heard, for about a second.
  EXPECT_GT(elapsed, std::chrono::milliseconds(300));
  EXPECT_TRUE(speechapi_testing::TakeSpokenTexts().empty()) << "nothing goes to the recording sink";
}
