#pragma once

// Small records that the game object holds by value.

// One line of a word list.
struct WordEntry {
    int nPending = 0;         // 1 while one tile of the word's current pair is made, else 0
    int nSide = 0;            // which tile of the current pair shows the key
    wchar_t szKey[10] = {};   // the character or word: at most 9 characters, zero-terminated
    wchar_t szValue[32] = {}; // its partner text: at most 31 characters; L'\n' breaks a line
};

// One board layout: which of the 8 x 15 cells hold a tile.
struct MapData {
    int nTileCount = 0;                // number of cells flagged 1
    unsigned char byCells[8][15] = {}; // [row][column]: 1 holds a tile, 0 stays empty
};

// One cell that the link trail's emitter is still to visit.
struct TrailPoint {
    float fAge = 0.0f;   // seconds spent at the front of the trail queue
    float fLife = 0.0f;  // seconds to wait at the front before the emitter moves on
    float fX = 0.0f;     // screen position of the cell's centre
    float fY = 0.0f;
};
