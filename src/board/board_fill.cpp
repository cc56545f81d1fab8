// The board fill: a random layout, its pairs of one colour and one word, scattered over the
// layout's tile cells.
#include "game/link_game.h"

namespace {

constexpr int kCells = 120;
constexpr int kColumns = 15;
constexpr int kLayouts = 16;
constexpr int kWindow = 11;     // consecutive words a board draws from
constexpr int kTopColour = 9;   // ten tile faces

}  // namespace

void CLinkGame::FillBoard() {
  if (m_pHGE == nullptr) return;

  // Slots 2i and 2i + 1 hold the colour and the word of pair i.
  int slotColour[kCells];
  int slotWord[kCells];
  bool slotTaken[kCells];

  m_pHGE->Random_Seed(0);
  const int layout = m_pHGE->Random_Int(0, kLayouts - 1);
  m_nMapIndex = layout;
  const MapData& map = m_maps[layout];
  int count = map.nTileCount;
  if (count < 0) count = 0;
  if (count > kCells) count = kCells;

  // A list shorter than the window gives a window of the whole list; an empty list gives no
  // words at all, and so no tiles.
  const int words = static_cast<int>(m_vecWords.size());
  const int start = m_pHGE->Random_Int(0, words > kWindow ? words - kWindow : 0);
  const int last = start + (words < kWindow ? words : kWindow) - 1;

  // Colours beyond the ten faces cannot be drawn, whatever m_nMaxColor holds.
  int topColour = m_nMaxColor;
  if (topColour > kTopColour) topColour = kTopColour;
  if (topColour < 0) topColour = 0;

  // An odd count leaves its last slot without a pair: the cell that draws it stays empty.
  const int pairs = words > 0 ? count / 2 : 0;
  for (int i = 0; i < pairs; ++i) {
    const int colour = m_pHGE->Random_Int(0, topColour);
    const int word = m_pHGE->Random_Int(start, last);
    slotColour[2 * i] = slotColour[2 * i + 1] = colour;
    slotWord[2 * i] = slotWord[2 * i + 1] = word;
  }
  for (int k = 2 * pairs; k < count; ++k) {
    slotColour[k] = -1;
    slotWord[k] = 0;
  }
  for (int k = 0; k < count; ++k) slotTaken[k] = false;

  int placed = 0;
  int remaining = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    if (map.byCells[cell / kColumns][cell % kColumns] == 0 || placed == count) {
      m_nBoard[cell] = -1;
      continue;
    }
    int k = m_pHGE->Random_Int(0, count - 1);
    while (slotTaken[k]) k = m_pHGE->Random_Int(0, count - 1);
    slotTaken[k] = true;
    ++placed;
    m_nBoard[cell] = slotColour[k];
    if (slotColour[k] >= 0) {
      m_nBoardWord[cell] = slotWord[k];
      ++remaining;
    }
  }
  m_nRemaining = remaining;
}
