#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/engine_testing.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {

// $TMPDIR when it is set, else memory when the machine has a folder of it: every input is
// written to a file, and a disk makes that the slowest part of a run.
fs::path TempRoot() {
  std::error_code ec;
  const char* set = std::getenv("TMPDIR");
  if ((set == nullptr || *set == 0) && fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path();
}

fs::path MakeFolder() {
  std::string pattern = (TempRoot() / "zindelo-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make the scratch folder");
  return fs::path(pattern);
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}

}  // namespace

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path made = MakeFolder();
    std::atexit(RemoveFolder);
    engine_testing::SetProgramFolder(made.string());
    return made;
  }();
  return folder;
}

fs::path WriteFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  fs::path file = Folder() / relative;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) Fail("cannot write the input file");
  return file;
}

HGE* Engine() {
  static HGE* const hge = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Folder();
    HGE* made = hgeCreate(HGE_VERSION);
    if (made == nullptr) Fail("no engine");
    // A small back buffer and no sound: the readers' drawing lands in memory only.
    made->System_SetStateBool(HGE_USESOUND, false);
    made->System_SetStateBool(HGE_WINDOWED, true);
    made->System_SetStateInt(HGE_SCREENWIDTH, 160);
    made->System_SetStateInt(HGE_SCREENHEIGHT, 120);
    if (!made->System_Initiate()) Fail("the engine does not start");
    return made;
  }();
  return hge;
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
