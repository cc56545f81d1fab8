// zindelo_dictbuilder <readings.txt> <output folder> [<folder of per-syllable recordings>]
//
// Writes the dictionary's character file, sound index and sound store into the output folder.
// The recordings come from the given folder, one file per toned syllable named after it
// ("xue2.wav" or "xue2.ogg"); without a folder every syllable is rendered with espeak-ng.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data_writer.h"
#include "dictionary/dictionary_format.h"
#include "readings_file.h"
#include "syllable_renderer.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::vector<unsigned char>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "zindelo_dictbuilder: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: zindelo_dictbuilder <readings.txt> <output folder> [<syllable folder>]\n");
    return 2;
  }
  std::string error;
  std::vector<CharacterReading> readings;
  if (!ReadReadingsFile(argv[1], readings, error)) return Fail(error);

  std::set<std::string> syllables;
  for (const CharacterReading& r : readings) {
    if (!r.key.empty()) syllables.insert(r.key);
  }

  std::vector<SyllableRecording> recordings;
  std::size_t missing = 0;
  if (argc == 4 && argv[3][0] != '\0') {
    fs::path folder = argv[3];
    for (const std::string& syllable : syllables) {
      SyllableRecording rec;
      rec.key = syllable;
      for (const char* ext : {".wav", ".ogg"}) {
        fs::path file = folder / (syllable + ext);
        if (fs::is_regular_file(file) && ReadFile(file, rec.data) && !rec.data.empty()) {
          rec.name = syllable + ext;
          break;
        }
      }
      if (rec.name.empty()) {
        ++missing;
        continue;
      }
      recordings.push_back(std::move(rec));
    }
  } else {
    SyllableRenderer renderer;
    if (!renderer.Start(error)) return Fail(error);
    for (const std::string& syllable : syllables) {
      SyllableRecording rec;
      rec.key = syllable;
      rec.name = syllable + ".wav";
      if (!renderer.Render(syllable, rec.data)) {
        ++missing;
        continue;
      }
      recordings.push_back(std::move(rec));
    }
  }

  fs::path out = argv[2];
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) return Fail("cannot create " + out.string());
  if (!WriteCharacterFile((out / dictionary_format::kCharacterFile).string(), readings, error) ||
      !WriteSoundFiles((out / dictionary_format::kSoundIndexFile).string(),
                       (out / dictionary_format::kSoundStoreFile).string(), recordings, error)) {
    return Fail(error);
  }
  std::printf("dictionary: %zu characters, %zu syllable recordings (%zu syllables without one)\n",
              readings.size(), recordings.size(), missing);
  return 0;
}
