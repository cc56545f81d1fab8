// The staged program folder read by the engine's own readers: the packs attach with the pack
// password, every game file loads by its name, the pictures decode, and "GameCfg.ini" gives the
// counts and prefixes.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "built_files_fixture.h"
#include "engine/ini_file.h"
#include "engine/resource_packs.h"
#include "pack_password.h"

using namespace resbuilder_test;

namespace {

// Narrows the wide password one character at a time for Attach, which keeps the value intact as
// long as it is ASCII.
std::string Password() {
  std::string p;
  for (const wchar_t* c = kPackPassword; *c; ++c) p.push_back(char(*c));
  return p;
}

std::filesystem::path Pack(int n) { return StagePath("gameres/verirozi_00" + std::to_string(n) + ".dat"); }

}  // namespace

TEST(EngineReaders, PacksAttachWithThePasswordOnlyAndHoldEveryFile) {
  ResourcePacks packs;
  // Each pack is tried with no password and with a wrong one first, so the last attempt also shows
  // that a refusal does not block the right password afterwards.
  for (int n : {1, 2, 4, 3}) {
    EXPECT_FALSE(packs.Attach(Pack(n), "")) << "pack " << n << " attaches without the password";
    EXPECT_FALSE(packs.Attach(Pack(n), "not the pack password!")) << "pack " << n;
    EXPECT_TRUE(packs.Attach(Pack(n), Password())) << "pack " << n;
  }
  for (const auto& name : RawNames()) {
    // Loaded by name alone, without saying which pack holds the file, and compared with the plain
    // copy byte for byte.
    auto bytes = packs.Load(name);
    if (name == "GameCfg.ini") {
      EXPECT_FALSE(bytes) << "the ini file stays on disk";
      continue;
    }
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(*bytes, ReadRaw(name)) << name;
  }
}

TEST(EngineReaders, PicturesDecode) {
  int decoded = 0;
  for (const auto& name : RawNames()) {
    bool png = name.size() > 4 && name.substr(name.size() - 4) == ".png";
    bool jpg = name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
    if (!png && !jpg) continue;
    Bytes b = ReadRaw(name);
    // SDL reads straight from b without copying it, so b must outlive the call. The final 1 makes
    // IMG_Load_RW close the stream, even when decoding fails.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(b.data(), int(b.size())), 1);
    ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0);
    SDL_FreeSurface(s);
    ++decoded;
  }
  // 16 + 4 + 2 = 22. The exact count keeps the test from passing on an empty folder, and it has to
  // change whenever a picture is added or removed.
  EXPECT_EQ(decoded, 22) << "sixteen pictures, four backgrounds and two font pages";
}

// The ini file says how many files each mode and level has, so a wrong count would make the game
// miss files or ask for absent ones.
TEST(EngineReaders, IniGivesCountsAndPrefixes) {
  IniFile ini = IniFile::Read(StagePath("GameCfg.ini"));
  const struct {
    const wchar_t* key;
    const char* prefix;
    int mode;
  } modes[] = {{L"MaxChar", "LevelChar", 1}, {L"MaxExplain", "LevelExp", 2}, {L"MaxPhrase", "LevelPhrase", 3}};
  const std::vector<std::string> names = RawNames();
  for (const auto& m : modes) {
    for (int level = 0; level < 3; ++level) {
      auto value = ini.Get(L"system", m.key + std::to_wstring(level));
      ASSERT_TRUE(value);
      auto count = IniFile::ToInt(*value);
      ASSERT_TRUE(count);
      // For "MaxExplain" at level 2 the stem is "LevelExp_2_2_". The closing underscore keeps the
      // level number from matching the start of a longer one.
      std::string stem = std::string(m.prefix) + "_" + std::to_string(m.mode) + "_" + std::to_string(level) + "_";
      int present = 0;
      // rfind with position 0 can match only at the start of the name, so this adds 1 for each
      // name that begins with the stem.
      for (const auto& n : names) present += n.rfind(stem, 0) == 0;
      EXPECT_EQ(*count, present) << stem;
    }
  }
  // The same prefixes as in the table above, so the names built from the ini file agree with the
  // files just counted.
  EXPECT_EQ(ini.Get(L"system", L"CharPrefix"), std::optional<std::wstring>(L"LevelChar"));
  EXPECT_EQ(ini.Get(L"system", L"ExplainPrefix"), std::optional<std::wstring>(L"LevelExp"));
  EXPECT_EQ(ini.Get(L"system", L"PhrasePrefix"), std::optional<std::wstring>(L"LevelPhrase"));
}
