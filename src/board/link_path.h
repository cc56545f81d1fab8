#pragma once

#include "board/block_pos.h"

// A path between two cells: at most three straight segments through empty cells.
//
// A record made without values has its points naming no cell and leaves bFound and nCount
// unset, so that the link finder's table of 14,400 records is made with nothing but the
// points; every record the finder hands out is fully set. LinkPath{} reads as "no path"
// (bFound false, nCount 0).
struct LinkPath {
    bool bFound;      // a path exists
    int nCount;       // points of a found path: 2 straight, 3 one turn, 4 two turns
    BlockPos pts[4];  // first cell, the corners, the second cell; unused points (-1, -1)
};
