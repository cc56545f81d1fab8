/*
 * Checks the parser of the word list, which turns UTF-8 lines of a word, a tab and its syllables
 * into code page 936 keys with a list of syllables. Each text is written to a temporary file and
 * read back with ReadWordReadingsFile. Good input must keep the order of the lines, and bad input
 * must give false with a message that tells where the fault is.
 */
#include "word_readings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The name depends only on the process id, so every call replaces the text of the one before, and
// the returned path is good for one text at a time.
std::string WriteTemp(const std::string& text) {
  fs::path file = fs::temp_directory_path() / ("zindelo_word_readings_" + std::to_string(getpid()) + ".txt");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file.string();
}

}  // namespace

TEST(WordReadingsFile, ReadsKeysInCodePage936WithTheirSyllables) {
  // A comment, a blank line and a CR LF ending are mixed in. None of them may add a word or leave
  // a carriage return on "hang2".
  std::string file = WriteTemp("# CC-CEDICT\n\n\xE9\x93\xB6\xE8\xA1\x8C\tyin2 hang2\r\n"  // 银行
                               "\xE5\xAD\xA6\txue2\n"                                      // 学
                               "\xE4\xB8\x9C\xE8\xA5\xBF\tdong1 xi5\n");                   // 东西
  std::vector<WordReading> words;
  std::string error;
  ASSERT_TRUE(ReadWordReadingsFile(file, words, error)) << error;
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].key, "\xD2\xF8\xD0\xD0");
  EXPECT_EQ(words[0].syllables, (std::vector<std::string>{"yin2", "hang2"}));
  EXPECT_EQ(words[1].key, "\xD1\xA7");
  EXPECT_EQ(words[1].syllables, (std::vector<std::string>{"xue2"}));
  // Tone 5 is accepted beside tones 1 to 4.
  EXPECT_EQ(words[2].syllables, (std::vector<std::string>{"dong1", "xi5"}));
  fs::remove(file);
}

// One fault in a line is enough to refuse the file. The key that is too long repeats a character
// 16 times, which is 32 bytes in code page 936 at two bytes each.
TEST(WordReadingsFile, RefusesLinesThatAreNotAKeyAndItsSyllables) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"no reading", "\xE5\xAD\xA6\n"},
      {"an empty reading", "\xE5\xAD\xA6\t\n"},
      {"no key", "\txue2\n"},
      {"two spaces between syllables", "\xE9\x93\xB6\xE8\xA1\x8C\tyin2  hang2\n"},
      {"a syllable without tone", "\xE9\x93\xB6\xE8\xA1\x8C\tyin2 hang\n"},
      {"tone marks", "\xE5\xAD\xA6\txu\xC3\xA9\n"},
      {"a key outside code page 936", "\xF0\x9F\x98\x80\txue2\n"},  // an emoji
      {"a key too long for the sound index", "\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6"
                                             "\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6"
                                             "\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6\xE5\xAD\xA6"
                                             "\xE5\xAD\xA6\txue2\n"},
      {"listed twice", "\xE5\xAD\xA6\txue2\n\xE5\xAD\xA6\txue4\n"},
  };
  for (const Case& c : cases) {
    // Adds the case's name to failures of both checks below.
    SCOPED_TRACE(c.what);
    std::vector<WordReading> words;
    std::string error;
    EXPECT_FALSE(ReadWordReadingsFile(WriteTemp(c.text), words, error));
    EXPECT_NE(error.find(":"), std::string::npos) << "the message names the file and line: " << error;
  }
  std::vector<WordReading> words;
  std::string error;
  EXPECT_FALSE(ReadWordReadingsFile("/nonexistent/word_readings.txt", words, error));
}
