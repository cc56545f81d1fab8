// The attached resource packs: ZIP archives whose entries are encrypted with the pack's password.
// A pack attaches only when it opens and its first entry opens with the password (the packs are
// made with one password for all entries); entries are found by their name without regard to
// ASCII case, with "\" or "/" between the parts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ResourcePacks {
 public:
  ResourcePacks();
  ~ResourcePacks();
  ResourcePacks(const ResourcePacks&) = delete;
  ResourcePacks& operator=(const ResourcePacks&) = delete;

  // False when the file is missing, not a readable archive, or locked with another password.
  bool Attach(const std::filesystem::path& file, const std::string& password);
  void Remove(const std::filesystem::path& file);
  void RemoveAll();

  // The bytes of the first readable entry of that name, searching the packs in attach order.
  // Nothing when no pack holds it or none of its entries can be read.
  std::optional<std::vector<std::uint8_t>> Load(const std::string& utf8Name);

 private:
  struct Pack;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Pack>> packs_;
};
