/*
 * Collects the files of one pack from a ResourceSet into an encrypted ZIP. libzip only queues the
 * entries until zip_close writes them to a ".part" file, which is then renamed to the target. A
 * failure inside the try block discards the archive, removes the ".part" file and rethrows.
 */
#include "resbuilder/pack_writer.h"

#include <zip.h>

#include <filesystem>
#include <stdexcept>

namespace resbuilder {
namespace {

// A fixed time stamp keeps the entries free of the build's clock.
constexpr time_t kEntryTime = 1262304000;  // 2010-01-01

std::string ZipError(zip_t* archive) { return zip_strerror(archive); }

}  // namespace

void WritePack(const std::string& path, const ResourceSet& set, int pack, const std::string& password) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::create_directories(target.parent_path());
  std::string temp = path + ".part";
  fs::remove(temp);
  int error = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("cannot create " + temp);
  try {
    for (const auto& [name, file] : set.Files()) {
      if (file.pack != pack) continue;
      // The final 0 leaves the bytes owned by `set`; libzip keeps only a pointer, so they must
      // stay unchanged until zip_close.
      zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
      if (!source) throw std::runtime_error("zip source: " + ZipError(archive));
      zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
      if (index < 0) {
        // A source belongs to the archive only after a successful add, so a refused one is freed
        // here.
        zip_source_free(source);
        throw std::runtime_error("cannot add " + name + ": " + ZipError(archive));
      }
      if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.c_str()) < 0) {
        throw std::runtime_error("cannot encrypt " + name + ": " + ZipError(archive));
      }
      zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    // When zip_close fails the archive stays open, so the handler can still discard it.
    if (zip_close(archive) < 0) throw std::runtime_error("cannot write " + temp + ": " + ZipError(archive));
  } catch (...) {
    zip_discard(archive);
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
  fs::rename(temp, target);
}

}  // namespace resbuilder
