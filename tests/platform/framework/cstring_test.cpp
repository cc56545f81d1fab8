/*
 * Checks the string class where callers lean on its tolerance: positions and counts out of range
 * are clamped or answered with -1, an empty piece or a null character. It also covers
 * Windows-style formatting and writing straight into the string's buffer.
 */
#include "framework/cstring.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, PiecesClampToTheString) {
  CString s(L"D:\\Apps\\Game\\prog.exe");
  int slash = s.ReverseFind(L'\\');
  EXPECT_EQ(slash, 12);
  EXPECT_EQ(s.Left(slash), L"D:\\Apps\\Game");
  EXPECT_EQ(s.Left(100), s);
  EXPECT_EQ(s.Left(-1), L"");
  EXPECT_EQ(s.Right(8), L"prog.exe");
  EXPECT_EQ(s.Mid(13), L"prog.exe");
  EXPECT_EQ(s.Mid(13, 4), L"prog");
  EXPECT_EQ(s.Mid(40), L"");
  // A negative start counts as 0 and the count stays 2.
  EXPECT_EQ(s.Mid(-3, 2), L"D:");
  EXPECT_EQ(s.Find(L"Game"), 8);
  EXPECT_EQ(s.Find(L'\\', 3), 7);
  EXPECT_EQ(s.Find(L"none"), -1);
  EXPECT_EQ(s.Find(L'x', 99), -1);
  EXPECT_EQ(CString(L"noslash").ReverseFind(L'\\'), -1);
  EXPECT_EQ(s.GetAt(99), L'\0');
}

TEST(CString, JoinsComparesAndTrims) {
  CString url = CString(L"mailto:") + L"someone@example.org";
  EXPECT_EQ(url, L"mailto:someone@example.org");
  url += L'!';
  EXPECT_EQ(url.GetLength(), 27);
  CString nothing(static_cast<LPCWSTR>(nullptr));
  EXPECT_TRUE(nothing.IsEmpty());
  EXPECT_EQ(CString(L"Hello").CompareNoCase(L"hELLO"), 0);
  EXPECT_LT(CString(L"a").Compare(L"b"), 0);
  CString padded(L"  \x5B66\x4E60 \t");
  EXPECT_EQ(padded.Trim(), L"\x5B66\x4E60");
  // The explicit length keeps the null inside the text: 3 + 1 + 3 characters.
  CString text(L"abc\0def", 7);
  EXPECT_EQ(text.GetLength(), 7);
}

TEST(CString, FormatReadsWideStringsAsWindowsDoes) {
  CString s;
  // In a wide format %s takes wide text and %S narrow text. 2.25 is exact in binary, so the tie
  // rounds to the even digit, 2.2, padded to five places.
  s.Format(L"%s has %d %c, %S, %5.1f%%", L"\x5B66", 3, L'x', "narrow", 2.25);
  EXPECT_EQ(s, L"\x5B66 has 3 x, narrow,   2.2%");
  s.AppendFormat(L"[%ls]", L"ok");
  EXPECT_EQ(s.Right(4), L"[ok]");
  CString big;
  big.Format(L"%s", std::wstring(5000, L'y').c_str());
  EXPECT_EQ(big.GetLength(), 5000);
}

TEST(CString, BufferRoundTrip) {
  CString s(L"abc");
  wchar_t* buffer = s.GetBuffer(260);
  wcscpy(buffer, L"C:\\path\\file");
  // Without a length the string ends at the first null in the buffer; with one, as in
  // ReleaseBuffer(3) below, it is cut there.
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"C:\\path\\file");
  buffer = s.GetBuffer();
  buffer[2] = L'/';
  s.ReleaseBuffer(3);
  EXPECT_EQ(s, L"C:/");
  wchar_t* exact = s.GetBufferSetLength(2);
  exact[0] = L'o';
  exact[1] = L'k';
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, L"ok");
}

}  // namespace
