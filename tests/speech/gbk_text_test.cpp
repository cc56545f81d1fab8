// The code page 936 helpers of the pronunciation.
#include "speech/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(GbkText, RecognisesEachFullWidthMarkAndNothingNextToThem) {
  const std::wstring marks = L"\xFF1F\xFF01\xFF1B\xFF0C\x3002\x201C\x201D\xFF1A\x2236\x3000\xFF08\xFF09\x300A\x300B"
                             L"\xFF20\xFF03\xFF04\xFF05\xFF3E\xFF06\xFF0A\x2026\x3001";
  for (wchar_t mark : marks) {
    const wchar_t text[2] = {mark, 0};
    char gbk[8] = {};
    ASSERT_TRUE(WideToGbk(text, gbk, sizeof gbk));
    ASSERT_EQ(std::string(gbk).size(), 2u) << std::hex << static_cast<unsigned>(mark);
    EXPECT_TRUE(IsGbkPunctuation(gbk)) << std::hex << static_cast<unsigned>(mark);
  }
  // An ideograph, a full-width letter, a full-width digit, a GB2312 symbol that is no mark
  // (the section sign), and a mark's first byte followed by something else.
  for (const char* other : {"\xD1\xA7", "\xA3\xC1", "\xA3\xB0", "\xA1\xEC", "\xA3" "a", "", "?!"}) {
    EXPECT_FALSE(IsGbkPunctuation(other)) << other;
  }
  EXPECT_FALSE(IsGbkPunctuation(nullptr));
}

TEST(GbkText, RecognisesTheSingleByteMarksAndTheSpace) {
  for (char c : std::string("?!;,.:  \\()<>@$%^&*")) {
    const char text[2] = {c, 0};
    EXPECT_TRUE(IsAsciiPunctuation(text)) << c;
  }
  for (char c : std::string("aZ09-_'\"#[]{}/+=~`|\t")) {
    const char text[2] = {c, 0};
    EXPECT_FALSE(IsAsciiPunctuation(text)) << c;
  }
  EXPECT_FALSE(IsAsciiPunctuation("\xA3\xBF"));
  EXPECT_FALSE(IsAsciiPunctuation(""));
  EXPECT_FALSE(IsAsciiPunctuation(nullptr));
}

TEST(GbkText, ConvertsToCodePage936WithinTheBuffer) {
  char out[8];
  std::fill(std::begin(out), std::end(out), 'x');
  ASSERT_TRUE(WideToGbk(L"\x5B66" L"a", out, sizeof out));
  EXPECT_EQ(std::string(out), "\xD1\xA7" "a");
  EXPECT_FALSE(WideToGbk(nullptr, out, sizeof out));
  EXPECT_FALSE(WideToGbk(L"a", nullptr, 4));
  // Too long for the buffer: still true (the sanitizer builds see any write beyond it).
  char small[4] = {};
  EXPECT_TRUE(WideToGbk(L"\x5B66\x4E60\x5B66", small, sizeof small));
}
