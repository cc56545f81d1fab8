/*
 * Builds the dictionary's files as byte strings in memory and puts each on disk in one go. The
 * sound index and the sound store belong together: an index entry gives the offset and length of
 * its recording within the store, counted from the start of that file. Recordings that point to
 * the same bytes get the same offset, so the bytes are stored once. Input is checked while the
 * strings are built, so a refused recording leaves the files already on disk untouched.
 */
#include "data_writer.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>

#include "dictionary/dictionary_format.h"

namespace {

// Least significant byte first whatever the machine's own order: 0x0102 becomes 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Takes 12 bytes with a count and 8 without, so the first recording of the store begins at offset
// 8.
void PutHeader(std::string& out, const char (&magic)[4], bool withCount, std::uint32_t count) {
  out.append(magic, 4);
  PutU32(out, dictionary_format::kVersion);
  if (withCount) PutU32(out, count);
}

bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error) {
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may fail to reach the disk only now. A file
    // that could not be opened ends up in the same branch.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      error = "cannot write " + temp;
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    error = "cannot replace " + path;
    return false;
  }
  return true;
}

}  // namespace

bool WriteCharacterFile(const std::string& path, const std::vector<CharacterReading>& readings,
                        std::string& error) {
  std::string out;
  PutHeader(out, dictionary_format::kCharacterMagic, true, static_cast<std::uint32_t>(readings.size()));
  for (const CharacterReading& r : readings) {
    out.push_back(static_cast<char>(r.lead));
    out.push_back(static_cast<char>(r.trail));
    // A character without a reading has an empty key: its length is 0 and no text follows.
    out.push_back(static_cast<char>(r.key.size()));
    out += r.key;
  }
  return WriteWhole(path, out, error);
}

bool WriteSoundFiles(const std::string& indexPath, const std::string& storePath,
                     const std::vector<SoundRecording>& recordings, std::string& error) {
  std::string index, store;
  PutHeader(index, dictionary_format::kSoundIndexMagic, true, static_cast<std::uint32_t>(recordings.size()));
  PutHeader(store, dictionary_format::kSoundStoreMagic, false, 0);
  // Looked up by address, not by content: equal bytes held in two separate vectors are stored
  // twice.
  std::map<const std::vector<unsigned char>*, std::uint32_t> placed;  // file -> its offset
  for (const SoundRecording& r : recordings) {
    // Checked before the lengths are cast to the narrower fields of the index, where a larger
    // value would be cut.
    if (r.key.empty() || r.key.size() > dictionary_format::kMaxKeyLength || r.name.empty() ||
        r.name.size() > dictionary_format::kMaxNameLength || !r.data || r.data->empty() ||
        r.data->size() > dictionary_format::kMaxRecordingSize) {
      error = "recording \"" + r.name + "\" does not fit the sound index";
      return false;
    }
    index.push_back(static_cast<char>(r.key.size()));
    index += r.key;
    index.push_back(static_cast<char>(r.name.size()));
    index += r.name;
    // The offset is the store's size before the append. If the first recording has 5000 bytes, it
    // lies at 8 and the next new one at 5008; a later one that shares the first's bytes keeps 8,
    // as emplace leaves an existing entry alone.
    auto [where, isNew] = placed.emplace(r.data.get(), static_cast<std::uint32_t>(store.size()));
    PutU32(index, where->second);
    PutU32(index, static_cast<std::uint32_t>(r.data->size()));
    if (isNew) store.append(reinterpret_cast<const char*>(r.data->data()), r.data->size());
    // Tested on every turn, so the next offset still fits its 32 bits.
    if (store.size() > 0xFFFFFFFFu) {
      error = "the sound store grows beyond 4 GiB";
      return false;
    }
  }
  // The store first: an index never names recordings of a store that was not written.
  return WriteWhole(storePath, store, error) && WriteWhole(indexPath, index, error);
}
