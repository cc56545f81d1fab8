/*
 * Holds the built files in memory by name and moves whole files to and from disk. Add rejects bad
 * pack numbers and repeated names, so a name found by Get has exactly one content.
 */
#include "resbuilder/resource_set.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace resbuilder {

void ResourceSet::Add(const std::string& name, int pack, Bytes bytes) {
  if (pack < 0 || pack > 4) throw std::logic_error("no pack " + std::to_string(pack) + " for " + name);
  // emplace leaves an existing entry untouched, so the first file survives a repeated name.
  auto [it, added] = files_.emplace(name, ResourceFile{pack, std::move(bytes)});
  if (!added) throw std::logic_error("file made twice: " + name);
}

const ResourceFile& ResourceSet::Get(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) throw std::logic_error("no such file: " + name);
  return it->second;
}

void WriteFileAtomically(const std::string& path, const Bytes& bytes) {
  namespace fs = std::filesystem;
  fs::path target(path);
  // A bare file name has no parent directory to create.
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  fs::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so a failed open, write or final flush is caught before the rename can
    // replace the old file.
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw std::runtime_error("cannot write " + path);
    }
  }
  fs::rename(temp, target);
}

Bytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // An empty file gives an empty vector, not an error.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace resbuilder
