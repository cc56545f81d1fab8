// The program's folder and the names of files in it. Names come as the game writes them: relative,
// with "\" or "/" between the parts, and matched without regard to the case of ASCII letters, as on
// the system the names come from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace program_folder {

// The folder of the program file, or the folder that tests have set in its place.
std::filesystem::path Folder();
void SetOverride(const std::string& folder);

// The file that a relative name means inside the program's folder. With mustExist, the name must
// lead to an existing regular file (each part matched case-insensitively); otherwise the existing
// leading parts are matched and the rest is taken as written. Absolute names and names with a ".."
// part stay outside: they give nothing.
std::optional<std::filesystem::path> Resolve(const std::wstring& name, bool mustExist);

}  // namespace program_folder
