/*
 * Checks MultiByteToWideChar and WideCharToMultiByte for code page 936, CP_UTF8 and CP_ACP, whose
 * expected bytes are UTF-8 too. ToWide and ToBytes convert whole strings with a measuring call and
 * then a filling call. The tests on terminators, small buffers and errors call the functions
 * directly, so that they can look at counts and at memory that must stay untouched. Where an error
 * code is checked, SetLastError(0) comes first, so that a code left by an earlier failure cannot
 * pass for the expected one.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32/windows.h"

namespace {

// Passes the byte count, so no terminator is counted or stored. A refused input measures as 0 and
// gives an empty string, without a failure reported here.
std::wstring ToWide(UINT cp, const std::string& bytes) {
  int n = MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  // The filling call must report the count that was measured; a mismatch is recorded, but the test
  // goes on.
  EXPECT_EQ(n, MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n));
  return out;
}

std::string ToBytes(UINT cp, const std::wstring& wide) {
  int n = WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  EXPECT_EQ(n, WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                                   nullptr));
  return out;
}

struct RoundTrip {
  UINT codePage;
  std::wstring wide;
  std::string bytes;
};

// Each row must convert exactly in both directions. In the last one the two surrogates become a
// single four-byte sequence and come back as the same pair: 0x1F600 - 0x10000 = 0xF600, which
// splits into 0xD800 + 0x3D and 0xDC00 + 0x200.
TEST(CodePages, ConvertBothWays) {
  const RoundTrip cases[] = {
      {936, L"\u5b66", "\xD1\xA7"},                            // 学
      {936, L"A\u4e2d\u6587!", "A\xD6\xD0\xCE\xC4!"},          // A中文!
      {936, L"\uff01\u3002", "\xA3\xA1\xA1\xA3"},              // full-width ! and 。
      {936, L"\u4e02", "\x81\x40"},                            // 丂, the first GBK extension character
      {CP_ACP, L"\u5b66", "\xE5\xAD\xA6"},
      {CP_UTF8, L"caf\u00e9", "caf\xC3\xA9"},
      {CP_ACP, std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"},  // U+1F600
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ToBytes(c.codePage, c.wide), c.bytes);
    EXPECT_EQ(ToWide(c.codePage, c.bytes), c.wide);
  }
}

TEST(CodePages, TerminatedInputCountsTheTerminator) {
  // A length of -1 means "up to and including the terminator": one character and its zero make 2,
  // two GBK bytes and their zero make 3.
  EXPECT_EQ(MultiByteToWideChar(936, 0, "\xD1\xA7", -1, nullptr, 0), 2);
  EXPECT_EQ(WideCharToMultiByte(936, 0, L"\u5b66", -1, nullptr, 0, nullptr, nullptr), 3);
  char gbk[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  ASSERT_EQ(WideCharToMultiByte(936, 0, L"\u5b66", -1, gbk, sizeof gbk, nullptr, nullptr), 3);
  EXPECT_STREQ(gbk, "\xD1\xA7");
  // The 'x' filling shows that nothing is written past the three bytes reported.
  EXPECT_EQ(gbk[3], 'x');
  wchar_t wide[4] = {L'x', L'x', L'x', L'x'};
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xE5\xAD\xA6", -1, wide, 4), 2);
  EXPECT_EQ(wide[0], L'\u5b66');
  EXPECT_EQ(wide[1], L'\0');
  EXPECT_EQ(wide[2], L'x');
}

TEST(CodePages, TooSmallOutputFailsAndWritesNothing) {
  char gbk[2] = {'x', 'x'};
  SetLastError(0);
  // Two bytes would hold the character but not its terminator, so the call fails as a whole
  // instead of cutting the text.
  EXPECT_EQ(WideCharToMultiByte(936, 0, L"\u5b66", -1, gbk, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(gbk[0], 'x');
  wchar_t wide[1] = {L'x'};
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(936, 0, "\xD1\xA7", -1, wide, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(wide[0], L'x');
}

TEST(CodePages, BadArgumentsAreRefused) {
  wchar_t wide[4];
  char bytes[4];
  struct Case {
    const char* what;
    std::function<int()> call;
    DWORD error;
  };
  // Each row spoils one argument of a call that is otherwise valid, so the error can be put down
  // to that argument.
  const Case cases[] = {
      {"unknown code page", [&] { return MultiByteToWideChar(1252, 0, "a", 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"null input", [&] { return MultiByteToWideChar(936, 0, nullptr, 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"empty input", [&] { return MultiByteToWideChar(936, 0, "a", 0, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"null output", [&] { return MultiByteToWideChar(936, 0, "a", 1, nullptr, 4); }, ERROR_INVALID_PARAMETER},
      {"unknown flag", [&] { return MultiByteToWideChar(936, 0x1000, "a", 1, wide, 4); }, ERROR_INVALID_FLAGS},
      {"unknown code page out",
       [&] { return WideCharToMultiByte(1252, 0, L"a", 1, bytes, 4, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
      {"bad length", [&] { return WideCharToMultiByte(936, 0, L"a", -2, bytes, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"default char in UTF-8", [&] { return WideCharToMultiByte(CP_UTF8, 0, L"a", 1, bytes, 4, "?", nullptr); },
       ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST(CodePages, InvalidBytesBecomeReplacementCharactersUnlessAskedToFail) {
  // A lone GBK lead byte at the end, and a stray UTF-8 continuation byte.
  EXPECT_EQ(ToWide(936, std::string("a\xB1", 2)), L"a\uFFFD");
  EXPECT_EQ(ToWide(CP_UTF8, "\x80z"), L"\uFFFDz");
  wchar_t wide[4];
  SetLastError(0);
  // The same bytes that were replaced above now make the call fail, because of the flag.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\x80z", 2, wide, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePages, CharactersGbkLacksTakeTheDefaultCharacter) {
  const std::wstring text{L'a', wchar_t(0xD83D), wchar_t(0xDE00), L'\u0e01', L'b'};
  char out[16] = {};
  BOOL used = FALSE;
  int n = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), out, sizeof out, nullptr, &used);
  // Five wide units give four bytes: the surrogate pair counts as one character and takes one '?',
  // and U+0E01 takes the other.
  EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "a??b");
  EXPECT_TRUE(used);
  n = WideCharToMultiByte(936, 0, L"\u5b66", 1, out, sizeof out, "*", &used);
  EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "\xD1\xA7");
  // The flag was TRUE from the call before, so the function must clear it, not just set it.
  EXPECT_FALSE(used);
  n = WideCharToMultiByte(936, 0, L"x\u0e01", 2, out, sizeof out, "*", &used);
  EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "x*");
  EXPECT_TRUE(used);
}

TEST(CodePages, LoneSurrogatesBecomeReplacementInUtf8) {
  const std::wstring lone{L'a', wchar_t(0xD800), L'b'};
  // The literal is split because "\xBDb" would be read as one longer hex escape.
  EXPECT_EQ(ToBytes(CP_UTF8, lone), "a\xEF\xBF\xBD" "b");
  char out[8];
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone.data(), 3, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

}  // namespace
