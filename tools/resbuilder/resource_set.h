#pragma once
// The files that the builder makes, by the name under which the game loads them, each with the
// pack it goes into (1 to 4; 0 for a file that stays on disk).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace resbuilder {

using Bytes = std::vector<std::uint8_t>;

struct ResourceFile {
  int pack = 0;
  Bytes bytes;
};

class ResourceSet {
 public:
  // Adds a file; a second file of the same name is a builder fault and throws.
  void Add(const std::string& name, int pack, Bytes bytes);
  const std::map<std::string, ResourceFile>& Files() const { return files_; }
  const ResourceFile& Get(const std::string& name) const;

 private:
  std::map<std::string, ResourceFile> files_;
};

// Writes bytes to a file through a temporary name, so that a failed build leaves no half file.
void WriteFileAtomically(const std::string& path, const Bytes& bytes);
Bytes ReadWholeFile(const std::string& path);

}  // namespace resbuilder
