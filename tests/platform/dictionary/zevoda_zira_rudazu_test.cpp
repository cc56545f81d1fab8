/*
 * Checks dictionary loading and lookup, on small generated folders and on the data staged by the
 * build. The order of calls is SetCurrentPath, then the two load calls, then lookups; FindSound
 * hands out an info and an item that LoadSoundBuf needs together, and FreeSoundFile releases the
 * buffer it fills. The corruption tests load a good folder first, overwrite its files and load
 * again through the same object, so they see both the refusal and the loss of the earlier data.
 */
#include "dictionary/zevoda_zira_rudazu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary_fixture.h"

using namespace dictionary_fixture;

namespace {

// The two fields that the callers read, taken at their byte offsets as the callers do.
const wchar_t* KeyOf(const _Character_Dict_Item* item) {
  // The offset is part of the record layout the callers depend on, so moving the field must fail
  // here. Copying the bytes avoids reading the pointer through a cast to another type. The result
  // is null for a character without a reading.
  const wchar_t* key;
  std::memcpy(&key, reinterpret_cast<const char*>(item) + 48, sizeof(key));
  return key;
}
// Unlike the key, the name is stored inside the record itself, starting at byte 12, so no pointer
// is followed.
const char* NameOf(const _Sound_Item* item) { return reinterpret_cast<const char*>(item) + 12; }

// A dictionary with its path set and both loads done. The two counts keep the loads' return
// values, the number of records or -1, so that a test can assert on them before it looks anything
// up.
struct Loaded {
  ZEVOdaZiraRudazu dic;
  int sounds = 0, characters = 0;
  explicit Loaded(const std::string& folder) {
    std::wstring path = Wide(folder);
    dic.SetCurrentPath(path.data());
    sounds = dic.LoadAllSoundFile();
    characters = dic.LoadAllCharacterInfo();
  }
};

std::string Gbk(const char* bytes) { return bytes; }

}  // namespace

TEST(DictionaryCharacters, LooksUpOneCharacterOfCodePage936) {
  Loaded d(WriteSmallDictionary("characters"));
  ASSERT_EQ(d.characters, 3);
  struct Case {
    const char* text;
    // Separates an unknown character, which gives no record, from a known one without a reading,
    // which gives a record whose key is null.
    bool found;
    const wchar_t* key;  // null: record without key
  } cases[] = {
      {"\xD1\xA7", true, L"xue2"},  // 学
      {"\xCF\xB0", true, L"xi2"},   // 习
      {"\xD8\xA2", true, nullptr},  // known, but without a reading
      {"\xBA\xC3", false, nullptr}, // 好: not in this dictionary
      {"", false, nullptr},
      {"x", false, nullptr},
      {"\xD1", false, nullptr},              // a lone lead byte
      {"\xD1\xA7\xCF\xB0", false, nullptr},  // two characters
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    _Character_Dict_Item* item = d.dic.GetCharacterInfo(text.data());
    SCOPED_TRACE(text);
    ASSERT_EQ(item != nullptr, c.found);
    if (!item) continue;
    if (c.key) {
      ASSERT_NE(KeyOf(item), nullptr);
      EXPECT_EQ(std::wstring(KeyOf(item)), c.key);
    } else {
      EXPECT_EQ(KeyOf(item), nullptr);
    }
  }
  EXPECT_EQ(d.dic.GetCharacterInfo(nullptr), nullptr);
}

// Follows both kinds of key, a syllable and a word in code page 936 bytes, from lookup to loaded
// bytes. The returned length bounds each comparison, so the buffer need not end in a zero.
TEST(DictionarySounds, FindsRecordingsByKeyAndLoadsThem) {
  Loaded d(WriteSmallDictionary("sounds"));
  ASSERT_EQ(d.sounds, 2);
  std::string xue = "xue2", nihao = Gbk("\xC4\xE3\xBA\xC3");
  _Sound_Item* item = nullptr;
  _Sound_Info* info = d.dic.FindSound(xue.data(), &item);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(NameOf(item), "xue2.wav");

  unsigned char* buffer = nullptr;
  int length = d.dic.LoadSoundBuf(&buffer, info, item);
  // The 19 bytes of "RIFF-xue2-recording", exactly as the fixture stored them.
  ASSERT_EQ(length, 19);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "RIFF-xue2-recording");
  EXPECT_EQ(d.dic.FreeSoundFile(buffer), 0);

  _Sound_Item* wordItem = nullptr;
  _Sound_Info* word = d.dic.FindSound(nihao.data(), &wordItem);
  ASSERT_NE(word, nullptr);
  EXPECT_STREQ(NameOf(wordItem), "nihao.wav");
  length = d.dic.LoadSoundBuf(&buffer, word, wordItem);
  ASSERT_EQ(length, 10);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "RIFF-nihao");
  d.dic.FreeSoundFile(buffer);

  // Freeing null is accepted and reports success like a real buffer.
  EXPECT_EQ(d.dic.FreeSoundFile(nullptr), 0);
}

TEST(DictionarySounds, UnknownKeysFindNothingAndClearTheItem) {
  Loaded d(WriteSmallDictionary("unknown"));
  // A prefix, a trailing blank, an empty key, other letter case and an overlong key: the match has
  // to be exact.
  std::string keys[] = {"xue", "xue2 ", "", "XUE2", "xue2xue2xue2xue2xue2"};
  for (std::string& key : keys) {
    _Sound_Item sentinel{};
    // Starts out non-null, so a null afterwards proves that the failed lookup cleared it.
    _Sound_Item* item = &sentinel;
    EXPECT_EQ(d.dic.FindSound(key.data(), &item), nullptr) << key;
    EXPECT_EQ(item, nullptr) << key;
  }
  _Sound_Item* item = nullptr;
  EXPECT_EQ(d.dic.FindSound(nullptr, &item), nullptr);
  std::string xue = "xue2";
  // The item is an optional output; a caller may ask for the info alone.
  EXPECT_NE(d.dic.FindSound(xue.data(), nullptr), nullptr);
}

TEST(DictionarySounds, LoadSoundBufRefusesRecordsThatDoNotBelongTogether) {
  Loaded d(WriteSmallDictionary("refuse"));
  // Needs a name of its own: MakeFolder empties the folder of an equal name, which would pull the
  // files from under the first dictionary.
  Loaded other(WriteSmallDictionary("refuse_other"));
  std::string xue = "xue2", nihao = Gbk("\xC4\xE3\xBA\xC3");
  _Sound_Item *xueItem = nullptr, *nihaoItem = nullptr, *otherItem = nullptr;
  _Sound_Info* xueInfo = d.dic.FindSound(xue.data(), &xueItem);
  d.dic.FindSound(nihao.data(), &nihaoItem);
  _Sound_Info* otherInfo = other.dic.FindSound(xue.data(), &otherItem);
  ASSERT_TRUE(xueInfo && nihaoItem && otherInfo);

  // Gives the buffer pointer a non-null start, so that the refusals below are seen to reset it.
  unsigned char marker = 0;
  // Besides the nulls, the pairs mix two keys of one dictionary, take both records from another
  // dictionary, and join records of two dictionaries. The foreign records describe the same key
  // with the same content, so only their origin can give them away.
  struct Case {
    _Sound_Info* info;
    _Sound_Item* item;
  } cases[] = {{nullptr, xueItem}, {xueInfo, nullptr}, {xueInfo, nihaoItem},
               {otherInfo, otherItem}, {xueInfo, otherItem}};
  for (const Case& c : cases) {
    unsigned char* buffer = &marker;
    EXPECT_EQ(d.dic.LoadSoundBuf(&buffer, c.info, c.item), -1);
    EXPECT_EQ(buffer, nullptr);
  }
  EXPECT_EQ(d.dic.LoadSoundBuf(nullptr, xueInfo, xueItem), -1);

  // A store cut short after the index was read.
  std::string cutFolder = WriteSmallDictionary("refuse_cut");
  Loaded cut(cutFolder);
  _Sound_Item* cutItem = nullptr;
  _Sound_Info* cutInfo = cut.dic.FindSound(xue.data(), &cutItem);
  ASSERT_NE(cutInfo, nullptr);
  // The recording of xue2 occupies bytes 8 to 26 of the store. Cutting the file to 12 bytes leaves
  // 4 of its 19, and the load must fail rather than return a short buffer.
  std::filesystem::resize_file(std::filesystem::path(cutFolder) / "dictionary" / "syllables.dat", 12);
  unsigned char* buffer = &marker;
  EXPECT_EQ(cut.dic.LoadSoundBuf(&buffer, cutInfo, cutItem), -1);
  EXPECT_EQ(buffer, nullptr);
}

TEST(DictionaryPath, AcceptsBackslashesAndATrailingSeparator) {
  std::string folder = WriteSmallDictionary("path");
  std::string backslashed = folder + "\\";
  // Turns the whole path into backslashes, including the separators of the temporary folder
  // itself.
  for (char& c : backslashed) {
    if (c == '/') c = '\\';
  }
  std::wstring path = Wide(backslashed);
  ZEVOdaZiraRudazu dic;
  EXPECT_EQ(dic.SetCurrentPath(path.data()), 0);
  // Characters are loaded before sounds here, the reverse of Loaded: neither load depends on the
  // other.
  EXPECT_EQ(dic.LoadAllCharacterInfo(), 3);
  EXPECT_EQ(dic.LoadAllSoundFile(), 2);
  EXPECT_EQ(dic.SetCurrentPath(nullptr), -1);
}

// Covers two states, a dictionary that was never given a path and one whose loads failed because
// the data folder holds no files. Lookups must return null in both.
TEST(DictionaryPath, NothingLoadedLooksUpNothing) {
  ZEVOdaZiraRudazu dic;
  std::string xue = "\xD1\xA7", key = "xue2";
  _Sound_Item* item = nullptr;
  EXPECT_EQ(dic.GetCharacterInfo(xue.data()), nullptr);
  EXPECT_EQ(dic.FindSound(key.data(), &item), nullptr);
  std::wstring missing = Wide(MakeFolder("empty"));
  dic.SetCurrentPath(missing.data());
  EXPECT_EQ(dic.LoadAllCharacterInfo(), -1);
  EXPECT_EQ(dic.LoadAllSoundFile(), -1);
  EXPECT_EQ(dic.GetCharacterInfo(xue.data()), nullptr);
  EXPECT_EQ(dic.FindSound(key.data(), &item), nullptr);
}

// Every malformed character file loads nothing, and drops what an earlier load had.
TEST(DictionaryCorruptFiles, CharacterFileIsReadWholeOrNotAtAll) {
  // The header is 12 bytes: magic, version and count, 4 each. The cases below splice at those
  // borders, so substr(4), substr(8) and substr(12) keep everything after the magic, the version
  // and the count.
  auto good = CharacterFile({{"\xD1\xA7", "xue2"}, {"\xCF\xB0", "xi2"}}).data;
  // Each case breaks one rule of the format. The count of 3 stands before two records, the cut
  // takes the last byte of the last key, and the key with a zero is built with an explicit length
  // of 5, since a plain literal would end at the zero.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"wrong magic", "ZDCX" + good.substr(4)},
      {"wrong version", Bytes().Text("ZDCH").U32(2).data + good.substr(8)},
      {"fewer records than counted", Bytes().Text("ZDCH").U32(1).U32(3).data + good.substr(12)},
      {"trailing bytes", good + "x"},
      {"cut inside a key", good.substr(0, good.size() - 1)},
      {"huge count", Bytes().Text("ZDCH").U32(1).U32(0xFFFFFFFF).data + good.substr(12)},
      {"character listed twice", CharacterFile({{"\xD1\xA7", "xue2"}, {"\xD1\xA7", "xue4"}}).data},
      {"not an ideograph", CharacterFile({{"\xA3\xC1", "a1"}}).data},
      {"key too long", CharacterFile({{"\xD1\xA7", "xuexuexue12"}}).data},
      {"key with a zero", CharacterFile({{"\xD1\xA7", std::string("xu\0e2", 5)}}).data},
      {"key beyond ASCII", CharacterFile({{"\xD1\xA7", "\xD1\xA7"}}).data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder = WriteSmallDictionary("corrupt_characters");
    Loaded d(folder);
    // Proves that the character was loaded before the file is replaced; otherwise the null lookup
    // below would say nothing about dropping old data.
    ASSERT_EQ(d.characters, 3);
    WriteDataFile(folder, "characters.dat", c.bytes);
    EXPECT_EQ(d.dic.LoadAllCharacterInfo(), -1);
    std::string xue = "\xD1\xA7";
    EXPECT_EQ(d.dic.GetCharacterInfo(xue.data()), nullptr);
  }
}

TEST(DictionaryCorruptFiles, SoundIndexAndStoreAreReadWholeOrNotAtAll) {
  // Each recording has 9 bytes, so the good store is 8 + 9 + 9 = 26 bytes long, with recordings at
  // 8 and 17.
  auto recordings = std::vector<Recording>{{"xue2", "xue2.wav", "RIFF-data"}, {"xi2", "xi2.wav", "RIFF-more"}};
  Bytes index, store;
  SoundFiles(recordings, index, store);
  // Returns only the index; the cases pair it with the good store. The recordings used there have
  // the same sizes as the good ones or are empty, so the offsets still fit and the intended fault
  // is the only one.
  auto withIndex = [](std::vector<Recording> rs) {
    Bytes i, s;
    SoundFiles(rs, i, s);
    return i.data;
  };
  // In the last case, offset 8 plus size 0xFFFFFFF8 is 0x100000000, which wraps to 0 in 32 bits. A
  // bounds check on a 32-bit sum would let it pass, so the case demands one that cannot overflow.
  struct Case {
    const char* what;
    std::string index, store;
    bool removeStore = false;
  } cases[] = {
      {"empty index", "", store.data},
      {"no store", index.data, store.data, true},
      {"store with a wrong magic", index.data, "ZDSX" + store.data.substr(4)},
      {"store cut short", index.data, store.data.substr(0, store.data.size() - 1)},
      {"index with a wrong version", Bytes().Text("ZDSI").U32(7).data + index.data.substr(8), store.data},
      {"index cut short", index.data.substr(0, index.data.size() - 3), store.data},
      {"index with trailing bytes", index.data + "zz", store.data},
      {"key listed twice", withIndex({{"xue2", "a.wav", "RIFF-data"}, {"xue2", "b.wav", "RIFF-more"}}), store.data},
      {"empty key", withIndex({{"", "a.wav", "RIFF-data"}}), store.data},
      {"name too long", withIndex({{"xue2", std::string(32, 'n'), "RIFF-data"}}), store.data},
      {"empty recording", withIndex({{"xue2", "a.wav", ""}}), store.data},
      {"recording inside the header",
       Bytes().Text("ZDSI").U32(1).U32(1).Short("xue2").Short("a.wav").U32(0).U32(4).data, store.data},
      {"recording past the end",
       Bytes().Text("ZDSI").U32(1).U32(1).Short("xue2").Short("a.wav").U32(8).U32(0xFFFFFFF8).data, store.data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder = WriteSmallDictionary("corrupt_sounds");
    Loaded d(folder);
    ASSERT_EQ(d.sounds, 2);
    WriteDataFile(folder, "syllables.idx", c.index);
    WriteDataFile(folder, "syllables.dat", c.store);
    // Has to follow the writes above, which would create the store again.
    if (c.removeStore) std::filesystem::remove(std::filesystem::path(folder) / "dictionary" / "syllables.dat");
    EXPECT_EQ(d.dic.LoadAllSoundFile(), -1);
    std::string key = "xue2";
    _Sound_Item* item = nullptr;
    // This key was found in the good folder, so null shows that the failed load left none of the
    // earlier index behind.
    EXPECT_EQ(d.dic.FindSound(key.data(), &item), nullptr);
    EXPECT_EQ(item, nullptr);
  }
}

// The data that the build stages beside the program.
TEST(DictionaryBuiltData, EveryReadingOfTheCharactersHasALoadableRecording) {
  // Uses the real files, so this test depends on the build having staged them.
  Loaded d(ZINDELO_STAGE_DIR);
  ASSERT_EQ(d.characters, 6763);  // every GB2312 ideograph
  ASSERT_GT(d.sounds, 1000);

  std::string xue = "\xD1\xA7";  // 学
  _Character_Dict_Item* item = d.dic.GetCharacterInfo(xue.data());
  ASSERT_NE(item, nullptr);
  ASSERT_NE(KeyOf(item), nullptr);
  EXPECT_EQ(std::wstring(KeyOf(item)), L"xue2");

  std::string key = "xue2";
  _Sound_Item* sound = nullptr;
  _Sound_Info* info = d.dic.FindSound(key.data(), &sound);
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(NameOf(sound), "xue2.ogg");
  unsigned char* buffer = nullptr;
  int length = d.dic.LoadSoundBuf(&buffer, info, sound);
  ASSERT_GT(length, 4000);  // the Vorbis headers and a fraction of a second of sound
  EXPECT_EQ(std::memcmp(buffer, "OggS", 4), 0);
  // The first Ogg page has a 28-byte header when it holds one short packet; byte 28 is the packet
  // type, and the codec name follows it.
  EXPECT_EQ(std::memcmp(buffer + 29, "vorbis", 6), 0);
  d.dic.FreeSoundFile(buffer);

  // Each character with a reading finds its recording.
  int withReading = 0;
  // The GB2312 ideograph rows: 72 lead bytes times 94 trail bytes make 6768 cells, five more than
  // there are characters. The null check below skips those five as well as the characters without
  // a reading.
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      char text[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
      _Character_Dict_Item* c = d.dic.GetCharacterInfo(text);
      if (!c || !KeyOf(c)) continue;
      ++withReading;
      std::string k;
      // Narrowing loses nothing, because the loader refuses keys beyond ASCII.
      for (const wchar_t* p = KeyOf(c); *p; ++p) k.push_back(static_cast<char>(*p));
      _Sound_Item* s = nullptr;
      // A non-fatal check, so one run lists every reading that lacks a recording.
      EXPECT_NE(d.dic.FindSound(k.data(), &s), nullptr) << k;
    }
  }
  // Keeps the loop from passing emptily if most readings were missing from the data.
  EXPECT_GT(withReading, 6600);
}
