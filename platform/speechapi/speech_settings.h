// The settings that the test hooks change, read when a voice or an enumeration is made.
#pragma once

#include <string>
#include <vector>

#include "speechapi/speechapi_testing.h"

namespace speechapi_detail {

struct SpeechSettings {
  std::string tokenFile;       // empty: "SpeechVoices.ini" beside the program
  std::string engineDataPath;  // empty: espeak-ng's installed data
  bool record = false;
  std::string wavPath;
};

SpeechSettings CurrentSettings();
// The token file to read: the test's, else the one beside the program.
std::string TokenFilePath();
void AppendSpoken(speechapi_testing::SpokenText spoken);

}  // namespace speechapi_detail
