// zindelo_dictbuilder <readings.txt> <output folder> [--words <word_readings.txt>]
//                     [--syllables <folder>] [--word-recordings <folder>] [--jobs <n>]
//
// Writes the dictionary's character file, sound index and sound store into the output folder.
// The store holds a recording of every toned syllable of the character readings, keyed by the
// syllable ("xue2"), and one of every key of the word list readings, keyed by the key's code
// page 936 text; a one-syllable key shares its syllable's recording.
// Syllable recordings come from the --syllables folder when one is given, one file per toned
// syllable named after it ("xue2.wav" or "xue2.ogg"), else they are rendered with espeak-ng.
// A word of several syllables takes the file of the --word-recordings folder named after its
// syllables joined by '_' ("yin2_hang2.ogg" or ".wav") when there is one, else it is rendered.
// Rendering runs in --jobs processes side by side (by default one per processor, at most 8).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data_writer.h"
#include "dictionary/dictionary_format.h"
#include "parallel_render.h"
#include "readings_file.h"
#include "word_readings_file.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::shared_ptr<const std::vector<unsigned char>>;

struct Options {
  std::string readings, output, words, syllableFolder, wordFolder;
  int jobs = 0;
};

bool ParseArguments(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string* value = arg == "--words"             ? &options.words
                         : arg == "--syllables"       ? &options.syllableFolder
                         : arg == "--word-recordings" ? &options.wordFolder
                                                      : nullptr;
    if (value || arg == "--jobs") {
      if (i + 1 >= argc) return false;
      if (value) {
        *value = argv[++i];
      } else {
        options.jobs = std::atoi(argv[++i]);
        if (options.jobs < 1) return false;
      }
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return false;
  options.readings = positional[0];
  options.output = positional[1];
  return true;
}

// The file "<folder>/<stem>.wav" or ".ogg", whichever exists first; its name and bytes.
bool ReadRecording(const std::string& folder, const std::string& stem, std::string& name, Bytes& data) {
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path file = fs::path(folder) / (stem + ext);
    std::ifstream in(file, std::ios::binary);
    if (!in || !fs::is_regular_file(file)) continue;
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    if (in.bad() || bytes->empty()) continue;
    name = stem + ext;
    data = std::move(bytes);
    return true;
  }
  return false;
}

std::string Join(const std::vector<std::string>& syllables, const char* separator) {
  std::string out;
  for (const std::string& s : syllables) out += (out.empty() ? "" : separator) + s;
  return out;
}

// A recording's name: the reading, cut to what the sound index holds.
std::string NameOf(const std::string& stem) {
  const std::size_t room = dictionary_format::kMaxNameLength - 4;
  return (stem.size() > room ? stem.substr(0, room) : stem) + ".ogg";
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "zindelo_dictbuilder: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: zindelo_dictbuilder <readings.txt> <output folder> [--words <word_readings.txt>]\n"
                 "       [--syllables <folder>] [--word-recordings <folder>] [--jobs <n>]\n");
    return 2;
  }
  std::string error;
  std::vector<CharacterReading> readings;
  if (!ReadReadingsFile(options.readings, readings, error)) return Fail(error);
  std::vector<WordReading> words;
  if (!options.words.empty() && !ReadWordReadingsFile(options.words, words, error)) return Fail(error);

  // Every toned syllable, and every reading of several syllables, that needs a recording.
  std::set<std::string> syllables;
  for (const CharacterReading& r : readings) {
    if (!r.key.empty()) syllables.insert(r.key);
  }
  std::set<std::string> wordReadings;  // syllables joined by '_'
  for (const WordReading& w : words) {
    if (w.syllables.size() == 1) {
      syllables.insert(w.syllables[0]);
    } else {
      wordReadings.insert(Join(w.syllables, "_"));
    }
  }

  // Recordings by stem ("xue2", "yin2_hang2"): the given files first, then what is rendered.
  std::map<std::string, std::pair<std::string, Bytes>> found;  // stem -> name, bytes
  std::vector<std::string> toRender;
  for (const std::string& s : syllables) {
    std::string name;
    Bytes data;
    if (options.syllableFolder.empty()) {
      toRender.push_back(s);
    } else if (ReadRecording(options.syllableFolder, s, name, data)) {
      found[s] = {name, data};
    }  // a given folder is the whole set of syllables: one missing there has no recording
  }
  for (const std::string& w : wordReadings) {
    std::string name;
    Bytes data;
    if (!options.wordFolder.empty() && ReadRecording(options.wordFolder, w, name, data)) {
      found[w] = {name, data};
    } else {
      toRender.push_back(w);
    }
  }

  fs::path out = options.output;
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) return Fail("cannot create " + out.string());

  std::vector<std::vector<std::string>> renderReadings;
  for (const std::string& stem : toRender) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
      std::size_t cut = stem.find('_', start);
      parts.push_back(stem.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
    renderReadings.push_back(std::move(parts));
  }
  int jobs = options.jobs;
  if (jobs == 0) jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::vector<unsigned char>> rendered;
  if (!RenderInParallel(renderReadings, jobs, out.string(), rendered, error)) return Fail(error);
  for (std::size_t i = 0; i < toRender.size(); ++i) {
    if (rendered[i].empty()) continue;
    found[toRender[i]] = {NameOf(toRender[i]), std::make_shared<const std::vector<unsigned char>>(std::move(rendered[i]))};
  }

  std::vector<SoundRecording> recordings;
  std::set<std::string> keys;
  for (const std::string& s : syllables) {
    auto it = found.find(s);
    if (it == found.end()) continue;
    recordings.push_back({s, it->second.first, it->second.second});
    keys.insert(s);
  }
  std::size_t wordsRecorded = 0;
  for (const WordReading& w : words) {
    auto it = found.find(Join(w.syllables, "_"));
    if (it == found.end()) continue;
    if (!keys.insert(w.key).second) return Fail("the key of a word is also a syllable's: " + w.key);
    recordings.push_back({w.key, it->second.first, it->second.second});
    ++wordsRecorded;
  }

  if (!WriteCharacterFile((out / dictionary_format::kCharacterFile).string(), readings, error) ||
      !WriteSoundFiles((out / dictionary_format::kSoundIndexFile).string(),
                       (out / dictionary_format::kSoundStoreFile).string(), recordings, error)) {
    return Fail(error);
  }
  std::size_t syllablesRecorded = 0;
  for (const std::string& s : syllables) syllablesRecorded += found.count(s);
  std::printf("dictionary: %zu characters; %zu of %zu syllables and %zu of %zu word keys recorded"
              " (%zu recordings rendered in %d processes)\n",
              readings.size(), syllablesRecorded, syllables.size(), wordsRecorded, words.size(),
              toRender.size(), jobs);
  return 0;
}
