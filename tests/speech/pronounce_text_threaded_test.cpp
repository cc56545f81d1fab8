// Pronunciation of tile texts on fixture dictionary data: which recording the player gets, or
// what the speech voices (their recording sink) are given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/zevoda_zira_rudazu.h"
#include "dictionary_fixture.h"
#include "shell/tandu_single_app_dlg.h"
#include "speechapi/speechapi_testing.h"

namespace fs = std::filesystem;
using dictionary_fixture::Recording;

namespace {

// A playable 8 kHz mono 16-bit WAV whose samples all hold `tag`, so that each recording of the
// fixture is told apart by its bytes.
std::string Wav(int tag) {
  dictionary_fixture::Bytes b;
  const unsigned samples = 80;
  b.Text("RIFF").U32(36 + samples * 2).Text("WAVEfmt ").U32(16).U8(1).U8(0).U8(1).U8(0).U32(8000).U32(16000);
  b.U8(2).U8(0).U8(16).U8(0).Text("data").U32(samples * 2);
  for (unsigned i = 0; i < samples; ++i) b.U8(static_cast<unsigned>(tag)).U8(0);
  return b.data;
}

// Keys of the fixture's recordings, in code page 936.
const std::string kXue = "\xD1\xA7";         // 学, read xue2
const std::string kXi = "\xCF\xB0";          // 习, read xi2, which has no recording
const std::string kJi = "\xD8\xA2";          // 丌, no reading
const std::string kNiHao = "\xC4\xE3\xBA\xC3";  // 你好
const std::string kZaiJian = "\xD4\xD9\xBC\xFB";  // 再见
const std::string kBang = "\xA3\xA1";        // ！
const std::string kComma = "\xA3\xAC";       // ，
const std::string kStop = "\xA1\xA3";        // 。
const std::string kKao = "\x81\x40";         // 丂, a GBK extension character
const std::string kFullA = "\xA3\xC1";       // Ａ, a full-width letter

std::vector<Recording> FixtureRecordings() {
  return {
      {"xue2", "xue2.wav", Wav(1)},
      {kXi, "xi-text.wav", Wav(2)},  // the character's own text: never looked up
      {kNiHao, "nihao.wav", Wav(3)},
      {kZaiJian + kBang, "zaijian-bang.wav", Wav(4)},  // only the converted text finds it
      {"A" + kXue, "a-xue.wav", Wav(5)},
      {kStop + kComma, "marks.wav", Wav(6)},
      {kKao, "kao.wav", Wav(7)},
      {kFullA, "full-a.wav", Wav(8)},
  };
}

constexpr char kVoices[] =
    "[Chinese]\n@=Microsoft Simplified Chinese\nVoice=cmn\n"
    "[Other]\n@=English\nVoice=en\n";

class Pronounce : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    speechapi_testing::Reset();
    speechapi_testing::RecordSpeech(true);
    tokens_ = fs::temp_directory_path() / ("zindelo_pronounce_" + std::to_string(getpid()) + ".ini");
    std::ofstream(tokens_, std::ios::binary) << kVoices;
    speechapi_testing::SetTokenFile(tokens_.string());
    CoInitialize(nullptr);

    folder_ = dictionary_fixture::MakeFolder("pronounce");
    dictionary_fixture::WriteDataFile(
        folder_, "characters.dat",
        dictionary_fixture::CharacterFile({{kXue, "xue2"}, {kXi, "xi2"}, {kJi, ""}}).data);
    dictionary_fixture::Bytes index, store;
    dictionary_fixture::SoundFiles(FixtureRecordings(), index, store);
    dictionary_fixture::WriteDataFile(folder_, "syllables.idx", index.data);
    dictionary_fixture::WriteDataFile(folder_, "syllables.dat", store.data);

    dlg_ = std::make_unique<CTanduSingleAppDlg>();
    std::wstring path = dictionary_fixture::Wide(folder_);
    ASSERT_EQ(dlg_->m_pDicManager->SetCurrentPath(path.data()), 0);
    ASSERT_GT(dlg_->m_pDicManager->LoadAllSoundFile(), 0);
    ASSERT_GT(dlg_->m_pDicManager->LoadAllCharacterInfo(), 0);
    ASSERT_EQ(dlg_->m_sound.Initial(nullptr, 1), 1);
    ASSERT_EQ(dlg_->m_tts.Initialize(), TRUE);
  }
  void TearDown() override {
    dlg_.reset();
    CoUninitialize();
    speechapi_testing::Reset();
    std::error_code ec;
    fs::remove(tokens_, ec);
  }

  // The recording in the dialog's syllable buffer, by its file name; empty when none.
  std::string Played(int length) const {
    if (!dlg_->m_pSoundBuf || length <= 0) return "";
    std::string data(reinterpret_cast<const char*>(dlg_->m_pSoundBuf), static_cast<std::size_t>(length));
    for (const Recording& r : FixtureRecordings()) {
      if (r.data == data) return r.name;
    }
    return "?";
  }
  std::wstring Spoken() {
    EXPECT_TRUE(speechapi_testing::WaitUntilDone(dlg_->m_tts.m_pVoice, 10000));
    std::wstring all;
    for (const auto& s : speechapi_testing::TakeSpokenTexts()) all += s.text;
    return all;
  }

  fs::path tokens_;
  std::string folder_;
  std::unique_ptr<CTanduSingleAppDlg> dlg_;
};

struct Case {
  const char* what;
  const wchar_t* text;
  const char* recording;  // the recording played, or "" for none
  const wchar_t* spoken;  // what the voices get when nothing is played
};

}  // namespace

TEST_F(Pronounce, PlaysTheRecordingThatTheTextFindsElseSpeaksTheConvertedText) {
  const Case cases[] = {
      {"a character through its key", L"\x5B66", "xue2.wav", L""},
      {"a character whose key has no recording: its own text is not looked up", L"\x4E60", "", L"\x4E60"},
      {"a character with a full-width mark before and a space after", L"\xFF01\x5B66 ", "xue2.wav", L""},
      {"a character without reading", L"\x4E0C", "", L"\x4E0C"},
      {"a GBK extension character takes the text path", L"\x4E02", "kao.wav", L""},
      {"a full-width letter takes the text path", L"\xFF21", "full-a.wav", L""},
      {"commas around a word leave the key unchanged", L"\xFF0C\x4F60\x597D\xFF0C", "nihao.wav", L""},
      {"the converted text is looked up after the filtered one", L"\x518D\x89C1\xFF01", "zaijian-bang.wav", L""},
      {"a Latin letter before a character is copied alone", L"A\x5B66\xFF01", "a-xue.wav", L""},
      {"punctuation only: the converted text", L"\x3002\xFF0C", "marks.wav", L""},
      {"an unknown word is spoken with its punctuation", L"\x8C22\x8C22\xFF0C", "", L"\x8C22\x8C22\xFF0C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (dlg_->m_pSoundBuf) {
      dlg_->m_pDicManager->FreeSoundFile(dlg_->m_pSoundBuf);
      dlg_->m_pSoundBuf = nullptr;
    }
    const int result = dlg_->PronounceText(c.text);
    EXPECT_EQ(result, 1);
    if (*c.recording) {
      // The buffer's length is that of the fixture's WAV.
      EXPECT_EQ(Played(static_cast<int>(Wav(0).size())), c.recording);
      EXPECT_EQ(Spoken(), L"");
    } else {
      EXPECT_EQ(dlg_->m_pSoundBuf, nullptr);
      EXPECT_EQ(Spoken(), c.spoken);
    }
  }
}

TEST_F(Pronounce, KeepsTheLastBufferUntilTheNextRecording) {
  ASSERT_EQ(dlg_->PronounceText(L"\x5B66"), 1);
  BYTE* first = dlg_->m_pSoundBuf;
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(dlg_->PronounceText(L"\x8C22"), 1);  // spoken: the buffer stays
  EXPECT_EQ(dlg_->m_pSoundBuf, first);
  ASSERT_EQ(dlg_->PronounceText(L"\x4F60\x597D"), 1);
  EXPECT_EQ(Played(static_cast<int>(Wav(0).size())), "nihao.wav");
  EXPECT_EQ(Spoken(), L"\x8C22");
}

TEST_F(Pronounce, NullTextLooksUpNothingAndSpeaksNothing) {
  EXPECT_EQ(dlg_->PronounceText(nullptr), 0);
  EXPECT_EQ(dlg_->m_pSoundBuf, nullptr);
  EXPECT_EQ(Spoken(), L"");
}

TEST_F(Pronounce, ARecordingThatCannotBeLoadedGivesSilence) {
  fs::remove(fs::path(folder_) / "dictionary" / "syllables.dat");
  EXPECT_EQ(dlg_->PronounceText(L"\x5B66"), 0);
  EXPECT_EQ(dlg_->m_pSoundBuf, nullptr);
  EXPECT_EQ(Spoken(), L"");
}

TEST_F(Pronounce, WithoutDictionaryNothingIsHeardEvenWithReadyVoices) {
  delete dlg_->m_pDicManager;
  dlg_->m_pDicManager = nullptr;
  EXPECT_EQ(dlg_->PronounceText(L"\x8C22\x8C22"), 0);
  EXPECT_EQ(Spoken(), L"");
}

TEST_F(Pronounce, WithoutVoicesAnUnknownTextIsSilent) {
  dlg_->m_tts.m_bReady = FALSE;
  EXPECT_EQ(dlg_->PronounceText(L"\x8C22\x8C22"), 0);
  EXPECT_EQ(dlg_->PronounceText(L"\x5B66"), 1);  // recordings still play
}

TEST_F(Pronounce, ATextTooLongForTheBufferIsCutAtACharacter) {
  // 300 ideographs need 600 bytes in code page 936.
  std::wstring text(300, L'\x8C22');
  EXPECT_EQ(dlg_->PronounceText(text.c_str()), 1);
  std::wstring spoken = Spoken();
  EXPECT_EQ(spoken.size(), 127u);  // the whole characters that fit 254 bytes
  EXPECT_EQ(spoken.find_first_not_of(L'\x8C22'), std::wstring::npos);
}
