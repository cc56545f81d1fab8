/*
 * Finds the program's folder and turns the names of files in it into paths on disk. Resolve first
 * splits a name and rejects what could lead outside, then walks down from Folder one part at a
 * time, letting MatchPart find each entry. An override, when set, takes precedence over the
 * executable's folder and is guarded by g_mutex.
 */
#include "engine/program_folder.h"

#include <mutex>
#include <system_error>
#include <vector>

#include "engine/text_utf.h"
#include "win32/windows.h"

namespace program_folder {
namespace fs = std::filesystem;
namespace {

std::mutex g_mutex;
std::string g_override;

fs::path ExecutableFolder() {
  std::vector<wchar_t> buf(4096);
  DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  // A result that fills the buffer means the path was cut off, so it is treated like a failure.
  if (n == 0 || n >= buf.size()) return fs::current_path();
  return fs::path(engine_text::Utf16ToUtf8(std::wstring(buf.data(), n))).parent_path();
}

// The entry of folder whose name matches part, exactly or else without regard to ASCII case.
std::optional<fs::path> MatchPart(const fs::path& folder, const std::string& part) {
  // The exact name is tried first, which avoids listing the folder and decides between entries
  // that differ only in case. An error while listing ends the search without a match.
  std::error_code ec;
  fs::path exact = folder / part;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::string want = engine_text::FoldName(part);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (engine_text::FoldName(it->path().filename().string()) == want) return it->path();
  }
  return std::nullopt;
}

}  // namespace

fs::path Folder() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_override.empty()) return fs::path(g_override);
  }
  // Worked out once, at the first call without an override. An empty override later leads back to
  // this value.
  static const fs::path folder = ExecutableFolder();
  return folder;
}

void SetOverride(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = folder;
}

std::optional<fs::path> Resolve(const std::wstring& name, bool mustExist) {
  std::string utf8 = engine_text::Utf16ToUtf8(name);
  for (char& c : utf8) {
    if (c == '\\') c = '/';
  }
  // Turns down rooted names and drive names such as "C:x", after "\" has become "/".
  if (utf8.empty() || utf8[0] == '/' || (utf8.size() > 1 && utf8[1] == ':')) return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find('/', start);
    if (end == std::string::npos) end = utf8.size();
    std::string part = utf8.substr(start, end - start);
    // Refused even where the name would end up inside the folder again, as in "a/../b". Empty and
    // "." parts are merely skipped.
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;

  fs::path path = Folder();
  bool matching = true;
  for (const std::string& part : parts) {
    std::optional<fs::path> found = matching ? MatchPart(path, part) : std::nullopt;
    if (found) {
      path = *found;
    } else {
      if (mustExist) return std::nullopt;
      // Below a missing part nothing can exist, so the rest is appended unsearched: with only
      // "save" on disk, "SAVE\New\A.dat" gives save/New/A.dat.
      matching = false;
      path /= part;
    }
  }
  if (mustExist) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
  }
  return path;
}

}  // namespace program_folder
