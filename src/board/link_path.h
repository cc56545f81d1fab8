#pragma once

#include "board/block_pos.h"

// A path between two cells: at most three straight segments through empty cells.
//
// A record made without values reads as "no path": bFound is false and the points name no
// cell; nCount means something only once bFound is set (LinkPath{} makes it 0 as well). The
// link finder makes its whole table this way, so nCount is left out of the default to keep
// that fill a plain run of stores.
struct LinkPath {
    bool bFound = false;  // a path exists
    int nCount;           // points of a found path: 2 straight, 3 one turn, 4 two turns
    BlockPos pts[4];      // first cell, the corners, the second cell; unused points (-1, -1)
};
