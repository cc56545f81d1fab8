// The builder run as the build runs it, on small source files of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/zevoda_zira_rudazu.h"

namespace fs = std::filesystem;

namespace {

// These bytes are also the lookup key: the dictionary finds a word by its code page 936 bytes,
// while the source files written below spell it in UTF-8.
const std::string kBank = "\xD2\xF8\xD0\xD0";  // 银行 in code page 936
const std::string kXue = "\xD1\xA7";           // 学

// Holds one scratch folder named after the process id and runs the real builder on it as a child
// process. The folder "stage" is not created here, so a run that succeeds has made it.
struct BuilderRun {
  fs::path folder = fs::temp_directory_path() / ("zindelo_dictbuilder_run_" + std::to_string(getpid()));
  BuilderRun() {
    // An earlier process with the same id may have left files here, and old output could make a
    // failed build look good.
    fs::remove_all(folder);
    fs::create_directories(folder / "words");
    Write("readings.txt", "\xE5\xAD\xA6\txue2\n\xE9\x93\xB6\tyin2\n\xE8\xA1\x8C\txing2\n");  // 学 银 行
    // 行 reads xing2 on its own above but hang2 inside this word, so a word's sound built from the
    // character readings would be wrong.
    Write("word_readings.txt", "# test\n\xE9\x93\xB6\xE8\xA1\x8C\tyin2 hang2\n\xE5\xAD\xA6\txue2\n");
  }
  ~BuilderRun() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
  }
  // The builder's exit status.
  int Build(std::vector<std::string> extra) const {
    std::vector<std::string> args = {ZINDELO_DICTBUILDER, (folder / "readings.txt").string(),
                                     (folder / "stage" / "dictionary").string(), "--jobs", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_t pid = fork();
    if (pid == 0) {
      // execv wants mutable pointers and a null at the end. The pointers reach into the strings of
      // args, which must therefore stay unchanged until the call.
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and buffered output inherited
      // from the test process, and 127 differs from the 0, 1 and 2 that the tests expect.
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A builder killed by a signal gives -1, so a crash cannot pass for an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Words() const { return (folder / "word_readings.txt").string(); }
};

// Loads the built sounds through the program's own dictionary class. The path must be set before
// loading, and it names the parent of the "dictionary" folder.
struct Store {
  ZEVOdaZiraRudazu dic;
  int sounds = 0;
  explicit Store(const fs::path& folder) {
    std::string narrow = (folder / "stage").string();
    std::wstring path(narrow.begin(), narrow.end());
    dic.SetCurrentPath(path.data());
    sounds = dic.LoadAllSoundFile();
  }
  // Returns the recording's bytes, or an empty string when the key is not found or nothing is
  // loaded. The key is taken by value because FindSound gets a mutable pointer to it.
  std::string Get(std::string key, std::string* name = nullptr) {
    _Sound_Item* item = nullptr;
    _Sound_Info* info = dic.FindSound(key.data(), &item);
    unsigned char* buffer = nullptr;
    int length = info ? dic.LoadSoundBuf(&buffer, info, item) : -1;
    std::string bytes = length > 0 ? std::string(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(length)) : "";
    dic.FreeSoundFile(buffer);
    if (name && item) *name = item->szName;
    return bytes;
  }
};

}  // namespace

TEST(DictionaryBuilder, RecordsEveryWordFromItsOwnReadingAndTakesRealRecordingsWordByWord) {
  BuilderRun run;
  ASSERT_EQ(run.Build({"--words", run.Words()}), 0);
  {
    Store store(run.folder);
    EXPECT_EQ(store.sounds, 5) << "xue2, yin2, xing2, 银行 and 学 (sharing xue2's)";
    std::string name;
    const std::string bank = store.Get(kBank, &name);
    EXPECT_EQ(bank.substr(0, 4), "OggS");
    EXPECT_EQ(name, "yin2_hang2.ogg");
    EXPECT_TRUE(store.Get("hang2").empty()) << "the word is one utterance, not syllables joined";
    // A word of one syllable adds a key but plays the same bytes as that syllable.
    EXPECT_EQ(store.Get(kXue), store.Get("xue2"));
    EXPECT_FALSE(store.Get("xing2").empty());
  }
  // A real recording of the word replaces the synthesised one; the other words keep theirs.
  run.Write("words/yin2_hang2.ogg", "OggS-a real recording");
  ASSERT_EQ(run.Build({"--words", run.Words(), "--word-recordings", (run.folder / "words").string()}), 0);
  {
    Store store(run.folder);
    std::string name;
    EXPECT_EQ(store.Get(kBank, &name), "OggS-a real recording");
    EXPECT_EQ(name, "yin2_hang2.ogg");
    EXPECT_EQ(store.Get(kXue).substr(0, 4), "OggS");
  }
}

TEST(DictionaryBuilder, RefusesBadWordReadingsAndLeavesTheOldDataAlone) {
  BuilderRun run;
  ASSERT_EQ(run.Build({"--words", run.Words()}), 0);
  const auto before = fs::last_write_time(run.folder / "stage" / "dictionary" / "syllables.dat");
  // The second syllable has lost its tone, which makes the whole file invalid.
  run.Write("word_readings.txt", "\xE9\x93\xB6\xE8\xA1\x8C\tyin2 hang\n");
  EXPECT_EQ(run.Build({"--words", run.Words()}), 1);
  // An unchanged write time shows that the refused run did not rewrite the data, which equal
  // contents alone would not prove.
  EXPECT_EQ(fs::last_write_time(run.folder / "stage" / "dictionary" / "syllables.dat"), before);
  EXPECT_EQ(run.Build({"--words"}), 2) << "an option without its value";
  // Three syllables and two words, as after the good build, so the old index and data still fit
  // together.
  EXPECT_EQ(Store(run.folder).sounds, 5);
}
