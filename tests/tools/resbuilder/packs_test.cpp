// The four resource packs: every entry encrypted, readable with the pack password only, and
// every game file in exactly one of them.

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <set>

#include "built_files_fixture.h"
#include "pack_password.h"

using namespace resbuilder_test;

namespace {

// libzip takes the password as plain chars, so each wide character is narrowed by a cast. That
// loses nothing as long as the setting is ASCII, which the first test below checks by range.
std::string Password() {
  std::string p;
  for (const wchar_t* c = kPackPassword; *c; ++c) p.push_back(char(*c));
  return p;
}

// Owns one libzip handle for a scope. A failed open leaves `zip` null, so a caller has to test it
// before use; the destructor closes by discarding, which never writes to the pack.
struct Archive {
  zip_t* zip = nullptr;
  explicit Archive(const std::string& path) {
    int error = 0;
    zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  }
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

// The entry's bytes, or the libzip error code of the failed read as a negative number.
int ReadEntry(zip_t* zip, zip_uint64_t index, const char* password, Bytes& out) {
  // A null password takes the ordinary open call, which is how the test asks whether an entry is
  // readable with no password at all.
  zip_file_t* f = password ? zip_fopen_index_encrypted(zip, index, 0, password) : zip_fopen_index(zip, index, 0);
  if (!f) return -zip_error_code_zip(zip_get_error(zip));
  zip_stat_t st;
  zip_stat_index(zip, index, 0, &st);
  out.resize(st.size);
  zip_int64_t n = zip_fread(f, out.data(), st.size);
  // A full read gives 0. Otherwise the code of the open entry is taken before zip_fclose, because
  // the handle that holds it is gone afterwards.
  int result = n == zip_int64_t(st.size) ? 0 : -zip_error_code_zip(zip_file_get_error(f));
  zip_fclose(f);
  // A read can fall short with no error code set, and minus zero would then look like success.
  // Such a read is reported as -1.
  return result == 0 && n != zip_int64_t(st.size) ? -1 : result;
}

std::string PackPath(int n) { return StagePath("gameres/verirozi_00" + std::to_string(n) + ".dat"); }

}  // namespace

TEST(Packs, PasswordSettingIsTwentyOnePrintableCharacters) {
  std::string p = Password();
  ASSERT_EQ(p.size(), 21u);
  for (char c : p) EXPECT_TRUE(c >= 0x20 && c <= 0x7E);
}

TEST(Packs, EveryEntryOpensWithThePasswordAndNotWithout) {
  const std::string password = Password();
  std::string wrong = password;
  // Only the first character changes, to 'x' or, when it already is 'x', to 'y'. The wrong
  // password therefore always differs from the right one while keeping its length.
  wrong[0] = wrong[0] == 'x' ? 'y' : 'x';
  std::map<std::string, int> where;
  for (int n = 1; n <= 4; ++n) {
    Archive a(PackPath(n));
    ASSERT_TRUE(a.zip) << PackPath(n);
    zip_int64_t count = zip_get_num_entries(a.zip, 0);
    EXPECT_GT(count, 0) << "pack " << n << " is empty";
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
      zip_stat_t st;
      ASSERT_EQ(zip_stat_index(a.zip, i, 0, &st), 0);
      std::string name = st.name;
      EXPECT_EQ(name.find('\\'), std::string::npos) << name;
      EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256) << name;
      // emplace refuses a name that is already in the map, so an entry repeated in a later pack,
      // or within the same one, fails here.
      EXPECT_TRUE(where.emplace(name, n).second) << name << " is in two packs";
      Bytes plain;
      EXPECT_EQ(ReadEntry(a.zip, i, nullptr, plain), -ZIP_ER_NOPASSWD) << name << " opens without the password";
      int wrong_result = ReadEntry(a.zip, i, wrong.c_str(), plain);
      EXPECT_NE(wrong_result, 0) << name << " opens with a wrong password";
      // The right password comes last, so `plain` holds the decrypted bytes for the comparison
      // that follows; a failed read stops the test before it.
      ASSERT_EQ(ReadEntry(a.zip, i, password.c_str(), plain), 0) << name;
      EXPECT_EQ(plain, ReadRaw(name)) << name << " differs from the plain copy";
    }
  }
  // Every game file is packed; only "GameCfg.ini" stays on disk.
  for (const auto& name : RawNames()) {
    if (name == "GameCfg.ini") EXPECT_FALSE(where.count(name));
    else EXPECT_TRUE(where.count(name)) << name << " is in no pack";
  }
  for (const char* name : {"english.fnt", "yahei_english.fnt", "trail.psi", "Map16.txt", "back_3.ogg", "menu.wav",
                           "gameback_4.jpg", "VorrelElement.png", "LevelChar_1_0_0.txt"}) {
    EXPECT_TRUE(where.count(name)) << name;
  }
}
