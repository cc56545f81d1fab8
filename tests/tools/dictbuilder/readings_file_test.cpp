/*
 * Checks the reading of the character list and the writing of the dictionary data by direct calls,
 * without starting the builder. Text goes through a temporary folder into ReadReadingsFile, which
 * yields code page 936 byte pairs with their reading keys, or an error message. The writer test
 * goes the other way round: it writes character and sound files, then has ZEVOdaZiraRudazu load
 * them and compares the recordings byte for byte. There the path must be set before the files are
 * loaded, and the files loaded before a key is looked up.
 */
#include "readings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data_writer.h"
#include "dictionary/zevoda_zira_rudazu.h"

namespace fs = std::filesystem;

namespace {

// Scratch folder named after the process id and removed with the object. Its "dictionary"
// subfolder is made at once because the writer test puts its files there and gives the dictionary
// the parent path.
struct TempFolder {
  fs::path path = fs::temp_directory_path() / ("zindelo_dictbuilder_" + std::to_string(getpid()));
  TempFolder() { fs::create_directories(path / "dictionary"); }
  ~TempFolder() {
    // With an error code remove_all reports failure without throwing, which matters because an
    // exception leaving a destructor ends the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
    return (path / name).string();
  }
};

// Wraps the text as a shared recording, so that several sound entries can hold the same pointer.
std::shared_ptr<const std::vector<unsigned char>> File(const std::string& bytes) {
  return std::make_shared<const std::vector<unsigned char>>(bytes.begin(), bytes.end());
}

// Looks a key up and copies its recording out before the buffer is given back. A key that is not
// found gives length -1 and so an empty string.
std::string Loaded(ZEVOdaZiraRudazu& dic, std::string key) {
  _Sound_Item* item = nullptr;
  _Sound_Info* info = dic.FindSound(key.data(), &item);
  unsigned char* buffer = nullptr;
  int length = info ? dic.LoadSoundBuf(&buffer, info, item) : -1;
  std::string bytes = length > 0 ? std::string(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(length)) : "";
  dic.FreeSoundFile(buffer);
  return bytes;
}

}  // namespace

TEST(ReadingsFile, ReadsCharactersWithAndWithoutReadings) {
  TempFolder folder;
  // Five lines give three records: the comment and the blank line are skipped. The first record
  // ends in CR LF, and its key must come out as "xue2" without the carriage return.
  std::string file = folder.Write("readings.txt", "# comment\n\n\xE5\xAD\xA6\txue2\r\n\xE4\xB8\x8C\n\xE5\xA5\xB3\tnv3\n");
  std::vector<CharacterReading> readings;
  std::string error;
  ASSERT_TRUE(ReadReadingsFile(file, readings, error)) << error;
  ASSERT_EQ(readings.size(), 3u);
  EXPECT_EQ(readings[0].lead, 0xD1);  // 学 in code page 936
  EXPECT_EQ(readings[0].trail, 0xA7);
  EXPECT_EQ(readings[0].key, "xue2");
  // A character alone on its line is kept with an empty key, not dropped or refused.
  EXPECT_EQ(readings[1].key, "");     // 丌 without a reading
  EXPECT_EQ(readings[2].key, "nv3");
}

// Each text is refused for the reason named beside it. In "listed twice" both lines are valid
// alone, and the second is refused because its character already has a reading.
TEST(ReadingsFile, RefusesLinesThatAreNotOneIdeographAndAReading) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"two characters", "\xE5\xAD\xA6\xE4\xB9\xA0\txue2\n"},
      {"a Latin letter", "a\ta1\n"},
      {"a GB2312 symbol, not an ideograph", "\xEF\xBC\x81\tyi1\n"},   // ！
      {"a character outside GB2312", "\xE4\xB8\x82\tkao3\n"},        // 丂, GBK only
      {"no tone", "\xE5\xAD\xA6\txue\n"},
      {"upper case", "\xE5\xAD\xA6\tXue2\n"},
      {"tone 6", "\xE5\xAD\xA6\txue6\n"},
      {"reading too long", "\xE5\xAD\xA6\txuexuexue2\n"},
      {"listed twice", "\xE5\xAD\xA6\txue2\n\xE5\xAD\xA6\txue4\n"},
      {"not UTF-8", "\xD1\xA7\txue2\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::vector<CharacterReading> readings;
    std::string error;
    EXPECT_FALSE(ReadReadingsFile(folder.Write("bad.txt", c.text), readings, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A file that cannot be opened is a plain false as well, not an exception.
  std::vector<CharacterReading> readings;
  std::string error;
  EXPECT_FALSE(ReadReadingsFile((folder.path / "missing.txt").string(), readings, error));
}

// What the writers make, the dictionary reads back; keys that share a recording share its bytes.
TEST(DataWriter, TheDictionaryReadsWhatTheBuilderWrites) {
  TempFolder folder;
  std::string error;
  fs::path data = folder.path / "dictionary";
  // The second character has no reading and must still be written, as the count of 2 below
  // confirms.
  ASSERT_TRUE(WriteCharacterFile((data / "characters.dat").string(), {{0xD1, 0xA7, "xue2"}, {0xD8, 0xA2, ""}}, error));
  auto xue = File("OggS-xue2");
  const std::string bank = "\xD2\xF8\xD0\xD0";  // 银行 in code page 936
  ASSERT_TRUE(WriteSoundFiles((data / "syllables.idx").string(), (data / "syllables.dat").string(),
                              {{"xue2", "xue2.ogg", xue}, {"xi2", "xi2.wav", File("RIFF")},
                               {"\xD1\xA7", "xue2.ogg", xue}, {bank, "yin2_hang2.ogg", File("OggS-yin2hang2")}},
                              error))
      << error;
  // The recordings take 9 + 4 + 14 = 27 bytes and 8 more belong to the file itself, 35 in all. A
  // second copy of "OggS-xue2" would make it 44.
  EXPECT_EQ(fs::file_size(data / "syllables.dat"), 8u + 9 + 4 + 14) << "the shared recording is stored once";
  EXPECT_FALSE(WriteSoundFiles((data / "x.idx").string(), (data / "x.dat").string(),
                               {{"xue2", std::string(32, 'n'), File("R")}}, error))
      << "a name longer than its record";
  EXPECT_FALSE(WriteSoundFiles((data / "x.idx").string(), (data / "x.dat").string(),
                               {{"xue2", "xue2.ogg", nullptr}}, error))
      << "a recording without a file";
  // Both refused calls above named this index file, so one check shows that neither left it
  // behind.
  EXPECT_FALSE(fs::exists(data / "x.idx"));

  ZEVOdaZiraRudazu dic;
  std::string narrow = folder.path.string();
  std::wstring path(narrow.begin(), narrow.end());
  dic.SetCurrentPath(path.data());
  EXPECT_EQ(dic.LoadAllCharacterInfo(), 2);
  // Counts keys, not recordings: four entries share three recordings.
  EXPECT_EQ(dic.LoadAllSoundFile(), 4);
  EXPECT_EQ(Loaded(dic, "xi2"), "RIFF");
  EXPECT_EQ(Loaded(dic, "xue2"), "OggS-xue2");
  EXPECT_EQ(Loaded(dic, "\xD1\xA7"), "OggS-xue2");
  EXPECT_EQ(Loaded(dic, bank), "OggS-yin2hang2");
}
