#include "board/link_finder.h"

#include <algorithm>
#include <cstring>

namespace {

bool InGrid(int x, int y) {
    return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows;
}

int CellIndex(const BlockPos& pos) {
    return pos.y * kBoardColumns + pos.x;
}

// Fills a found path of two to four points.
void SetPath(LinkPath& path, int nCount, const BlockPos (&pts)[4]) {
    path.bFound = true;
    path.nCount = nCount;
    for (int i = 0; i < nCount; ++i) path.pts[i] = pts[i];
}

}  // namespace

CLinkFinder::CLinkFinder(const int (&nBoard)[kBoardCells])
    : m_itLink(m_lstLinks.end()) {
    // Every point starts as "no cell"; ComputeLinks sets every record.
    const LinkPath unset;
    for (auto& cell : m_paths)
        for (auto& row : cell)
            for (LinkPath& path : row) path = unset;
    std::copy(std::begin(nBoard), std::end(nBoard), m_nBoard);
    m_dirs[0] = BlockPos(-1, 0);
    m_dirs[1] = BlockPos(1, 0);
    m_dirs[2] = BlockPos(0, -1);
    m_dirs[3] = BlockPos(0, 1);

    for (int y = 0; y < kBoardRows; ++y) {
        m_rowTiles[y][0] = 0;
        for (int x = 0; x < kBoardColumns; ++x)
            m_rowTiles[y][x + 1] = m_rowTiles[y][x] + (IsEmpty(x, y) ? 0 : 1);
    }
    for (int x = 0; x < kBoardColumns; ++x) {
        m_colTiles[x][0] = 0;
        for (int y = 0; y < kBoardRows; ++y)
            m_colTiles[x][y + 1] = m_colTiles[x][y] + (IsEmpty(x, y) ? 0 : 1);
    }
}

CLinkFinder::~CLinkFinder() {
    for (auto& group : m_mapGroups) group.second.clear();
    m_mapGroups.clear();
    m_lstLinks.clear();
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
            return m_colTiles[x1][nEnd + 1] == m_colTiles[x1][nStart];
        }
        if (bSkipEnd) ++nEnd;
        if (bSkipStart) --nStart;
        if (nStart < nEnd) return true;
        return m_colTiles[x1][nStart + 1] == m_colTiles[x1][nEnd];
    }
    if (y1 == y2) {
        int nStart = x1;
        int nEnd = x2;
        if (x1 < x2) {
            if (bSkipEnd) --nEnd;
            if (bSkipStart) ++nStart;
            if (nStart > nEnd) return true;
            return m_rowTiles[y1][nEnd + 1] == m_rowTiles[y1][nStart];
        }
        if (bSkipEnd) ++nEnd;
        if (bSkipStart) --nStart;
        if (nStart < nEnd) return true;
        return m_rowTiles[y1][nStart + 1] == m_rowTiles[y1][nEnd];
    }
    return true;
}

LinkPath& CLinkFinder::FindPath(LinkPath& path, int y1, int x1, int y2, int x2) const {
    for (BlockPos& pt : path.pts) pt = BlockPos();
    path.bFound = false;
    if (!InGrid(x1, y1) || !InGrid(x2, y2)) return path;
    const BlockPos a(x1, y1);
    const BlockPos b(x2, y2);

    // Straight.
    if ((x1 == x2 || y1 == y2) && IsLineClear(true, true, x1, y1, x2, y2)) {
        SetPath(path, 2, {a, b});
        return path;
    }

    // One turn: the corner in A's row, then the corner in A's column.
    if (IsEmpty(x2, y1) && IsLineClear(true, false, x1, y1, x2, y1) &&
        IsLineClear(false, true, x2, y1, x2, y2)) {
        SetPath(path, 3, {a, BlockPos(x2, y1), b});
        return path;
    }
    if (IsEmpty(x1, y2) && IsLineClear(true, false, x1, y1, x1, y2) &&
        IsLineClear(false, true, x1, y2, x2, y2)) {
        SetPath(path, 3, {a, BlockPos(x1, y2), b});
        return path;
    }

    // Two turns: walk from A over empty cells in each direction; every cell P of the walk is a
    // first corner, and its second corner Q lies in B's row (after a sideways leg) or B's column
    // (after a leg up or down). The leg from A to P needs no test: the walk only passes empty
    // cells.
    for (const BlockPos& dir : m_dirs) {
        for (int px = x1 + dir.x, py = y1 + dir.y; InGrid(px, py) && IsEmpty(px, py);
             px += dir.x, py += dir.y) {
            const int qx = dir.y == 0 ? px : x2;
            const int qy = dir.y == 0 ? y2 : py;
            if (IsEmpty(qx, qy) && IsLineClear(false, false, px, py, qx, qy) &&
                IsLineClear(false, true, qx, qy, x2, y2)) {
                SetPath(path, 4, {a, BlockPos(px, py), BlockPos(qx, qy), b});
                return path;
            }
        }
    }
    return path;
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
        // Each pair once: A from the largest index down, B every later (smaller) cell.
        for (auto itA = cells.begin(); itA != cells.end(); ++itA) {
            const BlockPos& a = *itA;
            for (auto itB = std::next(itA); itB != cells.end(); ++itB) {
                const BlockPos& b = *itB;
                LinkPath path;
                FindPath(path, a.y, a.x, b.y, b.x);
                m_paths[CellIndex(b)][a.y][a.x] = path;
                m_paths[CellIndex(a)][b.y][b.x] = path;
                if (path.bFound) {
                    m_tmpPath = path;
                    m_lstLinks.push_back(m_tmpPath);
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
