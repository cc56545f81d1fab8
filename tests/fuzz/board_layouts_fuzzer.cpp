// The board layouts, CLinkGame::LoadMaps: the input is each of the sixteen layout files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_scratch.h"
#include "game/link_game.h"
#include "win32/message_box_hook.h"
#include "win32/windows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int i = 1; i <= 16; ++i) fuzz::WriteFile("Map" + std::to_string(i) + ".txt", data, size);
  int boxes = 0;
  Win32SetMessageBoxHook([&boxes](HWND, const wchar_t*, const wchar_t*, UINT) {
    ++boxes;
    return IDOK;
  });

  CLinkGame game(nullptr);
  game.m_pHGE = fuzz::Engine();
  fuzz::Check(game.LoadMaps(), "sixteen files that load are read");
  Win32SetMessageBoxHook(nullptr);

  // The first 120 bytes other than CR and LF are the cells; '0' is an empty one.
  int cells = 0, tiles = 0;
  for (std::size_t i = 0; i < size && cells < 120; ++i) {
    if (data[i] == 0x0D || data[i] == 0x0A) continue;
    tiles += data[i] != '0' ? 1 : 0;
    ++cells;
  }
  for (const MapData& map : game.m_maps) {
    fuzz::Check(map.nTileCount == tiles, "tile count differs from the file's cells");
    int flagged = 0;
    for (const auto& row : map.byCells) {
      for (unsigned char cell : row) {
        fuzz::Check(cell <= 1, "a cell flag other than 0 or 1");
        flagged += cell;
      }
    }
    fuzz::Check(flagged == map.nTileCount, "tile count differs from the flagged cells");
  }
  // The same file sixteen times: either every layout is reported, or none.
  fuzz::Check(boxes == (game.m_maps[0].nTileCount % 2 != 0 ? 16 : 0), "odd layouts not reported one by one");
  game.m_pHGE = nullptr;
  return 0;
}
