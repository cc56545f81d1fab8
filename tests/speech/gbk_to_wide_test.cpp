/*
 * Feeds code page 936 strings to GbkToWide and compares the wide characters it leaves in a
 * prefilled buffer, then checks that a null source or destination is refused.
 */
#include "speech/gbk_to_wide.h"

#include <gtest/gtest.h>

#include <string>

TEST(GbkToWide, ConvertsWithoutWritingATerminator) {
  struct Case {
    const char* src;
    std::wstring expected;
  } cases[] = {
      {"\xD1\xA7\xCF\xB0", L"\x5B66\x4E60"},      // 学习
      {"Hi \xC4\xE3\xBA\xC3!", L"Hi \x4F60\x597D!"},  // Hi 你好!
      {"\x81\x41" "B", L"\x4E04" L"B"},              // a trail byte that looks like a letter
      {"", L""},
  };
  for (const Case& c : cases) {
    wchar_t dst[16];
    // The filler shows where writing ended: for two characters dst[2] must still be '#', which a
    // terminator would overwrite.
    for (wchar_t& w : dst) w = L'#';
    EXPECT_TRUE(GbkToWide(c.src, dst));
    EXPECT_EQ(std::wstring(dst, c.expected.size()), c.expected);
    EXPECT_EQ(dst[c.expected.size()], L'#') << "nothing is written after the characters";
  }
}

TEST(GbkToWide, RefusesNullArguments) {
  wchar_t dst[4] = {};
  EXPECT_FALSE(GbkToWide(nullptr, dst));
  EXPECT_FALSE(GbkToWide("a", nullptr));
  EXPECT_EQ(dst[0], L'\0');
}
