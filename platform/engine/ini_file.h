// The engine's ini file: "[section]" lines, "key=value" lines, ";" or "#" comment lines. The file
// may be UTF-8 (with or without a byte-order mark) or UTF-16 with its byte-order mark. Sections and
// keys match without regard to ASCII case; the first occurrence of a key counts.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class IniFile {
 public:
  // An unreadable file gives an empty ini.
  static IniFile Read(const std::filesystem::path& file);
  static IniFile Parse(const std::string& bytes);

  std::optional<std::wstring> Get(const std::wstring& section, const std::wstring& key) const;

  // The whole value as a decimal integer or a number; nothing when it is anything else.
  static std::optional<int> ToInt(const std::wstring& value);
  static std::optional<float> ToFloat(const std::wstring& value);

 private:
  std::map<std::wstring, std::map<std::wstring, std::wstring>> sections_;
};
