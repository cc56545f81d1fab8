/*
 * Pins the layout of the board's plain records. The static_asserts stop the build when one listed
 * field moves past another or an array changes length. The tests then check at run time that new
 * records start at zero, that the text fields hold a full-length string with its terminator, and
 * that the cells lie row after row.
 */
#include <cstddef>
#include <cwchar>
#include <type_traits>

#include <gtest/gtest.h>

#include "board/board_records.h"

namespace {

// Field order and sizes that the game's readers rely on.
static_assert(offsetof(WordEntry, nPending) < offsetof(WordEntry, nSide));
static_assert(offsetof(WordEntry, nSide) < offsetof(WordEntry, szKey));
static_assert(offsetof(WordEntry, szKey) < offsetof(WordEntry, szValue));
static_assert(std::extent_v<decltype(WordEntry::szKey)> == 10);
static_assert(std::extent_v<decltype(WordEntry::szValue)> == 32);
static_assert(offsetof(MapData, nTileCount) < offsetof(MapData, byCells));
static_assert(sizeof(MapData::byCells) == 120);
static_assert(offsetof(TrailPoint, fAge) < offsetof(TrailPoint, fLife));
static_assert(offsetof(TrailPoint, fLife) < offsetof(TrailPoint, fX));
static_assert(offsetof(TrailPoint, fX) < offsetof(TrailPoint, fY));

TEST(BoardRecords, AWordEntryHoldsTheLongestKeyAndValueWithTheirZeros) {
    const wchar_t* key = L"一二三四五六七八九";
    const wchar_t* value = L"abcdefghijklmnopqrstuvwxyz\n1234";
    ASSERT_EQ(std::wcslen(key), 9u);
    ASSERT_EQ(std::wcslen(value), 31u);
    WordEntry entry;
    EXPECT_EQ(entry.nPending, 0);
    EXPECT_EQ(entry.nSide, 0);
    // The count is the full 10 elements, so the 9 characters are followed by one padding zero; a
    // key of 10 would fill the field and leave no terminator.
    std::wcsncpy(entry.szKey, key, std::size(entry.szKey));
    std::wcsncpy(entry.szValue, value, std::size(entry.szValue));
    EXPECT_STREQ(entry.szKey, key);
    EXPECT_STREQ(entry.szValue, value);
    EXPECT_EQ(entry.szKey[9], L'\0');
    EXPECT_EQ(entry.szValue[31], L'\0');
}

TEST(BoardRecords, MapCellsWalkTheBoardInCellIndexOrder) {
    MapData map;
    EXPECT_EQ(map.nTileCount, 0);
    const unsigned char* cells = &map.byCells[0][0];
    for (int i = 0; i < 120; ++i) EXPECT_EQ(cells[i], 0) << i;
    map.byCells[3][7] = 1;  // row 3, column 7: cell index 52
    EXPECT_EQ(cells[3 * 15 + 7], 1);
}

}  // namespace
