#pragma once

#include <list>
#include <map>

#include "board/block_pos.h"
#include "board/link_path.h"

// The board grid: 8 rows of 15 columns, cell index = row * 15 + column, row 0 at the top.
// A cell holds -1 when it is empty and a colour otherwise.
inline constexpr int kBoardRows = 8;
inline constexpr int kBoardColumns = 15;
inline constexpr int kBoardCells = kBoardRows * kBoardColumns;
inline constexpr int kEmptyCell = -1;

// The link finder of one board state: the path between every two cells of one colour, looked up
// by the two cells, and the list of the linkable pairs in the order in which they were found
// (the order of hints). It works on its own copy of the board, taken when it is made.
//
// The finder is large (the whole path table lives inside it): make it with new.
class CLinkFinder {
public:
    explicit CLinkFinder(const int (&nBoard)[kBoardCells]);
    ~CLinkFinder();

    CLinkFinder(const CLinkFinder&) = delete;
    CLinkFinder& operator=(const CLinkFinder&) = delete;

    // Computes the colour groups, the whole path table and the list of links; true when at
    // least one pair of one colour can be linked.
    bool ComputeLinks();

    // The path search from cell A to cell B, both occupied, in its fixed order of trial:
    // straight, one turn, two turns. Fills and returns path.
    LinkPath& FindPath(LinkPath& path, int nRow1, int nCol1, int nRow2, int nCol2) const;

    // True when every cell of the segment from (x1, y1) to (x2, y2) is empty, leaving out the
    // start and/or the end cell as asked. Cells outside the grid are never clear.
    bool IsLineClear(bool bSkipStart, bool bSkipEnd, int x1, int y1, int x2, int y2) const;

    // Rebuilds m_mapGroups from the board copy.
    void BuildGroups();

    // The cursor over m_lstLinks: the first record (null when there is none), then each next
    // record (null at the end of the list).
    LinkPath* GetFirstLink();
    LinkPath* GetNextLink();

    int m_nBoard[kBoardCells];
    // [cell index of A][row of B][column of B]
    LinkPath m_paths[kBoardCells][kBoardRows][kBoardColumns];
    // colour -> its cells, in descending cell index
    std::map<int, std::list<BlockPos>> m_mapGroups;
    // left, right, up, down
    BlockPos m_dirs[4];
    LinkPath m_tmpPath;
    std::list<LinkPath> m_lstLinks;
    std::list<LinkPath>::iterator m_itLink;

private:
    // The path search from A = (x1, y1) to B = (x2, y2): the number of points of the path found
    // (0 for none) and its corners, packed in one word.
    unsigned SearchPath(int x1, int y1, int x2, int y2) const;

    bool IsEmpty(int x, int y) const { return m_nBoard[y * kBoardColumns + x] == kEmptyCell; }
    // Rows y1..y2 of column x (y1 <= y2), columns x1..x2 of row y (x1 <= x2) hold no tile.
    bool ColumnClear(int x, int y1, int y2) const;
    bool RowClear(int y, int x1, int x2) const;

    // The board copy measured once when the finder is made, so that every test of the path
    // search is a look-up or two. Bit x of m_emptyInRow[y] is set when cell (x, y) is empty, bit
    // y of m_emptyInColumn[x] likewise; m_clearColumns[y1][y2] has bit x set when rows y1..y2
    // of column x are all empty, m_clearRows[x1][x2] bit y when columns x1..x2 of row y are.
    // m_emptyLeft[cell] (and so on) is the number of empty cells that follow the cell to its
    // left (right, up, down) before a tile or the edge of the grid, and m_walkLeft[cell] (and
    // so on) has the bits of those cells set: columns for left and right, rows for up and down.
    unsigned short m_emptyInRow[kBoardRows];
    unsigned char m_emptyInColumn[kBoardColumns];
    unsigned short m_clearColumns[kBoardRows][kBoardRows];
    unsigned char m_clearRows[kBoardColumns][kBoardColumns];
    unsigned char m_emptyLeft[kBoardCells];
    unsigned char m_emptyRight[kBoardCells];
    unsigned char m_emptyUp[kBoardCells];
    unsigned char m_emptyDown[kBoardCells];
    unsigned short m_walkLeft[kBoardCells];
    unsigned short m_walkRight[kBoardCells];
    unsigned char m_walkUp[kBoardCells];
    unsigned char m_walkDown[kBoardCells];
};
