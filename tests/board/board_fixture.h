#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/link_finder.h"

using Board = std::array<int, kBoardCells>;

// A board drawn as 8 rows of up to 15 characters: '.' (or a missing character) is an empty
// cell, '0'..'9' a tile of that colour, '#' a tile of colour 9 that only stands in the way.
Board MakeBoard(const std::vector<std::string>& rows);

// The board as text in the same drawing.
std::string FormatBoard(const Board& board);

// A path as "(x,y) (x,y) ..." over its nCount points, or "none" when nothing was found.
std::string FormatPath(const LinkPath& path);

int CellIndex(int x, int y);

#include <memory>

// A finder made from the board, as the game makes one (not yet computed).
std::unique_ptr<CLinkFinder> NewFinder(const Board& board);
