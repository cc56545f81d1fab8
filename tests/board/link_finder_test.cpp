/*
 * Checks the link finder on small drawn boards whose expected answers are written beside them. The
 * first part calls FindPath on two chosen cells and compares the points, which pins the order in
 * which routes are tried as well as whether one exists. The segment test follows on its own. The
 * last part covers construction and grouping, then runs ComputeLinks and reads its results: the
 * table, looked up from either cell of a pair, and the list, walked with GetFirstLink and then
 * GetNextLink.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/link_finder.h"
#include "board_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;  // (column, row)

// Turns the points into text so that a failed comparison prints both routes in readable form. An
// empty list gives "none", which keeps a missing path visible in the message.
std::string FormatPoints(const Points& points) {
    if (points.empty()) return "none";
    std::string text;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i) text += ' ';
        text += "(" + std::to_string(points[i].first) + "," + std::to_string(points[i].second) + ")";
    }
    return text;
}

// Tells a record that ComputeLinks left blank from one that was searched without success: the
// second also has bFound false, but its points are (-1,-1), not (0,0).
bool IsAllZero(const LinkPath& path) {
    if (path.bFound || path.nCount != 0) return false;
    for (const BlockPos& pt : path.pts)
        if (pt.x != 0 || pt.y != 0) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The path search from A to B, in its order of trial.

struct PathCase {
    const char* name;
    // Top row first. A digit is a colour, a dot an empty cell and # a blocking tile, which comes
    // out as colour 9. Cells and rows left off the end are empty.
    std::vector<std::string> rows;
    std::pair<int, int> a;  // (column, row)
    std::pair<int, int> b;
    Points expected;        // empty: no path
};

// In the case where left wins over down, A is (4,5) and B is (8,2). The corner (8,5) fails on the
// tile at (5,5) and the corner (4,2) on the tile at (4,4), so two turns are needed. Going left,
// (3,5) is no use because (3,4) holds a tile, but from (2,5) column 2 is open up to (2,2) and row
// 2 is open to B. In some cases A has the smaller cell index, so both directions of a pair are
// covered.
const std::vector<PathCase> kPathCases = {
    {"neighbours in a row are linked straight",
     {"", "", "", "...00"}, {4, 3}, {3, 3}, {{4, 3}, {3, 3}}},
    {"neighbours in a column are linked straight",
     {"", "", "", "", "......0", "......0"}, {6, 5}, {6, 4}, {{6, 5}, {6, 4}}},
    {"a row with only empty cells between is straight",
     {"", "", ".0........0"}, {10, 2}, {1, 2}, {{10, 2}, {1, 2}}},
    {"a column with only empty cells between is straight",
     {"...0", "", "", "", "", "", "", "...0"}, {3, 7}, {3, 0}, {{3, 7}, {3, 0}}},
    {"a tile between in a row: the detour above comes first",
     {"", "", "..010", "", ""}, {4, 2}, {2, 2}, {{4, 2}, {4, 1}, {2, 1}, {2, 2}}},
    {"a tile between in a row, the way up closed: the detour below",
     {"", "....#", "..010", "", ""}, {4, 2}, {2, 2}, {{4, 2}, {4, 3}, {2, 3}, {2, 2}}},
    {"a tile between in a column: the detour to the left",
     {"", ".....0", ".....#", ".....0"}, {5, 3}, {5, 1}, {{5, 3}, {4, 3}, {4, 1}, {5, 1}}},
    {"one turn: the corner in A's row comes first",
     {"", "..0", "", "", ".....0"}, {2, 1}, {5, 4}, {{2, 1}, {5, 1}, {5, 4}}},
    {"one turn from the other end: the corner in its own row",
     {"", "..0", "", "", ".....0"}, {5, 4}, {2, 1}, {{5, 4}, {2, 4}, {2, 1}}},
    {"one turn: A's row blocked, the corner in A's column",
     {"", "..0.#", "", "", ".....0"}, {2, 1}, {5, 4}, {{2, 1}, {2, 4}, {5, 4}}},
    {"one turn: the corner itself taken, the corner in A's column",
     {"", "..0..#", "", "", ".....0"}, {2, 1}, {5, 4}, {{2, 1}, {2, 4}, {5, 4}}},
    // Left, right and up are tried before down: the left detour (11 cells long) wins over
    // the down detour (9 cells), and of the left corners the nearest that serves wins.
    {"the left detour wins over a shorter one down; the nearest corner wins",
     {"", "", "........0", "", "...##", "....0#", "", ""},
     {4, 5}, {8, 2}, {{4, 5}, {2, 5}, {2, 2}, {8, 2}}},
    {"left, right and up closed: the detour down",
     {"", "", "........0", "", "...##", "...#0#", "", ""},
     {4, 5}, {8, 2}, {{4, 5}, {4, 6}, {8, 6}, {8, 2}}},
    {"an enclosed tile reaches nothing beyond its neighbours",
     {"", "", ".....#", "....#00", ".....#", "", "..........0"}, {5, 3}, {10, 6}, {}},
    {"an enclosed tile is linked straight to a neighbour of its colour",
     {"", "", ".....#", "....#00", ".....#", "", "..........0"}, {5, 3}, {6, 3}, {{5, 3}, {6, 3}}},
    {"the top row with a tile between and the grid below closed: no path around the outside",
     {"010", "###"}, {2, 0}, {0, 0}, {}},
    {"the top row with a tile between and the row below open: down and back",
     {"010"}, {2, 0}, {0, 0}, {{2, 0}, {2, 1}, {0, 1}, {0, 0}}},
    {"the bottom right corner: right and down end at once, up serves",
     {"", "", "", "", "", "", "", "............010"},
     {14, 7}, {12, 7}, {{14, 7}, {14, 6}, {12, 6}, {12, 7}}},
    {"a path of three turns is not enough",
     {"", "", "", "0#", "#", ".....#", "", ".....0"}, {0, 3}, {5, 7}, {}},
};

// Calls FindPath directly, without ComputeLinks, so A and B keep the roles given in the case.
// Swapping them can change the route: (2,1) to (5,4) turns at (5,1), while (5,4) to (2,1) turns at
// (2,4).
TEST(LinkFinderFindPath, FollowsTheOrderOfTrial) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        const Board board = MakeBoard(c.rows);
        const auto finder = NewFinder(board);
        LinkPath path{};
        // FindPath takes the row before the column, while the pairs hold the column first; hence
        // second before first.
        LinkPath& result = finder->FindPath(path, c.a.second, c.a.first, c.b.second, c.b.first);
        // The result is the caller's own record, not a copy.
        EXPECT_EQ(&result, &path);
        Points got;
        if (path.bFound)
            for (int i = 0; i < path.nCount; ++i) got.emplace_back(path.pts[i].x, path.pts[i].y);
        EXPECT_EQ(FormatPoints(got), FormatPoints(c.expected)) << FormatBoard(board);
        // Needed besides the text comparison: a record marked as found but with no points would
        // also print as "none".
        EXPECT_EQ(path.bFound, !c.expected.empty());
        // Points after the last one, and all points of a failed search, name no cell.
        for (int i = path.bFound ? path.nCount : 0; i < 4; ++i) {
            EXPECT_EQ(path.pts[i].x, -1) << "point " << i;
            EXPECT_EQ(path.pts[i].y, -1) << "point " << i;
        }
    }
}

// The record starts out as a found path with four points at (3,3). The search from (2,0) to (0,0)
// fails, because (1,0) and the row below are taken, so whatever remains of the old path would show
// up here.
TEST(LinkFinderFindPath, ResetsARecordThatHeldAPath) {
    const auto finder = NewFinder(MakeBoard({"010", "###"}));
    LinkPath path{};
    path.bFound = true;
    path.nCount = 4;
    for (BlockPos& pt : path.pts) pt = BlockPos(3, 3);
    finder->FindPath(path, 0, 2, 0, 0);
    EXPECT_FALSE(path.bFound);
    for (const BlockPos& pt : path.pts) EXPECT_EQ(std::make_pair(pt.x, pt.y), std::make_pair(-1, -1));
}

TEST(LinkFinderFindPath, CellsOutsideTheGridAreNeverLinked) {
    const auto finder = NewFinder(MakeBoard({"0.0"}));
    // Each pair lies one step past an edge of the grid of 8 rows and 15 columns. Row 0, column 15
    // is the telling one: its flat index would be 15, which is the valid cell at row 1, column 0,
    // so a range check on the index alone would let it through.
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {8, 0}, {0, 15}}) {
        LinkPath path{};
        finder->FindPath(path, 0, 0, row, col);
        EXPECT_FALSE(path.bFound) << row << "," << col;
        // The outside cell is now the start and a real tile the end, since both ends have to be
        // checked.
        finder->FindPath(path, row, col, 0, 2);
        EXPECT_FALSE(path.bFound) << row << "," << col;
    }
}

// ---------------------------------------------------------------------------------------------
// The segment test.

struct LineCase {
    // A skipped end is left out of the test for tiles. Callers skip an end that holds one of the
    // two tiles to be linked, which would otherwise block its own path.
    bool bSkipStart, bSkipEnd;
    // Column before row here, unlike the arguments of FindPath.
    int x1, y1, x2, y2;
    bool expected;
};

TEST(LinkFinderIsLineClear, TestsTheCellsBetweenTheMovedEnds) {
    // Row 0: tiles at columns 0 and 3, column 5: tiles at rows 2 and 6.
    const auto finder = NewFinder(MakeBoard({"0..0", "", ".....1", "", "", "", ".....1"}));
    // Two results are easy to break. A pair of ends in neither one row nor one column counts as
    // clear, so a true result does not prove that the ends are in line. An end outside the grid
    // gives false even when it is skipped: (14,0) to (15,0) with both ends skipped has no cell
    // left to test and still fails, whereas the neighbours (0,0) and (1,0) pass.
    const std::vector<LineCase> cases = {
        {true, true, 0, 0, 3, 0, true},     // only the two empty cells between
        {true, false, 0, 0, 3, 0, false},   // the end is a tile
        {false, true, 0, 0, 3, 0, false},   // the start is a tile
        {true, true, 3, 0, 0, 0, true},     // the same from right to left
        {true, false, 3, 0, 0, 0, false},
        {false, true, 1, 0, 3, 0, true},
        {false, false, 1, 0, 2, 0, true},
        {false, false, 2, 0, 2, 0, true},   // one empty cell, both ends included
        {false, false, 3, 0, 3, 0, false},  // one tile, both ends included
        {true, true, 0, 0, 1, 0, true},     // neighbours, both skipped: nothing is tested
        {true, true, 4, 0, 2, 0, false},    // one cell between, a tile
        {true, true, 5, 1, 5, 3, false},
        {true, true, 5, 2, 5, 6, true},     // a column, downwards
        {true, true, 5, 6, 5, 2, true},     // and upwards
        {false, true, 5, 2, 5, 6, false},
        {true, false, 5, 6, 5, 2, false},
        {true, false, 5, 2, 5, 6, false},
        {false, false, 5, 3, 5, 5, true},
        {false, false, 5, 0, 5, 7, false},
        {false, false, 14, 0, 14, 7, true},  // the last column, whole
        {false, false, 0, 7, 14, 7, true},   // the last row, whole
        {false, false, 0, 0, 3, 2, true},    // neither one row nor one column
        {false, false, -1, 0, 2, 0, false},  // outside the grid
        {false, false, 5, 0, 5, 8, false},
        {true, true, 14, 0, 15, 0, false},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(finder->IsLineClear(c.bSkipStart, c.bSkipEnd, c.x1, c.y1, c.x2, c.y2), c.expected)
            << "skip " << c.bSkipStart << c.bSkipEnd << " (" << c.x1 << "," << c.y1 << ") to ("
            << c.x2 << "," << c.y2 << ")";
    }
}

// ---------------------------------------------------------------------------------------------
// Construction, groups, the table and the list.

TEST(LinkFinder, ConstructionCopiesTheBoardAndMarksEveryPointUnset) {
    Board board = MakeBoard({"01", "..2"});
    int cells[kBoardCells];
    std::copy(board.begin(), board.end(), cells);
    const auto finder = std::make_unique<CLinkFinder>(cells);
    cells[0] = 5;  // later changes of the game's board do not reach the finder
    EXPECT_EQ(finder->m_nBoard[0], 0);
    EXPECT_EQ(finder->m_nBoard[1], 1);
    // Row 1, column 2 is index 1 * 15 + 2 = 17.
    EXPECT_EQ(finder->m_nBoard[17], 2);
    EXPECT_EQ(finder->m_nBoard[2], kEmptyCell);

    // Left, right, up, down as (column, row) steps. The order matters as much as the values, since
    // the two-turn search tries the directions in this order and takes the first that serves.
    const std::pair<int, int> dirs[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::make_pair(finder->m_dirs[i].x, finder->m_dirs[i].y), dirs[i]) << i;

    // Counts the points that are not (-1,-1) over the whole table, so that a fault gives one
    // failure with a number instead of one for each of its thousands of points.
    int nSet = 0;
    for (const auto& cell : finder->m_paths)
        for (const auto& row : cell)
            for (const LinkPath& path : row)
                for (const BlockPos& pt : path.pts) nSet += pt.x != -1 || pt.y != -1;
    EXPECT_EQ(nSet, 0);
    EXPECT_TRUE(finder->m_mapGroups.empty());
    EXPECT_TRUE(finder->m_lstLinks.empty());
    EXPECT_EQ(finder->GetNextLink(), nullptr);  // the cursor stands on nothing yet
}

TEST(LinkFinder, GroupsByColourAscendingWithCellsInDescendingIndex) {
    // Any value other than -1 is a tile, colour 12 included.
    Board board = MakeBoard({"3.1", "", "1..3", "", "", "", "", ".............13"});
    // Set by index, because a drawn row has one character per cell and cannot spell 12.
    board[CellIndex(5, 5)] = 12;
    const auto finder = NewFinder(board);
    finder->BuildGroups();
    // Copied into vectors so that the comparison covers the order of the colours and of the cells
    // within each, not just their presence.
    std::vector<std::pair<int, std::vector<int>>> groups;
    for (const auto& [colour, cells] : finder->m_mapGroups) {
        std::vector<int> indexes;
        for (const BlockPos& pos : cells) indexes.push_back(CellIndex(pos.x, pos.y));
        groups.emplace_back(colour, indexes);
    }
    // Index is row * 15 + column. Colour 1 stands at (13,7), (0,2) and (2,0), which gives 118, 30
    // and 2.
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {1, {118, 30, 2}}, {3, {119, 33, 0}}, {12, {80}}};
    EXPECT_EQ(groups, expected);
    finder->BuildGroups();  // a rebuild starts afresh
    // Would be 6 if the second call added to the old groups.
    EXPECT_EQ(finder->m_mapGroups.at(1).size(), 3u);
}

// The two tiles are cells 65 and 17. The turn at (2,4) shows that the search started from 65;
// started from 17 it would turn at (5,1).
TEST(LinkFinder, StoresEachPairUnderBothCellsFromTheLargerIndex) {
    const auto finder = NewFinder(MakeBoard({"", "..0", "", "", ".....0"}));
    EXPECT_TRUE(finder->ComputeLinks());
    // The first subscript is the flat index of one cell, the other two are the row and column of
    // the other cell.
    const LinkPath& fromLarger = finder->m_paths[CellIndex(5, 4)][1][2];
    const LinkPath& fromSmaller = finder->m_paths[CellIndex(2, 1)][4][5];
    EXPECT_EQ(FormatPath(fromLarger), "(5,4) (2,4) (2,1)");
    EXPECT_EQ(FormatPath(fromSmaller), "(5,4) (2,4) (2,1)");
    // Compares the whole record, so the unused point has to agree as well.
    EXPECT_EQ(std::memcmp(&fromLarger, &fromSmaller, sizeof(LinkPath)), 0);
    EXPECT_EQ(fromLarger.pts[3].x, -1);
    EXPECT_EQ(fromLarger.pts[3].y, -1);
}

TEST(LinkFinder, EveryOtherRecordIsAllZero) {
    // Colour 0 at (0,0) and (4,0), colour 1 at (2,0); (1,0) is empty.
    const auto finder = NewFinder(MakeBoard({"0.1.0"}));
    // Needed before the checks below: straight after construction the points are (-1,-1), and it
    // is this call that leaves the unused records at zero.
    finder->ComputeLinks();
    EXPECT_TRUE(IsAllZero(finder->m_paths[0][0][2]));    // different colours
    EXPECT_TRUE(IsAllZero(finder->m_paths[2][0][4]));
    EXPECT_TRUE(IsAllZero(finder->m_paths[0][0][0]));    // a cell with itself
    EXPECT_TRUE(IsAllZero(finder->m_paths[4][0][4]));
    EXPECT_TRUE(IsAllZero(finder->m_paths[1][0][4]));    // an empty cell
    EXPECT_TRUE(IsAllZero(finder->m_paths[4][0][1]));
    EXPECT_TRUE(IsAllZero(finder->m_paths[4][7][14]));
    // The only pair on the board. Its route goes down and back because the tile at (2,0) blocks
    // the row, and it shows that the table was filled and not merely cleared.
    EXPECT_EQ(FormatPath(finder->m_paths[0][0][4]), "(4,0) (4,1) (0,1) (0,0)");
}

// A pair that was searched without success keeps points of (-1,-1), unlike the all-zero records of
// cells that are no pair. It is stored under both cells but does not enter the list.
TEST(LinkFinder, AnUnlinkablePairIsStoredAsNotFound) {
    const auto finder = NewFinder(MakeBoard({"010", "###"}));
    finder->ComputeLinks();
    const LinkPath& path = finder->m_paths[CellIndex(0, 0)][0][2];
    EXPECT_FALSE(path.bFound);
    EXPECT_FALSE(finder->m_paths[CellIndex(2, 0)][0][0].bFound);
    for (const BlockPos& pt : path.pts) EXPECT_EQ(std::make_pair(pt.x, pt.y), std::make_pair(-1, -1));
    for (const LinkPath& link : finder->m_lstLinks)  // only the blockers of row 1 are linked
        EXPECT_EQ(finder->m_nBoard[CellIndex(link.pts[0].x, link.pts[0].y)], 9);
}

TEST(LinkFinder, ListsLinksByColourThenLargerCellThenOtherCell) {
    // Colour 7 at cells 3, 17 and 40, all pairs linkable; colour 2 at cells 100 and 110.
    Board board = MakeBoard({});
    // Colour 7 is placed first and on the lower cells, so neither the order of placing nor the
    // cell index could put colour 2 at the front of the list by chance.
    for (int index : {3, 17, 40}) board[index] = 7;
    for (int index : {100, 110}) board[index] = 2;
    const auto finder = NewFinder(board);
    EXPECT_TRUE(finder->ComputeLinks());
    std::vector<std::pair<int, int>> pairs;
    for (LinkPath* link = finder->GetFirstLink(); link; link = finder->GetNextLink()) {
        ASSERT_TRUE(link->bFound);
        // These have to stop the test: the next line uses nCount - 1 as a subscript, and a count
        // of 0 or above 4 would read outside the four points.
        ASSERT_GE(link->nCount, 2);
        ASSERT_LE(link->nCount, 4);
        pairs.emplace_back(CellIndex(link->pts[0].x, link->pts[0].y),
                           CellIndex(link->pts[link->nCount - 1].x, link->pts[link->nCount - 1].y));
    }
    // Colour 2 comes first with its one pair. In colour 7 the larger cell descends, and for each
    // the other cell descends too: 40 with 17, 40 with 3, then 17 with 3.
    const std::vector<std::pair<int, int>> expected = {{110, 100}, {40, 17}, {40, 3}, {17, 3}};
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(finder->GetNextLink(), nullptr);  // still nothing after the end
    LinkPath* first = finder->GetFirstLink();   // a new walk starts at the front again
    ASSERT_NE(first, nullptr);
    // Compares addresses: the walk hands out the list's own elements, so a pointer is good only as
    // long as the list keeps them.
    EXPECT_EQ(first, &finder->m_lstLinks.front());
    EXPECT_EQ(finder->GetNextLink(), &*std::next(finder->m_lstLinks.begin()));
    // m_tmpPath is left equal to the last link in the list, here the one from 17 to 3.
    EXPECT_EQ(std::memcmp(&finder->m_tmpPath, &finder->m_lstLinks.back(), sizeof(LinkPath)), 0);
}

// Covers a board with no colour group at all, one with a single group of one tile, and one with
// ten such groups.
TEST(LinkFinder, ABoardWithoutPairsHasNoLinks) {
    Board singletons = MakeBoard({"0123456789"});
    const std::vector<std::pair<const char*, Board>> boards = {
        {"empty board", MakeBoard({})},
        {"a single tile", MakeBoard({"", "", "", ".......4"})},
        {"every colour once", singletons},
    };
    for (const auto& [name, board] : boards) {
        SCOPED_TRACE(name);
        const auto finder = NewFinder(board);
        EXPECT_FALSE(finder->ComputeLinks());
        EXPECT_TRUE(finder->m_lstLinks.empty());
        // Both calls give null on an empty list, so a walk over it ends before its first step.
        EXPECT_EQ(finder->GetFirstLink(), nullptr);
        EXPECT_EQ(finder->GetNextLink(), nullptr);
    }
}

TEST(LinkFinder, AnEnclosedTileIsLinkedOnlyToItsNeighbour) {
    const auto finder = NewFinder(
        MakeBoard({"", "", ".....#", "....#00", ".....#", "", "..........0"}));
    EXPECT_TRUE(finder->ComputeLinks());
    const int enclosed = CellIndex(5, 3);
    // Looked up from cell 50, yet the path begins at (6,3), since that is cell 51, the larger
    // index of the pair.
    EXPECT_EQ(FormatPath(finder->m_paths[enclosed][3][6]), "(6,3) (5,3)");
    EXPECT_FALSE(finder->m_paths[enclosed][6][10].bFound);
    // The outer neighbour at (6,3) is still reachable: from (10,6) along row 6 to column 6, then
    // up through the empty cells (6,5) and (6,4).
    EXPECT_EQ(FormatPath(finder->m_paths[CellIndex(10, 6)][3][6]), "(10,6) (6,6) (6,3)");
}

}  // namespace
