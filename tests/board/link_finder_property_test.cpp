// The link finder against two searches of its own kind written here: a breadth-first search over
// straight runs (which pairs can be linked at all) and a plain cell-by-cell walk of the order of
// trial (which path each pair gets). Every board is random but seeded, so a failure repeats.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/link_finder.h"
#include "board_fixture.h"

namespace {

constexpr int kBoardsPerColourCount = 3400;

bool InGrid(int x, int y) {
    return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows;
}

bool Empty(const Board& board, int x, int y) {
    return board[CellIndex(x, y)] == kEmptyCell;
}

// Every cell that a path of at most three straight segments through empty cells of the grid
// joins to the tile at `start`: rays from the tile give the cells one segment away, rays from
// those the cells two segments away, and so on; a ray ends at the first tile, which it reaches.
std::vector<bool> ReachableTiles(const Board& board, int start) {
    const int dx[4] = {-1, 1, 0, 0};
    const int dy[4] = {0, 0, -1, 1};
    std::vector<int> segments(kBoardCells, 99);
    std::vector<bool> reached(kBoardCells, false);
    std::vector<int> frontier = {start};
    segments[start] = 0;
    for (int s = 1; s <= 3 && !frontier.empty(); ++s) {
        std::vector<int> next;
        for (int from : frontier) {
            for (int d = 0; d < 4; ++d) {
                int x = from % kBoardColumns + dx[d];
                int y = from / kBoardColumns + dy[d];
                for (; InGrid(x, y); x += dx[d], y += dy[d]) {
                    const int cell = CellIndex(x, y);
                    if (!Empty(board, x, y)) {
                        if (cell != start) reached[cell] = true;
                        break;
                    }
                    if (segments[cell] > s) {
                        segments[cell] = s;
                        next.push_back(cell);
                    }
                }
            }
        }
        frontier = std::move(next);
    }
    return reached;
}

// The segment test done cell by cell.
bool PlainLineClear(const Board& board, bool skipStart, bool skipEnd, int x1, int y1, int x2,
                    int y2) {
    if (x1 != x2 && y1 != y2) return true;
    const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    const int length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = skipStart ? 1 : 0; i <= length - (skipEnd ? 1 : 0); ++i)
        if (!Empty(board, x1 + i * dx, y1 + i * dy)) return false;
    return true;
}

// The order of trial walked plainly: straight, the corner in A's row, the corner in A's
// column, then two turns leaving A to the left, right, up and down, nearest corner first.
struct PlainResult {
    int n = 0;  // 0: no path
    BlockPos pts[4];
};

PlainResult PlainPath(const Board& board, int x1, int y1, int x2, int y2) {
    const BlockPos a(x1, y1), b(x2, y2);
    if ((x1 == x2 || y1 == y2) && PlainLineClear(board, true, true, x1, y1, x2, y2)) return {2, {a, b}};
    const BlockPos corners[2] = {BlockPos(x2, y1), BlockPos(x1, y2)};
    for (const BlockPos& c : corners) {
        if (Empty(board, c.x, c.y) && PlainLineClear(board, true, false, x1, y1, c.x, c.y) &&
            PlainLineClear(board, false, true, c.x, c.y, x2, y2))
            return {3, {a, c, b}};
    }
    const int dx[4] = {-1, 1, 0, 0};
    const int dy[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
        for (int k = 1;; ++k) {
            const BlockPos p(x1 + k * dx[d], y1 + k * dy[d]);
            if (!InGrid(p.x, p.y) || !Empty(board, p.x, p.y)) break;
            if (!PlainLineClear(board, true, false, x1, y1, p.x, p.y)) break;
            const BlockPos q = d < 2 ? BlockPos(p.x, y2) : BlockPos(x2, p.y);
            if (Empty(board, q.x, q.y) && PlainLineClear(board, false, false, p.x, p.y, q.x, q.y) &&
                PlainLineClear(board, false, true, q.x, q.y, x2, y2))
                return {4, {a, p, q, b}};
        }
    }
    return {};
}

// What is wrong with a found path from cell `from` to cell `to`, or null when it is sound.
const char* PathFault(const Board& board, const LinkPath& path, int from, int to) {
    if (!path.bFound) return "not found";
    const int n = path.nCount;
    if (n < 2 || n > 4) return "nCount outside 2 to 4";
    for (int i = 0; i < 4; ++i) {
        const BlockPos& pt = path.pts[i];
        if (i >= n) {
            if (pt.x != -1 || pt.y != -1) return "point after the end is not (-1,-1)";
        } else if (!InGrid(pt.x, pt.y)) {
            return "point outside the grid";
        }
    }
    if (CellIndex(path.pts[0].x, path.pts[0].y) != from) return "does not start at the larger cell";
    if (CellIndex(path.pts[n - 1].x, path.pts[n - 1].y) != to) return "does not end at the other cell";
    for (int i = 1; i + 1 < n; ++i)
        if (!Empty(board, path.pts[i].x, path.pts[i].y)) return "a corner holds a tile";
    for (int i = 0; i + 1 < n; ++i) {
        const BlockPos& s = path.pts[i];
        const BlockPos& t = path.pts[i + 1];
        if (s.x == t.x && s.y == t.y) return "a segment of no length";
        if (s.x != t.x && s.y != t.y) return "a segment that is neither a row nor a column";
        if (i > 0 && ((s.x == t.x) == (path.pts[i - 1].x == s.x))) return "two segments in one line";
        if (!PlainLineClear(board, true, true, s.x, s.y, t.x, t.y)) return "a tile on a segment";
    }
    return nullptr;
}

bool IsAllZero(const LinkPath& path) {
    static const LinkPath zero = [] {
        LinkPath p;
        std::memset(static_cast<void*>(&p), 0, sizeof p);
        return p;
    }();
    return std::memcmp(&path, &zero, sizeof path) == 0;
}

Board RandomBoard(std::mt19937& rng, int colours) {
    std::uniform_real_distribution<double> rate(0.0, 1.0);
    std::uniform_int_distribution<int> colour(0, colours - 1);
    const double fill = rate(rng);
    Board board;
    for (int& cell : board) cell = rate(rng) < fill ? colour(rng) : kEmptyCell;
    return board;
}

// Checks one board; returns the faults found, each naming the pair.
// The finder is made anew for every board in one reused place (`slot`), which keeps the
// sanitizer builds from mapping fresh memory for each of the many boards.
std::vector<std::string> CheckBoard(std::optional<CLinkFinder>& slot, const Board& board,
                                    bool checkOtherRecords) {
    std::vector<std::string> faults;
    auto fault = [&](int a, int b, const std::string& what) {
        std::ostringstream text;
        text << "pair " << a << " (" << a % kBoardColumns << "," << a / kBoardColumns << ") - " << b
             << " (" << b % kBoardColumns << "," << b / kBoardColumns << "): " << what;
        faults.push_back(text.str());
    };
    int cells[kBoardCells];
    std::copy(board.begin(), board.end(), cells);
    CLinkFinder* finder = &slot.emplace(cells);
    const bool anyLink = finder->ComputeLinks();

    // The list the finder should hold: colours ascending, then A and B in descending index.
    std::vector<std::pair<int, int>> expectedList;
    for (int colour = 0; colour <= 9; ++colour) {
        for (int a = kBoardCells - 1; a >= 0; --a) {
            if (board[a] != colour) continue;
            const std::vector<bool> reached = ReachableTiles(board, a);
            for (int b = a - 1; b >= 0; --b) {
                if (board[b] != colour) continue;
                const int ax = a % kBoardColumns, ay = a / kBoardColumns;
                const int bx = b % kBoardColumns, by = b / kBoardColumns;
                const LinkPath& path = finder->m_paths[a][by][bx];
                if (std::memcmp(&path, &finder->m_paths[b][ay][ax], sizeof path) != 0)
                    fault(a, b, "the two lookups differ");
                if (path.bFound != reached[b]) {
                    fault(a, b, std::string("finder says ") + (path.bFound ? "linked" : "not linked") +
                                    ", search says " + (reached[b] ? "linked" : "not linked"));
                    continue;
                }
                const PlainResult plain = PlainPath(board, ax, ay, bx, by);
                if (!path.bFound) {
                    if (plain.n) fault(a, b, "the plain walk finds a path");
                    for (const BlockPos& pt : path.pts)
                        if (pt.x != -1 || pt.y != -1) {
                            fault(a, b, "a record without a path names a cell");
                            break;
                        }
                    continue;
                }
                expectedList.emplace_back(a, b);
                if (const char* what = PathFault(board, path, a, b))
                    fault(a, b, what + (": " + FormatPath(path)));
                bool same = path.nCount == plain.n;
                for (int i = 0; same && i < path.nCount; ++i)
                    same = path.pts[i].x == plain.pts[i].x && path.pts[i].y == plain.pts[i].y;
                if (!same) {
                    LinkPath plainPath;
                    plainPath.bFound = plain.n > 0;
                    plainPath.nCount = plain.n;
                    for (int i = 0; i < plain.n; ++i) plainPath.pts[i] = plain.pts[i];
                    fault(a, b, "path " + FormatPath(path) + ", order of trial gives " +
                                    FormatPath(plainPath));
                }
            }
        }
    }
    if (anyLink != !expectedList.empty()) faults.push_back("ComputeLinks gives the wrong result");

    std::vector<std::pair<int, int>> list;
    for (LinkPath* link = finder->GetFirstLink(); link; link = finder->GetNextLink()) {
        const int a = CellIndex(link->pts[0].x, link->pts[0].y);
        const int n = std::min(std::max(link->nCount, 1), 4);
        const int b = CellIndex(link->pts[n - 1].x, link->pts[n - 1].y);
        if (a < 0 || a >= kBoardCells || b < 0 || b >= kBoardCells ||
            std::memcmp(link, &finder->m_paths[a][b / kBoardColumns][b % kBoardColumns],
                        sizeof(LinkPath)) != 0) {
            faults.push_back("a listed link differs from its table record: " + FormatPath(*link));
        }
        list.emplace_back(a, b);
    }
    if (list != expectedList) faults.push_back("the list of links is not in hint order");

    if (checkOtherRecords) {
        for (int a = 0; a < kBoardCells; ++a) {
            for (int b = 0; b < kBoardCells; ++b) {
                if (a != b && board[a] != kEmptyCell && board[a] == board[b]) continue;
                if (!IsAllZero(finder->m_paths[a][b / kBoardColumns][b % kBoardColumns]))
                    fault(a, b, "a record outside the same-colour pairs is not all zero");
            }
        }
    }
    return faults;
}

class LinkFinderProperty : public testing::TestWithParam<int> {};

TEST_P(LinkFinderProperty, AgreesWithAnIndependentSearchOnRandomBoards) {
    const int colours = GetParam();
    std::mt19937 rng(20261219u + static_cast<unsigned>(colours));
    const auto slot = std::make_unique<std::optional<CLinkFinder>>();
    int failedBoards = 0;
    long pairsChecked = 0;
    for (int i = 0; i < kBoardsPerColourCount && failedBoards < 3; ++i) {
        const Board board = RandomBoard(rng, colours);
        for (int c = 0; c < colours; ++c) {
            const long n = std::count(board.begin(), board.end(), c);
            pairsChecked += n * (n - 1) / 2;
        }
        const std::vector<std::string> faults = CheckBoard(*slot, board, i % 8 == 0);
        if (faults.empty()) continue;
        ++failedBoards;
        std::string text;
        for (size_t f = 0; f < faults.size() && f < 10; ++f) text += "  " + faults[f] + "\n";
        ADD_FAILURE() << "board " << i << " of " << colours << " colours:\n"
                      << FormatBoard(board) << text;
    }
    // The boards must have put the finder to work: many pairs, not a few.
    if (failedBoards == 0) {
        EXPECT_GT(pairsChecked, 100L * kBoardsPerColourCount / colours);
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, LinkFinderProperty, testing::Values(2, 6, 10),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Colours";
                         });

}  // namespace
