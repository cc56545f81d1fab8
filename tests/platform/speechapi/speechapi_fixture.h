// Token files and settings for the tests of the speech voices.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "speechapi/speech_api.h"
#include "speechapi/speechapi_testing.h"

namespace speechapi_fixture {

// A file of this process's temporary folder with the given text; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

// Chinese voice, English voice and a token whose voice espeak-ng does not have.
inline constexpr char kTwoVoices[] =
    "[Chinese]\n@=Microsoft Simplified Chinese\n804=Microsoft Simplified Chinese\nVoice=cmn-latn-pinyin\n"
    "[Missing]\n@=Not installed\nVoice=no-such-voice\n"
    "[English]\n@=English\nVoice=en\n";

// Every test starts and ends with the default settings and COM initialised for its thread.
class SpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    speechapi_testing::Reset();
    CoInitialize(nullptr);
  }
  void TearDown() override {
    CoUninitialize();
    speechapi_testing::Reset();
  }
};

// The value as a std::wstring, its task memory freed.
std::wstring Take(LPWSTR text);

}  // namespace speechapi_fixture
