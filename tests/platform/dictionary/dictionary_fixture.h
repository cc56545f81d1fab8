// Small dictionary data folders written byte by byte for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dictionary_fixture {

// A fresh empty folder (with its empty data folder) below the temporary folder, one per process
// and name; emptied again by the next call with the same name.
std::string MakeFolder(const std::string& name);

// Bytes of the three files, built field by field.
struct Bytes {
  std::string data;
  Bytes& Text(const std::string& s) { data += s; return *this; }
  Bytes& U8(unsigned v) { data.push_back(static_cast<char>(v)); return *this; }
  Bytes& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& Short(const std::string& s) { return U8(static_cast<unsigned>(s.size())).Text(s); }
};

struct Character {
  std::string gbk;  // two bytes
  std::string key;  // may be empty
};
struct Recording {
  std::string key, name, data;
};

Bytes CharacterFile(const std::vector<Character>& characters);
// The index and the store for the recordings, laid out one after the other.
void SoundFiles(const std::vector<Recording>& recordings, Bytes& index, Bytes& store);

// Writes <folder>/dictionary/<file>.
void WriteDataFile(const std::string& folder, const std::string& file, const std::string& bytes);

// The folder with "学" (xue2), "习" (xi2), "丌" (no reading) and recordings of xue2 and
// "你好" (a word key); returns the folder.
std::string WriteSmallDictionary(const std::string& name);

std::wstring Wide(const std::string& ascii);

}  // namespace dictionary_fixture
