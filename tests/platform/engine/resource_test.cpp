/*
 * Runs the engine's resource loading and logging against real files in a scratch folder. Tests
 * build packs there, attach them by relative name and load entries through Load(), which turns the
 * engine's buffer into a string and frees it. The expected search path is attached packs in order,
 * then the disk, with unreadable pack entries passed over. Further tests cover names that leave
 * the program folder, memory use under a false entry size, and what the log may contain.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine_testing.h"
#include "engine_fixture.h"

namespace {
using engine_test::EngineRef;
using engine_test::MakePack;
using engine_test::ScratchFolder;

const std::string kPassword = "Zd0fLw4aSh8oM8ySy0wSw";

// An empty result stands for both a missing resource and an empty one, so callers that must tell
// them apart pass `found`, which reports whether a buffer came back.
std::string Load(HGE* hge, const wchar_t* name, bool* found = nullptr) {
  // Starts at a nonzero marker so that the check below proves a failed load sets the size to 0.
  DWORD size = 1234;
  void* data = hge->Resource_Load(name, &size);
  if (found) *found = data != nullptr;
  if (!data) {
    EXPECT_EQ(size, 0u);
    return {};
  }
  // The bytes are copied before the engine's buffer is freed. The explicit size keeps any zero
  // bytes in binary data.
  std::string bytes(static_cast<const char*>(data), size);
  hge->Resource_Free(data);
  return bytes;
}

TEST(ResourcePacks, RoundTripWithThePasswordAndCaseInsensitiveNames) {
  ScratchFolder folder;
  ASSERT_TRUE(MakePack(folder.Path() / "gameres" / "pack_001.dat", kPassword,
                       {{"menu.wav", "menu bytes"}, {"fonts/English.fnt", "font bytes"}, {"empty.txt", ""}}));
  EngineRef hge;
  ASSERT_TRUE(hge->Resource_AttachPack(L"gameres\\pack_001.dat", L"Zd0fLw4aSh8oM8ySy0wSw"));

  // Names vary in case and in slash direction against the stored ones. The empty entry must still
  // give a non-null buffer, which is why `found` is checked besides the bytes.
  struct Case {
    const wchar_t* name;
    const char* bytes;
  } cases[] = {{L"menu.wav", "menu bytes"},
               {L"MENU.WAV", "menu bytes"},
               {L"fonts\\english.fnt", "font bytes"},
               {L"FONTS/ENGLISH.FNT", "font bytes"},
               {L"empty.txt", ""}};
  for (const Case& c : cases) {
    bool found = false;
    EXPECT_EQ(Load(hge.hge, c.name, &found), c.bytes);
    EXPECT_TRUE(found);
  }
  bool found = true;
  EXPECT_EQ(Load(hge.hge, L"missing.wav", &found), "");
  EXPECT_FALSE(found);
}

TEST(ResourcePacks, PacksThatCannotAttachGiveNothing) {
  ScratchFolder folder;
  ASSERT_TRUE(MakePack(folder.Path() / "locked.dat", "another password 123", {{"a.txt", "from pack"}}));
  ASSERT_TRUE(MakePack(folder.Path() / "good.dat", kPassword, {{"a.txt", std::string(5000, 'x')}}));
  // A truncated archive: its end, with the directory of entries, is cut off.
  std::string whole = folder.Read("good.dat");
  folder.Write("truncated.dat", whole.substr(0, whole.size() / 2));
  folder.Write("garbage.dat", "not an archive at all");

  EngineRef hge;
  std::wstring password(kPassword.begin(), kPassword.end());
  EXPECT_FALSE(hge->Resource_AttachPack(L"locked.dat", password.c_str()));
  EXPECT_FALSE(hge->Resource_AttachPack(L"truncated.dat", password.c_str()));
  EXPECT_FALSE(hge->Resource_AttachPack(L"garbage.dat", password.c_str()));
  EXPECT_FALSE(hge->Resource_AttachPack(L"missing.dat", password.c_str()));
  // This pack is intact, so the wrong password is the sole reason for refusal.
  EXPECT_FALSE(hge->Resource_AttachPack(L"good.dat", L"wrong"));
  bool found = true;
  // Two of the refused packs hold a.txt and the disk has none, so finding it would mean that a
  // failed attach left a pack in the search.
  Load(hge.hge, L"a.txt", &found);
  EXPECT_FALSE(found);
}

TEST(ResourcePacks, AnEntryWhoseDataIsDamagedGivesWayToTheDisk) {
  ScratchFolder folder;
  std::string data;
  for (int i = 0; i < 4000; ++i) data.push_back(static_cast<char>((i * 7919) % 251));
  ASSERT_TRUE(MakePack(folder.Path() / "p.dat", kPassword, {{"a.bin", data}}));
  std::string pack = folder.Read("p.dat");
  // XOR with a nonzero value is sure to change the byte, and the pack keeps its length and
  // directory. Attaching therefore still succeeds, and the damage comes to light at the load.
  pack[pack.size() / 3] = static_cast<char>(pack[pack.size() / 3] ^ 0x5A);  // inside the entry's data
  folder.Write("p.dat", pack);
  folder.Write("a.bin", "from disk");
  EngineRef hge;
  std::wstring password(kPassword.begin(), kPassword.end());
  ASSERT_TRUE(hge->Resource_AttachPack(L"p.dat", password.c_str()));
  EXPECT_EQ(Load(hge.hge, L"a.bin"), "from disk");
}

// The password is checked on the pack's first entry; a later entry locked with another one is
// found at its load, and gives way to the disk.
TEST(ResourcePacks, AnEntryLockedWithAnotherPasswordGivesWayToTheDisk) {
  ScratchFolder folder;
  int error = 0;
  // Built with libzip directly because MakePack takes one password for the whole pack.
  zip_t* archive = zip_open((folder.Path() / "mixed.dat").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  const struct {
    const char* name;
    const char* bytes;
    const char* password;
  } entries[] = {{"first.txt", "first", kPassword.c_str()}, {"other.txt", "other", "another password 123"}};
  for (const auto& e : entries) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it as late as zip_close,
    // so the bytes must stay alive until then, as these literals do.
    zip_source_t* source = zip_source_buffer(archive, e.bytes, std::char_traits<char>::length(e.bytes), 0);
    const zip_int64_t index = zip_file_add(archive, e.name, source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, e.password), 0);
  }
  // The archive is written to disk here, so this has to come before the engine attaches it.
  ASSERT_EQ(zip_close(archive), 0);
  folder.Write("other.txt", "from disk");

  EngineRef hge;
  std::wstring password(kPassword.begin(), kPassword.end());
  ASSERT_TRUE(hge->Resource_AttachPack(L"mixed.dat", password.c_str()));
  EXPECT_EQ(Load(hge.hge, L"first.txt"), "first");
  EXPECT_EQ(Load(hge.hge, L"other.txt"), "from disk");
}

TEST(ResourcePacks, PacksInAttachOrderThenDiskThenNothingAfterRemoval) {
  ScratchFolder folder;
  ASSERT_TRUE(MakePack(folder.Path() / "first.dat", kPassword, {{"shared.txt", "first"}}));
  ASSERT_TRUE(MakePack(folder.Path() / "second.dat", kPassword, {{"shared.txt", "second"}, {"only2.txt", "two"}}));
  folder.Write("shared.txt", "disk");
  folder.Write("Data/OnDisk.TXT", "disk only");

  EngineRef hge;
  std::wstring password(kPassword.begin(), kPassword.end());
  ASSERT_TRUE(hge->Resource_AttachPack(L"first.dat", password.c_str()));
  ASSERT_TRUE(hge->Resource_AttachPack(L"second.dat", password.c_str()));
  // All three places hold shared.txt with different bytes, so the text shows which one answered.
  // As packs are removed, the answer moves from first to second to disk.
  EXPECT_EQ(Load(hge.hge, L"shared.txt"), "first");
  EXPECT_EQ(Load(hge.hge, L"only2.txt"), "two");
  // Disk names match without regard to case too.
  EXPECT_EQ(Load(hge.hge, L"data\\ondisk.txt"), "disk only");

  hge->Resource_RemovePack(L"first.dat");
  EXPECT_EQ(Load(hge.hge, L"shared.txt"), "second");
  hge->Resource_RemoveAllPacks();
  EXPECT_EQ(Load(hge.hge, L"shared.txt"), "disk");
  bool found = true;
  // This entry existed in the second pack alone, so it must be gone once the packs are.
  Load(hge.hge, L"only2.txt", &found);
  EXPECT_FALSE(found);
}

TEST(ResourcePacks, NamesOutsideTheProgramFolderAreNotRead) {
  ScratchFolder outer;
  outer.Write("secret.txt", "outside");
  std::filesystem::path inner = outer.Path() / "program";
  std::filesystem::create_directories(inner);
  // The program folder becomes the inner one, leaving secret.txt as a real file one level above.
  // The loads must fail because of the name, not because the file is absent.
  engine_testing::SetProgramFolder(inner.string());
  EngineRef hge;
  // Kept in a variable because the list below holds a pointer into it.
  std::wstring absolute = (outer.Path() / "secret.txt").wstring();
  for (const wchar_t* name : {L"..\\secret.txt", L"../secret.txt", absolute.c_str(), L""}) {
    bool found = true;
    Load(hge.hge, name, &found);
    EXPECT_FALSE(found) << std::filesystem::path(name).string();
  }
}

// The resident-set peak of the process in KiB, and its reset to the current size.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The label is six characters long. std::stol skips the blanks after it and stops at the unit,
    // which the kernel gives as kB.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  // No such line, or no readable status file.
  return -1;
}
bool ResetPeak() {
  std::ofstream refs("/proc/self/clear_refs");
  // On Linux, writing 5 here resets the peak to the current resident size.
  refs << "5";
  // Without the flush the text could still sit in the stream's buffer, and good() would miss a
  // failed write. A file that did not open also gives false.
  refs.flush();
  return refs.good();
}

// Stores v in little-endian order, as ZIP headers need: 0x40000000 becomes 00 00 00 40. The four
// bytes from `at` must already exist, since the string is not grown.
void PutU32(std::string& bytes, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// Gives the pack's only entry a claimed size, in its local header and in the directory.
void ClaimSize(std::string& pack, std::uint32_t size) {
  // A failed ASSERT returns from this helper alone; the calling test carries on.
  ASSERT_EQ(pack.compare(0, 4, "PK\x03\x04"), 0);
  // The uncompressed size sits at offset 22 of a local header and at offset 24 of a directory
  // entry. Both are changed so that they agree.
  PutU32(pack, 22, size);
  const size_t central = pack.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  PutU32(pack, central + 24, size);
}

// A directory that claims far more than the pack can hold is not believed: the load reads what
// the entry really holds, fails at its real end, and never asks for the claimed size.
TEST(ResourcePacks, AnEntryClaimingMoreThanThePackHoldsFailsFastWithoutTheAllocation) {
  ScratchFolder folder;
  ASSERT_TRUE(MakePack(folder.Path() / "aes.dat", kPassword, {{"big.bin", std::string(100, 'z')}}));
  ASSERT_TRUE(MakePack(folder.Path() / "plain.dat", "", {{"big.bin", "tiny"}}));
  for (const char* name : {"aes.dat", "plain.dat"}) {
    SCOPED_TRACE(name);
    std::string pack = folder.Read(name);
    ASSERT_LT(pack.size(), 400u);
    // 1 GiB, claimed by a pack of under 400 bytes.
    ClaimSize(pack, std::uint32_t(1) << 30);
    folder.Write(name, pack);

    EngineRef hge;
    std::wstring pack_name(name, name + std::strlen(name));
    std::wstring password(kPassword.begin(), kPassword.end());
    ASSERT_TRUE(hge->Resource_AttachPack(pack_name.c_str(), password.c_str()));
    // The peak does not fall by itself, so one left by an earlier test could hide growth during
    // this load.
    ASSERT_TRUE(ResetPeak());
    const long before = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    bool found = true;
    Load(hge.hge, L"big.bin", &found);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(found);
    EXPECT_LT(seconds, 1.0);
    // The limit is 32 MiB, far below the 1,048,576 KiB that a filled buffer of the claimed size
    // would add.
    EXPECT_LT(PeakKiB() - before, 32 * 1024) << "KiB more at the peak";
  }
}

// Reading in steps keeps every real entry whole: one larger than a step and larger than the
// pack file (it compresses well), and one of a few bytes.
TEST(ResourcePacks, EntriesLargerThanThePackFileLoadWhole) {
  ScratchFolder folder;
  std::string large;
  // 3 MiB in runs of 4096 equal letters: a, b, c, then a again. The runs compress well, and the
  // changing letters expose many lost or misplaced pieces.
  for (int i = 0; i < (3 << 20); ++i) large.push_back(static_cast<char>('a' + (i / 4096) % 3));
  ASSERT_TRUE(MakePack(folder.Path() / "p.dat", kPassword, {{"large.bin", large}, {"small.txt", "abc"}}));
  // Confirms the premise: the pack must be under 393,216 bytes, an eighth of the entry.
  ASSERT_LT(std::filesystem::file_size(folder.Path() / "p.dat"), large.size() / 8);
  EngineRef hge;
  std::wstring password(kPassword.begin(), kPassword.end());
  ASSERT_TRUE(hge->Resource_AttachPack(L"p.dat", password.c_str()));
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(Load(hge.hge, L"large.bin") == large);
  EXPECT_EQ(Load(hge.hge, L"small.txt"), "abc");
}

TEST(EngineLog, RecordsStartMissingFilesAndShutdownButNeverThePassword) {
  ScratchFolder folder;
  ASSERT_TRUE(MakePack(folder.Path() / "p.dat", kPassword, {{"x.txt", "x"}}));
  {
    EngineRef hge;
    hge->System_SetStateBool(HGE_USESOUND, false);
    // Set before System_Initiate so that the start message reaches this file.
    hge->System_SetStateString(HGE_LOGFILE, L"Log\\Engine.log");
    ASSERT_TRUE(hge->System_Initiate());
    std::wstring password(kPassword.begin(), kPassword.end());
    hge->Resource_AttachPack(L"p.dat", password.c_str());
    // A refused attach is tried too, since an error message is a likely place for a password to
    // slip into the log.
    hge->Resource_AttachPack(L"p.dat", L"a wrong password");
    bool found = true;
    Load(hge.hge, L"nowhere\\gone.png", &found);
    EXPECT_FALSE(found);
    hge->System_Log(L"frame %d of %s", 7, L"\u4F60");
    hge->System_Shutdown();
  }
  std::string log = folder.Read("Log/Engine.log");
  // The wide character U+4F60 must arrive as the three UTF-8 bytes E4 BD A0, followed by a line
  // break that the caller did not pass.
  EXPECT_NE(log.find("frame 7 of \xE4\xBD\xA0\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Engine started"), std::string::npos) << log;
  EXPECT_NE(log.find("nowhere\\gone.png"), std::string::npos) << log;
  EXPECT_NE(log.find("shut down"), std::string::npos) << log;
  EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
  EXPECT_EQ(log.find("a wrong password"), std::string::npos) << log;
}

TEST(EngineLog, AnUnwritableLogIsNoFailure) {
  ScratchFolder folder;
  // A plain file occupies the name Log, so the folder for Log\Engine.log cannot be created.
  folder.Write("Log", "a file where the log's folder should be");
  EngineRef hge;
  hge->System_SetStateBool(HGE_USESOUND, false);
  hge->System_SetStateString(HGE_LOGFILE, L"Log\\Engine.log");
  EXPECT_TRUE(hge->System_Initiate());
  // A missing file is something the engine logs, so this exercises a message with nowhere to go.
  // The load must still just return null.
  EXPECT_EQ(hge->Resource_Load(L"missing.txt"), nullptr);
  hge->System_Shutdown();
  // The file in the way must be neither replaced nor written to.
  EXPECT_EQ(folder.Read("Log"), "a file where the log's folder should be");
}

}  // namespace
