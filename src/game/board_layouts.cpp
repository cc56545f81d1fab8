// The sixteen board layouts: single-byte files of 120 cell bytes, row by row, '0' for an empty
// cell and any other byte for a tile; carriage returns and line feeds are skipped.
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "game/link_game.h"
#include "win32/windows.h"

namespace {

constexpr int kRows = 8;
constexpr int kColumns = 15;
constexpr int kLayouts = 16;

}  // namespace

bool CLinkGame::LoadMaps() {
  if (m_pHGE == nullptr) return false;
  for (int i = 0; i < kLayouts; ++i) {
    wchar_t name[256] = {};
    std::swprintf(name, 256, L"%ls%d%ls", L"Map", i + 1, L".txt");

    DWORD size = 0;
    void* data = m_pHGE->Resource_Load(name, &size);
    if (data == nullptr) return false;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);

    // A file that ends before its 120th cell leaves the missing cells empty.
    MapData& map = m_maps[i];
    map.nTileCount = 0;
    DWORD pos = 0;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kColumns; ++col) {
        while (pos < size && (bytes[pos] == 0x0D || bytes[pos] == 0x0A)) ++pos;
        unsigned char flag = 0;
        if (pos < size) {
          flag = bytes[pos] == 0x30 ? 0 : 1;
          ++pos;
        }
        map.byCells[row][col] = flag;
        map.nTileCount += flag;
      }
    }
    m_pHGE->Resource_Free(data);

    if (map.nTileCount % 2 != 0) {
      wchar_t text[256] = {};
      std::swprintf(text, 256, L"Error map data！%d", i);
      MessageBoxW(nullptr, text, L"Error", MB_ICONERROR);
    }
  }
  return true;
}
