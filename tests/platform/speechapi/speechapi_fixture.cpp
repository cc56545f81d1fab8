/*
 * Writes the temporary files of the speech tests, remembers them and deletes them when the process
 * ends; it also turns task-memory strings into std::wstring.
 */
#include "speechapi_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace speechapi_fixture {

namespace {

struct Files {
  std::vector<fs::path> made;
  // The error code overload does not throw when a file is already gone.
  ~Files() {
    std::error_code ec;
    for (const fs::path& f : made) fs::remove_all(f, ec);
  }
} g_files;

}  // namespace

std::string WriteTempFile(const std::string& name, const std::string& text) {
  // The process id keeps test programs running side by side apart; the same name within one
  // process overwrites the file.
  fs::path path = fs::temp_directory_path() / ("zindelo_speech_" + std::to_string(getpid()) + "_" + name);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  g_files.made.push_back(path);
  return path.string();
}

std::wstring Take(LPWSTR text) {
  std::wstring s = text ? text : L"";
  CoTaskMemFree(text);
  return s;
}

}  // namespace speechapi_fixture
