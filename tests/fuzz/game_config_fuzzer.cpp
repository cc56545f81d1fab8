// The engine's ini reader on "GameCfg.ini", asked for the keys that the game reads at start.
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "fuzz_scratch.h"

// Makes each input the whole ini file and runs integer, string and float look-ups over it, with
// checks on the string results alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HGE* hge = fuzz::Engine();
  // The static initializer runs once per process, so the file's name is set once while its
  // contents change with every input.
  static const bool named = (hge->System_SetStateString(HGE_INIFILE, L"GameCfg.ini"), true);
  (void)named;
  fuzz::WriteFile("GameCfg.ini", data, size);

  for (const wchar_t* format : {L"MaxChar%d", L"MaxExplain%d", L"MaxPhrase%d"}) {
    for (int level = 0; level < 3; ++level) {
      wchar_t key[32] = {};
      std::swprintf(key, 32, format, level);
      hge->Ini_GetInt(L"system", key, 0);
    }
  }
  for (const wchar_t* key : {L"CharPrefix", L"ExplainPrefix", L"PhrasePrefix"}) {
    const wchar_t* value = hge->Ini_GetString(L"system", key, L"(default)");
    fuzz::Check(value != nullptr, "a string with a default is null");
    // A value read from the file may have at most one unit per input byte: after a 3-byte input, 4
    // units would fail.
    fuzz::Check(std::wcscmp(value, L"(default)") == 0 || std::wcslen(value) <= size, "a value longer than the file");
  }
  hge->Ini_GetFloat(L"system", L"MaxChar0", 0.5f);
  return 0;
}
