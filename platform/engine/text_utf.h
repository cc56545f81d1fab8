// Conversions between the engine's UTF-16 text (one code unit per wchar_t) and UTF-8, the
// encoding of file names and of the log on this system.
#pragma once

#include <string>

namespace engine_text {

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const wchar_t* text);
std::string Utf16ToUtf8(const std::wstring& text);
// Invalid UTF-8 sequences become U+FFFD; characters above U+FFFF become surrogate pairs.
std::wstring Utf8ToUtf16(const std::string& text);

// The name as the packs and the folder search compare it: ASCII letters in lower case and
// backslashes as slashes.
std::string FoldName(const std::string& utf8);

}  // namespace engine_text
