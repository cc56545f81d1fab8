// Test hooks of the speech voices. The settings apply to voice objects and enumerations made
// after they are set.
#pragma once

#include <string>
#include <vector>

#include "speechapi/speech_api.h"

namespace speechapi_testing {

// The token file to read in place of "SpeechVoices.ini" beside the program; empty: that one.
void SetTokenFile(const std::string& path);
// The folder of espeak-ng's data in place of the installed one; empty: the installed one.
void SetEngineDataPath(const std::string& path);

// What a voice spoke: the id of its token (empty for the default voice), the espeak-ng voice
// and the text.
struct SpokenText {
  std::wstring token;
  std::string voice;
  std::wstring text;
};
// On: voices record every text they speak, in the order spoken, in place of playing it.
void RecordSpeech(bool on);
// The texts recorded since the last call.
std::vector<SpokenText> TakeSpokenTexts();
// Not empty: voices synthesise what they speak into this 16-bit mono WAV file, each text after
// the one before, in place of playing it.
void WriteSpeechTo(const std::string& wavPath);

// Waits until the voice has spoken everything queued; false after the timeout.
bool WaitUntilDone(ISpVoice* voice, unsigned milliseconds);

// All settings back to their defaults.
void Reset();

}  // namespace speechapi_testing
