#include "few_tile_stage_fixture.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A hard link where the file system allows one, else a copy. (The program finds its folder
// from its own path, so a symbolic link to it would lead back to the staged folder.)
void LinkOrCopy(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::create_hard_link(from, to, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  }
}

}  // namespace

std::string StageFewTileFolder(std::string* why) {
  const fs::path stage = fs::path(PlayerSession::ProgramPath()).parent_path();
  const fs::path pack = fs::path(ZINDELO_RESOURCE_DIR) / "few_tiles" / "verirozi_003.dat";
  const fs::path folder = fs::current_path() / "few_tile_stage";
  std::error_code ec;
  if (!fs::exists(pack, ec)) {
    *why = "the few-tile data pack is not built: " + pack.string();
    return {};
  }
  fs::remove_all(folder, ec);
  if (!ec) fs::create_directories(folder, ec);
  for (auto it = fs::recursive_directory_iterator(stage, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), stage, ec);
    if (ec) break;
    const fs::path target = folder / relative;
    // The engine's log of the staged program is its own.
    if (*relative.begin() == "Log") {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else if (it->path().filename() == "verirozi_003.dat") {
      LinkOrCopy(pack, target, ec);
    } else {
      LinkOrCopy(it->path(), target, ec);
    }
    if (ec) break;
  }
  if (ec) {
    *why = "cannot make " + folder.string() + ": " + ec.message();
    return {};
  }
  return folder.string();
}
