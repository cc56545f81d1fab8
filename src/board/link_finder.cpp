#include "board/link_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

bool InGrid(int x, int y) {
    return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows;
}

int CellIndex(const BlockPos& pos) {
    return pos.y * kBoardColumns + pos.x;
}

// Bits lo..hi set (0 <= lo, lo - 1 <= hi < 31); none when hi = lo - 1.
unsigned Span(int lo, int hi) {
    return ((1u << (hi + 1)) - 1) & ~((1u << lo) - 1);
}

// The outcome of one path search in a word: the number of points (0 when there is no path)
// in bits 0-2, then the first corner's column and row in bits 3-6 and 7-9 and the second
// corner's in bits 10-13 and 14-16.
using PathShape = unsigned;

PathShape ShapeOf(int nCount, int cx1 = 0, int cy1 = 0, int cx2 = 0, int cy2 = 0) {
    return static_cast<unsigned>(nCount) | static_cast<unsigned>(cx1) << 3 |
           static_cast<unsigned>(cy1) << 7 | static_cast<unsigned>(cx2) << 10 |
           static_cast<unsigned>(cy2) << 14;
}

// Writes the record of the path of that shape from A to B: nCount 0 and all points (-1, -1)
// when there is no path. Every field is stored directly, so that copies of one record can be
// written one after the other without reading any of them back.
inline void WriteRecord(LinkPath& path, PathShape shape, const BlockPos& a, const BlockPos& b) {
    const int nCount = static_cast<int>(shape & 7u);
    const BlockPos c1(static_cast<int>(shape >> 3 & 15u), static_cast<int>(shape >> 7 & 7u));
    const BlockPos c2(static_cast<int>(shape >> 10 & 15u), static_cast<int>(shape >> 14 & 7u));
    const BlockPos none;
    path.bFound = nCount != 0;
    path.nCount = nCount;
    path.pts[0] = nCount ? a : none;
    path.pts[1] = nCount == 2 ? b : (nCount ? c1 : none);
    path.pts[2] = nCount == 3 ? b : (nCount == 4 ? c2 : none);
    path.pts[3] = nCount == 4 ? b : none;
}

}  // namespace

CLinkFinder::CLinkFinder(const int (&nBoard)[kBoardCells])
    : m_tmpPath(), m_itLink(m_lstLinks.end()) {
    // Every record of m_paths is already made with its points naming no cell (BlockPos's own
    // constructor, one pass over the table); ComputeLinks sets every field of every record.
    std::copy(std::begin(nBoard), std::end(nBoard), m_nBoard);
    m_dirs[0] = BlockPos(-1, 0);
    m_dirs[1] = BlockPos(1, 0);
    m_dirs[2] = BlockPos(0, -1);
    m_dirs[3] = BlockPos(0, 1);

    std::fill(std::begin(m_emptyInRow), std::end(m_emptyInRow), 0);
    std::fill(std::begin(m_emptyInColumn), std::end(m_emptyInColumn), 0);
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            if (!IsEmpty(x, y)) continue;
            m_emptyInRow[y] |= static_cast<unsigned short>(1u << x);
            m_emptyInColumn[x] |= static_cast<unsigned char>(1u << y);
        }
    }
    for (int y1 = 0; y1 < kBoardRows; ++y1) {
        unsigned nClear = Span(0, kBoardColumns - 1);
        for (int y2 = y1; y2 < kBoardRows; ++y2) {
            nClear &= m_emptyInRow[y2];
            m_clearColumns[y1][y2] = static_cast<unsigned short>(nClear);
        }
    }
    for (int x1 = 0; x1 < kBoardColumns; ++x1) {
        unsigned nClear = Span(0, kBoardRows - 1);
        for (int x2 = x1; x2 < kBoardColumns; ++x2) {
            nClear &= m_emptyInColumn[x2];
            m_clearRows[x1][x2] = static_cast<unsigned char>(nClear);
        }
    }
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0, nRun = 0; x < kBoardColumns; ++x) {
            m_emptyLeft[y * kBoardColumns + x] = static_cast<unsigned char>(nRun);
            nRun = IsEmpty(x, y) ? nRun + 1 : 0;
        }
        for (int x = kBoardColumns - 1, nRun = 0; x >= 0; --x) {
            m_emptyRight[y * kBoardColumns + x] = static_cast<unsigned char>(nRun);
            nRun = IsEmpty(x, y) ? nRun + 1 : 0;
        }
    }
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0, nRun = 0; y < kBoardRows; ++y) {
            m_emptyUp[y * kBoardColumns + x] = static_cast<unsigned char>(nRun);
            nRun = IsEmpty(x, y) ? nRun + 1 : 0;
        }
        for (int y = kBoardRows - 1, nRun = 0; y >= 0; --y) {
            m_emptyDown[y * kBoardColumns + x] = static_cast<unsigned char>(nRun);
            nRun = IsEmpty(x, y) ? nRun + 1 : 0;
        }
    }
    for (int nCell = 0; nCell < kBoardCells; ++nCell) {
        const int x = nCell % kBoardColumns;
        const int y = nCell / kBoardColumns;
        m_walkLeft[nCell] = static_cast<unsigned short>(Span(x - m_emptyLeft[nCell], x - 1));
        m_walkRight[nCell] = static_cast<unsigned short>(Span(x + 1, x + m_emptyRight[nCell]));
        m_walkUp[nCell] = static_cast<unsigned char>(Span(y - m_emptyUp[nCell], y - 1));
        m_walkDown[nCell] = static_cast<unsigned char>(Span(y + 1, y + m_emptyDown[nCell]));
    }
}

CLinkFinder::~CLinkFinder() {
    for (auto& group : m_mapGroups) group.second.clear();
    m_mapGroups.clear();
    m_lstLinks.clear();
}

bool CLinkFinder::ColumnClear(int x, int y1, int y2) const {
    return (m_clearColumns[y1][y2] >> x) & 1u;
}

bool CLinkFinder::RowClear(int y, int x1, int x2) const {
    return (m_clearRows[x1][x2] >> y) & 1u;
}

bool CLinkFinder::IsLineClear(bool bSkipStart, bool bSkipEnd, int x1, int y1, int x2,
                              int y2) const {
    if (!InGrid(x1, y1) || !InGrid(x2, y2)) return false;
    if (x1 == x2) {
        int nStart = y1;
        int nEnd = y2;
        if (y1 < y2) {
            if (bSkipEnd) --nEnd;
            if (bSkipStart) ++nStart;
            if (nStart > nEnd) return true;
            return ColumnClear(x1, nStart, nEnd);
        }
        if (bSkipEnd) ++nEnd;
        if (bSkipStart) --nStart;
        if (nStart < nEnd) return true;
        return ColumnClear(x1, nEnd, nStart);
    }
    if (y1 == y2) {
        int nStart = x1;
        int nEnd = x2;
        if (x1 < x2) {
            if (bSkipEnd) --nEnd;
            if (bSkipStart) ++nStart;
            if (nStart > nEnd) return true;
            return RowClear(y1, nStart, nEnd);
        }
        if (bSkipEnd) ++nEnd;
        if (bSkipStart) --nStart;
        if (nStart < nEnd) return true;
        return RowClear(y1, nEnd, nStart);
    }
    return true;
}

LinkPath& CLinkFinder::FindPath(LinkPath& path, int y1, int x1, int y2, int x2) const {
    const PathShape shape =
        InGrid(x1, y1) && InGrid(x2, y2) ? SearchPath(x1, y1, x2, y2) : ShapeOf(0);
    if (shape == 0) {
        // Nothing found: the points name no cell and nCount is left as it was.
        path.bFound = false;
        for (BlockPos& pt : path.pts) pt = BlockPos();
        return path;
    }
    WriteRecord(path, shape, BlockPos(x1, y1), BlockPos(x2, y2));
    return path;
}

unsigned CLinkFinder::SearchPath(int x1, int y1, int x2, int y2) const {
    const int nA = y1 * kBoardColumns + x1;
    const int nB = y2 * kBoardColumns + x2;
    // The empty cells that A and B see along their row and their column.
    const unsigned nRowA = m_walkLeft[nA] | m_walkRight[nA];
    const unsigned nColumnA = m_walkUp[nA] | m_walkDown[nA];
    const unsigned nRowB = m_walkLeft[nB] | m_walkRight[nB];
    const unsigned nColumnB = m_walkUp[nB] | m_walkDown[nB];

    // Straight: every cell between A and B is empty.
    if (y1 == y2) {
        const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
        if (dx - 1 <= (x2 < x1 ? m_emptyLeft[nA] : m_emptyRight[nA])) return ShapeOf(2);
    } else if (x1 == x2) {
        const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
        if (dy - 1 <= (y2 < y1 ? m_emptyUp[nA] : m_emptyDown[nA])) return ShapeOf(2);
    }

    // One turn: the corner C in A's row (B's column), then the one in A's column. C serves when
    // A sees it along its row and B along its column (or the other way round): then C is empty
    // and both legs run over empty cells. A or B itself is never seen.
    if ((nRowA >> x2) & (nColumnB >> y1) & 1u) return ShapeOf(3, x2, y1);
    if ((nColumnA >> y2) & (nRowB >> x1) & 1u) return ShapeOf(3, x1, y2);

    // Two turns: the walk from A in each direction passes empty cells only, up to the first
    // tile or the edge; each cell P of it is a first corner, nearest first, and the second
    // corner Q lies in B's row (after a sideways leg) or B's column (after a leg up or down). Q
    // serves when B sees it and the leg from P to Q, both included, is empty. The cells of a
    // walk that serve are found at once as the bits of a mask.
    const unsigned nReachX = nRowB & m_clearColumns[std::min(y1, y2)][std::max(y1, y2)];
    const unsigned nReachY = nColumnB & m_clearRows[std::min(x1, x2)][std::max(x1, x2)];
    const unsigned nServe[4] = {
        nReachX & m_walkLeft[nA],
        nReachX & m_walkRight[nA],
        nReachY & m_walkUp[nA],
        nReachY & m_walkDown[nA],
    };
    if ((nServe[0] | nServe[1] | nServe[2] | nServe[3]) == 0) return ShapeOf(0);
    for (const BlockPos& dir : m_dirs) {
        // The nearest serving corner of this direction: the highest bit below A going left or
        // up, the lowest above A going right or down.
        if (dir.y == 0) {
            const unsigned nCorners = nServe[dir.x < 0 ? 0 : 1];
            if (!nCorners) continue;
            const int px = dir.x < 0 ? std::bit_width(nCorners) - 1 : std::countr_zero(nCorners);
            return ShapeOf(4, px, y1, px, y2);
        }
        const unsigned nCorners = nServe[dir.y < 0 ? 2 : 3];
        if (!nCorners) continue;
        const int py = dir.y < 0 ? std::bit_width(nCorners) - 1 : std::countr_zero(nCorners);
        return ShapeOf(4, x1, py, x2, py);
    }
    return ShapeOf(0);
}

void CLinkFinder::BuildGroups() {
    for (auto& group : m_mapGroups) group.second.clear();
    m_mapGroups.clear();
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            const int nValue = m_nBoard[y * kBoardColumns + x];
            if (nValue != kEmptyCell) m_mapGroups[nValue].push_front(BlockPos(x, y));
        }
    }
}

bool CLinkFinder::ComputeLinks() {
    BuildGroups();
    m_lstLinks.clear();
    m_itLink = m_lstLinks.end();
    std::memset(static_cast<void*>(m_paths), 0, sizeof m_paths);

    bool bAny = false;
    for (const auto& group : m_mapGroups) {
        const std::list<BlockPos>& cells = group.second;
        // Each pair once: A from the largest index down, B every later (smaller) cell. The
        // record is what FindPath from A to B gives on a fresh record (nCount 0 when nothing
        // is found), stored under both cells and, when found, appended to the list by way of
        // m_tmpPath.
        for (auto itA = cells.begin(); itA != cells.end(); ++itA) {
            const BlockPos a = *itA;
            for (auto itB = std::next(itA); itB != cells.end(); ++itB) {
                const BlockPos b = *itB;
                const PathShape shape = SearchPath(a.x, a.y, b.x, b.y);
                WriteRecord(m_paths[CellIndex(a)][b.y][b.x], shape, a, b);
                WriteRecord(m_paths[CellIndex(b)][a.y][a.x], shape, a, b);
                if (shape != 0) {
                    WriteRecord(m_tmpPath, shape, a, b);
                    m_lstLinks.emplace_back();
                    WriteRecord(m_lstLinks.back(), shape, a, b);
                    bAny = true;
                }
            }
        }
    }
    return bAny;
}

LinkPath* CLinkFinder::GetFirstLink() {
    m_itLink = m_lstLinks.begin();
    return m_itLink == m_lstLinks.end() ? nullptr : &*m_itLink;
}

LinkPath* CLinkFinder::GetNextLink() {
    if (m_itLink == m_lstLinks.end()) return nullptr;
    ++m_itLink;
    return m_itLink == m_lstLinks.end() ? nullptr : &*m_itLink;
}
