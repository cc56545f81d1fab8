// Writes the character file, the sound index and the sound store (see dictionary_format.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "readings_file.h"

struct SoundRecording {
  std::string key;   // "xue2", or a word in code page 936
  std::string name;  // the recording's file name, "xue2.ogg"
  // The whole file. Keys whose recordings share one file share its bytes in the store.
  std::shared_ptr<const std::vector<unsigned char>> data;
};

// Each writes a temporary file beside the target and renames it, so that a failed build never
// leaves a half-written file behind. False with a message in error on failure.
bool WriteCharacterFile(const std::string& path, const std::vector<CharacterReading>& readings,
                        std::string& error);
bool WriteSoundFiles(const std::string& indexPath, const std::string& storePath,
                     const std::vector<SoundRecording>& recordings, std::string& error);
