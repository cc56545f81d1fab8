// The reader of the voice token file "SpeechVoices.ini".
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "speechapi/token_category.h"

using speechapi_detail::ReadTokenFile;
using speechapi_detail::TokenEntry;
using speechapi_detail::TokenFileResult;

// Writes the input as a token file, reads it into a list and checks that result and list agree: a
// malformed file leaves no tokens, and otherwise the ids are distinct and not empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteFile("SpeechVoices.ini", data, size).string();
  std::vector<TokenEntry> tokens;
  const TokenFileResult result = ReadTokenFile(path, tokens);
  fuzz::Check(result != TokenFileResult::kMissing, "a file that exists is missing");
  if (result == TokenFileResult::kMalformed) {
    fuzz::Check(tokens.empty(), "tokens kept from a malformed file");
    return 0;
  }
  std::set<std::wstring> ids;
  for (const TokenEntry& token : tokens) {
    // The insert gives false for an id already in the set, so one pass finds repeats.
    fuzz::Check(!token.id.empty() && ids.insert(token.id).second, "an empty or repeated token id");
  }
  return 0;
}
