// The dictionary's loaders, ZEVOdaZiraRudazu::LoadAllCharacterInfo and LoadAllSoundFile, on its
// three files, then the look-ups and the loading of recordings that pronouncing a text makes.
// Input: a 32-bit little-endian length and that many bytes of "characters.dat", the same for
// "syllables.idx", and the rest is "syllables.dat".
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "dictionary/dictionary_format.h"
#include "dictionary/zevoda_zira_rudazu.h"
#include "fuzz_scratch.h"

namespace {

// The next part of the input: its length, then its bytes, cut to what is there.
std::string TakePart(const std::uint8_t*& data, std::size_t& size) {
  std::uint32_t length = 0;
  for (int i = 0; i < 4 && size > 0; ++i, ++data, --size) length |= static_cast<std::uint32_t>(*data) << (8 * i);
  const std::size_t n = length < size ? length : size;
  std::string part(reinterpret_cast<const char*>(data), n);
  data += n;
  size -= n;
  return part;
}

void Write(const char* name, const std::string& bytes) {
  fuzz::WriteFile(std::string(dictionary_format::kFolder) + "/" + name,
                  reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Finds the recording of a key and loads it, as the pronunciation does.
void Pronounce(ZEVOdaZiraRudazu& dictionary, const std::string& key) {
  char text[64] = {};
  std::memcpy(text, key.data(), key.size() < sizeof text - 1 ? key.size() : sizeof text - 1);
  _Sound_Item* item = nullptr;
  _Sound_Info* info = dictionary.FindSound(text, &item);
  fuzz::Check((info == nullptr) == (item == nullptr), "a recording without its item");
  if (info == nullptr) return;
  unsigned char* buffer = nullptr;
  const int length = dictionary.LoadSoundBuf(&buffer, info, item);
  fuzz::Check(length < 0 ? buffer == nullptr : buffer != nullptr && static_cast<std::uint32_t>(length) == item->nLength,
              "a recording's length differs from its item");
  if (length > 0) {
    // Every byte of the buffer is there to be read.
    volatile unsigned char last = buffer[length - 1];
    (void)last;
  }
  dictionary.FreeSoundFile(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string characters = TakePart(data, size);
  const std::string index = TakePart(data, size);
  Write(dictionary_format::kCharacterFile, characters);
  Write(dictionary_format::kSoundIndexFile, index);
  Write(dictionary_format::kSoundStoreFile, std::string(reinterpret_cast<const char*>(data), size));

  ZEVOdaZiraRudazu dictionary;
  std::wstring folder = fuzz::Folder().wstring();
  fuzz::Check(dictionary.SetCurrentPath(folder.data()) == 0, "the folder is refused");
  const int known = dictionary.LoadAllCharacterInfo();
  const int recordings = dictionary.LoadAllSoundFile();
  fuzz::Check(known >= -1 && recordings >= -1, "a count below -1");

  // Every pair of bytes of the character file that is a GB2312 ideograph is looked up, then the
  // recordings of its reading and of its own text.
  int looked = 0;
  for (std::size_t i = 0; i + 1 < characters.size() && looked < 32; ++i) {
    const auto lead = static_cast<unsigned char>(characters[i]);
    const auto trail = static_cast<unsigned char>(characters[i + 1]);
    if (!dictionary_format::IsGb2312Ideograph(lead, trail)) continue;
    ++looked;
    char text[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
    _Character_Dict_Item* item = dictionary.GetCharacterInfo(text);
    if (item == nullptr) continue;
    fuzz::Check(known > 0, "a character found in a dictionary that did not load");
    fuzz::Check(std::memcmp(item->szCharacter, text, 3) == 0, "another character's record");
    Pronounce(dictionary, text);
    if (item->pKey != nullptr) {
      std::string reading;
      for (const wchar_t* c = item->pKey; *c != 0; ++c) {
        fuzz::Check(reading.size() < std::size(item->szKey), "a key without its terminator");
        reading.push_back(static_cast<char>(*c));
      }
      Pronounce(dictionary, reading);
    }
  }
  // Keys made of the index's own text: the runs of letters, digits and code page 936 bytes.
  std::string run;
  int probes = 0;
  for (char c : index + '\0') {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || byte >= 0x80) {
      run.push_back(c);
    } else if (!run.empty()) {
      if (probes++ < 32) Pronounce(dictionary, run);
      run.clear();
    }
  }
  return 0;
}
