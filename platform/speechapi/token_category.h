// The voice token category, kept in a small UTF-8 text file of our own, "SpeechVoices.ini"
// beside the program. One section per token, in the order of enumeration:
//
//   ; a comment            # a comment too
//   [Zindelo.Voice.Mandarin]        the token's id
//   @=Microsoft Simplified Chinese  its default value, the description in any other language
//   804=Microsoft Simplified Chinese  a value named by a language id in hexadecimal digits
//   Voice=cmn-latn-pinyin           the espeak-ng voice that speaks for the token
//
// Value names are compared without regard to case. A line outside a section, a line without
// '=', an empty or repeated section name, a value named twice in one section or text that is
// not UTF-8 makes the whole file unreadable.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace speechapi_detail {

struct TokenEntry {
  std::wstring id;
  std::map<std::wstring, std::wstring> values;  // by lower-case name; "" is the default value
};

enum class TokenFileResult { kRead, kMissing, kMalformed };

TokenFileResult ReadTokenFile(const std::string& path, std::vector<TokenEntry>& tokens);

// ASCII lower case of a value name; "@" becomes "", the default value's name.
std::wstring ValueKey(const std::wstring& name);

}  // namespace speechapi_detail
