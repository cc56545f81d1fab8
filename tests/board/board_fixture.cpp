/*
 * Turns drawn rows into a board, and boards and link paths back into text, so that tests can state
 * and compare them as strings. Cells lie row by row, so with 15 columns the cell at x 2, y 1 has
 * index 17.
 */
#include "board_fixture.h"

#include <algorithm>
#include <stdexcept>

Board MakeBoard(const std::vector<std::string>& rows) {
    if (rows.size() > static_cast<size_t>(kBoardRows)) throw std::invalid_argument("too many rows");
    Board board;
    board.fill(kEmptyCell);
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() > static_cast<size_t>(kBoardColumns))
            throw std::invalid_argument("row too long: " + rows[y]);
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            int& cell = board[y * kBoardColumns + x];
            if (c == '.') continue;
            // Stored just like '9', so FormatBoard gives a '#' back as 9.
            if (c == '#') cell = 9;
            else if (c >= '0' && c <= '9') cell = c - '0';
            else throw std::invalid_argument(std::string("bad cell: ") + c);
        }
    }
    return board;
}

std::string FormatBoard(const Board& board) {
    std::string text;
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            const int v = board[y * kBoardColumns + x];
            // A value that is neither empty nor 0 to 9, such as 77, shows as '?' and keeps the
            // columns aligned.
            text += v == kEmptyCell ? '.' : (v >= 0 && v <= 9 ? static_cast<char>('0' + v) : '?');
        }
        text += '\n';
    }
    return text;
}

std::string FormatPath(const LinkPath& path) {
    if (!path.bFound) return "none";
    std::string text;
    // At most four points are written, even when nCount is larger.
    for (int i = 0; i < path.nCount && i < 4; ++i) {
        if (i) text += ' ';
        text += "(" + std::to_string(path.pts[i].x) + "," + std::to_string(path.pts[i].y) + ")";
    }
    return text;
}

int CellIndex(int x, int y) {
    return y * kBoardColumns + x;
}

std::unique_ptr<CLinkFinder> NewFinder(const Board& board) {
    // The finder is given this copy, so the caller's board cannot change through it.
    int cells[kBoardCells];
    std::copy(board.begin(), board.end(), cells);
    return std::make_unique<CLinkFinder>(cells);
}
