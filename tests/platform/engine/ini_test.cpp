/*
 * Checks how the engine reads typed values from an ini file, and when it gives the caller's
 * default instead. Each test writes a file into a scratch folder, names it through HGE_INIFILE and
 * then queries it. The file name has to be set before the first query.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"

namespace {
using engine_test::EngineRef;
using engine_test::ScratchFolder;

// Mixes line endings, spaces around the equals sign and letter case on purpose, and has MaxChar0
// in two sections to show that the section counts.
const char kIni[] =
    "; settings\n"
    "[System]\r\n"
    "MaxChar0 = 12\r\n"
    "maxexplain1=-3\n"
    "NotANumber=12abc\n"
    "Empty=\n"
    "Speed=2.5\n"
    "CharPrefix = LevelChar\n"
    "Greeting=\xE4\xBD\xA0\xE5\xA5\xBD\n"
    "[other]\n"
    "MaxChar0=99\n";

// Writes the FF FE mark and then a zero byte after each character, so 'A' becomes 41 00. This is
// right for ASCII input only.
std::string Utf16File(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

TEST(Ini, ValuesSectionsAndKeysWithoutRegardToCase) {
  for (bool utf16 : {false, true}) {
    ScratchFolder folder;
    folder.Write("GameCfg.ini", utf16 ? Utf16File("[SYSTEM]\nMaxChar0=12\nmaxexplain1=-3\nCharPrefix=LevelChar\n")
                                      : std::string(kIni));
    EngineRef hge;
    hge->System_SetStateString(HGE_INIFILE, L"gamecfg.INI");
    EXPECT_EQ(hge->Ini_GetInt(L"system", L"maxchar0", 0), 12) << utf16;
    EXPECT_EQ(hge->Ini_GetInt(L"SYSTEM", L"MaxExplain1", 0), -3) << utf16;
    EXPECT_STREQ(hge->Ini_GetString(L"system", L"CHARPREFIX", L"x"), L"LevelChar");
    // These keys are only in the 8-bit file. The six bytes of Greeting are UTF-8 for two
    // characters.
    if (!utf16) {
      EXPECT_STREQ(hge->Ini_GetString(L"system", L"Greeting", L""), L"\u4F60\u597D");
      EXPECT_FLOAT_EQ(hge->Ini_GetFloat(L"system", L"Speed", 0), 2.5f);
      EXPECT_EQ(hge->Ini_GetInt(L"other", L"MaxChar0", 0), 99);
    }
  }
}

TEST(Ini, DefaultsForWhatIsMissingOrNotANumber) {
  ScratchFolder folder;
  folder.Write("GameCfg.ini", kIni);
  EngineRef hge;
  hge->System_SetStateString(HGE_INIFILE, L"GameCfg.ini");
  // A number followed by letters gives the default, not 12.
  EXPECT_EQ(hge->Ini_GetInt(L"system", L"NotANumber", 7), 7);
  EXPECT_EQ(hge->Ini_GetInt(L"system", L"Empty", 7), 7);
  EXPECT_EQ(hge->Ini_GetInt(L"system", L"MaxPhrase2", 0), 0);
  EXPECT_EQ(hge->Ini_GetInt(L"nosection", L"MaxChar0", 5), 5);
  EXPECT_STREQ(hge->Ini_GetString(L"system", L"PhrasePrefix", L"LevelPhrase"), L"LevelPhrase");
  EXPECT_EQ(hge->Ini_GetString(L"system", L"PhrasePrefix", nullptr), nullptr);
  // The key exists, so the string is its empty value, while the same key read as a number above
  // gives the default.
  EXPECT_STREQ(hge->Ini_GetString(L"system", L"Empty", L"default"), L"");
  EXPECT_FLOAT_EQ(hge->Ini_GetFloat(L"system", L"NotANumber", 1.5f), 1.5f);

  hge->System_SetStateString(HGE_INIFILE, L"Missing.ini");
  EXPECT_EQ(hge->Ini_GetInt(L"system", L"MaxChar0", 4), 4);
  EXPECT_STREQ(hge->Ini_GetString(L"system", L"CharPrefix", L"LevelChar"), L"LevelChar");
}

}  // namespace
