#pragma once
// The resource packs: ZIP archives whose every entry is encrypted with AES-256 and the pack
// password, entries named as the game names the files.

#include <string>

#include "resbuilder/resource_set.h"

namespace resbuilder {

// Writes the files of `set` that belong to pack `pack` into a new archive at `path`.
void WritePack(const std::string& path, const ResourceSet& set, int pack, const std::string& password);

}  // namespace resbuilder
