// The word-list reader, CLinkGame::LoadWordList, on a file that the engine loads from disk.
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "fuzz_scratch.h"
#include "game/link_game.h"

namespace {

bool Terminated(const wchar_t* field, std::size_t units) { return wmemchr(field, L'\0', units) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("words.txt", data, size);
  CLinkGame game(nullptr);
  game.m_pHGE = fuzz::Engine();
  const bool read = game.LoadWordList(L"words.txt");
  fuzz::Check(read == !game.m_vecWords.empty(), "a list with entries is a failed load, or one without is not");

  // One entry per line that holds a space and that a CR or LF ends, after the two bytes of the
  // mark.
  std::size_t lines = 0;
  bool space = false;
  for (std::size_t offset = 2; offset + 1 < size; offset += 2) {
    const unsigned unit = data[offset] | (data[offset + 1] << 8);
    if (unit == 0x0D || unit == 0x0A) {
      lines += space ? 1 : 0;
      space = false;
    } else if (unit == 0x20) {
      space = true;
    }
  }
  fuzz::Check(game.m_vecWords.size() == lines, "not one entry per line with a space");
  for (const WordEntry& entry : game.m_vecWords) {
    fuzz::Check(Terminated(entry.szKey, std::size(entry.szKey)), "key without its terminator");
    fuzz::Check(Terminated(entry.szValue, std::size(entry.szValue)), "value without its terminator");
    fuzz::Check(entry.nPending == 0 && entry.nSide == 0, "working fields set by the reader");
  }
  game.m_pHGE = nullptr;
  return 0;
}
