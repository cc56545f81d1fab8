#pragma once

#include "board/block_pos.h"

// A path between two cells: at most three straight segments through empty cells.
struct LinkPath {
    bool bFound = false;  // a path exists
    int nCount = 0;       // points of a found path: 2 straight, 3 one turn, 4 two turns
    BlockPos pts[4];      // first cell, the corners, the second cell; unused points (-1, -1)
};
