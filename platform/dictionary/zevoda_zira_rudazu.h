// ZEVOdaZiraRudazu: the dictionary of character readings and the store of syllable recordings.
// Its data are three files in the folder "dictionary" below the path given to SetCurrentPath
// (see dictionary_format.h). Used on the user-interface thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "dictionary/dictionary_records.h"

class ZEVOdaZiraRudazu {
 public:
  ZEVOdaZiraRudazu();
  ~ZEVOdaZiraRudazu();
  ZEVOdaZiraRudazu(const ZEVOdaZiraRudazu&) = delete;
  ZEVOdaZiraRudazu& operator=(const ZEVOdaZiraRudazu&) = delete;

  // The folder that holds the data folder; '\' and '/' both separate. 0, or -1 for null.
  int SetCurrentPath(wchar_t* path);
  // Reads the sound index; the number of recordings, or -1 when the index or the store is
  // missing or malformed (nothing is loaded then).
  int LoadAllSoundFile();
  // Reads the character file; the number of characters, or -1 (nothing is loaded then).
  int LoadAllCharacterInfo();

  // The record of a one-character code page 936 text, or null when the character is unknown.
  _Character_Dict_Item* GetCharacterInfo(char* character);
  // The recording of a zero-terminated code page 936 key, or null; with a recording *item is
  // its item, else *item becomes null.
  _Sound_Info* FindSound(char* key, _Sound_Item** item);
  // *buffer = a new buffer with the recording's file (give it back with FreeSoundFile);
  // result its length in bytes, or -1 (then *buffer is null) when the records are not this
  // store's or the store cannot be read.
  int LoadSoundBuf(unsigned char** buffer, _Sound_Info* info, _Sound_Item* item);
  // Gives a buffer of LoadSoundBuf back; null is accepted. Always 0.
  int FreeSoundFile(unsigned char* buffer);

 private:
  std::string DataPath(const char* file) const;

  std::string m_folder;
  std::vector<_Character_Dict_Item> m_characters;
  std::unordered_map<std::uint32_t, std::size_t> m_characterIndex;
  std::vector<_Sound_Info> m_soundInfos;
  std::vector<_Sound_Item> m_soundItems;
  std::unordered_map<std::string, std::size_t> m_soundIndex;
  std::string m_storePath;  // the store the loaded index belongs to
};
