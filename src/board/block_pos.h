#pragma once

// One cell of the board grid as (column, row); (-1, -1) names no cell.
struct BlockPos {
    int x;  // column 0 to 14, -1 for no cell
    int y;  // row 0 to 7 (0 at the top), -1 for no cell

    BlockPos() : x(-1), y(-1) {}
    BlockPos(int nX, int nY) : x(nX), y(nY) {}
};
