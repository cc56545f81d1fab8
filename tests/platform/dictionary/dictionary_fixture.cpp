/*
 * Builds throwaway dictionary folders for the tests. A caller takes a folder from MakeFolder,
 * serialises records into Bytes, and writes the result below its dictionary subfolder;
 * WriteSmallDictionary runs that whole path. The folders made are remembered in one global list,
 * whose destructor deletes them at program exit.
 */
#include "dictionary_fixture.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace dictionary_fixture {

namespace {

// Removes the folders of the tests when the test program ends.
struct Folders {
  std::vector<fs::path> made;
  // The error_code overload keeps a failed removal from throwing out of a destructor. A folder
  // listed twice does no harm, since removing a missing path is not an error.
  ~Folders() {
    std::error_code ec;
    for (const fs::path& f : made) fs::remove_all(f, ec);
  }
} g_folders;

}  // namespace

std::string MakeFolder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / ("zindelo_dictionary_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(folder);
  // Recorded before it is created, so a partly made folder is removed too.
  g_folders.made.push_back(folder);
  fs::create_directories(folder / "dictionary");
  return folder.string();
}

Bytes CharacterFile(const std::vector<Character>& characters) {
  Bytes b;
  b.Text("ZDCH").U32(1).U32(static_cast<std::uint32_t>(characters.size()));
  for (const Character& c : characters) b.Text(c.gbk).Short(c.key);
  return b;
}

// Both outputs are appended to, so pass them empty: the offsets count from the start of store.
void SoundFiles(const std::vector<Recording>& recordings, Bytes& index, Bytes& store) {
  index.Text("ZDSI").U32(1).U32(static_cast<std::uint32_t>(recordings.size()));
  store.Text("ZDSS").U32(1);
  for (const Recording& r : recordings) {
    // The offset is taken before the data is appended and includes the 8-byte store header. In the
    // small dictionary the first recording sits at 8 with 19 bytes, so the second starts at 27.
    index.Short(r.key).Short(r.name).U32(static_cast<std::uint32_t>(store.data.size()))
        .U32(static_cast<std::uint32_t>(r.data.size()));
    store.Text(r.data);
  }
}

void WriteDataFile(const std::string& folder, const std::string& file, const std::string& bytes) {
  std::ofstream out(fs::path(folder) / "dictionary" / file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string WriteSmallDictionary(const std::string& name) {
  std::string folder = MakeFolder(name);
  WriteDataFile(folder, "characters.dat",
                CharacterFile({{"\xD1\xA7", "xue2"}, {"\xCF\xB0", "xi2"}, {"\xD8\xA2", ""}}).data);
  Bytes index, store;
  SoundFiles({{"xue2", "xue2.wav", "RIFF-xue2-recording"}, {"\xC4\xE3\xBA\xC3", "nihao.wav", "RIFF-nihao"}},
             index, store);
  WriteDataFile(folder, "syllables.idx", index.data);
  WriteDataFile(folder, "syllables.dat", store.data);
  return folder;
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace dictionary_fixture
