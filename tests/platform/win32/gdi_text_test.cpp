// Text: measuring, line layout and DrawTextW's alignment and wrapping, drawn pixels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gdi_test_support.h"
#include "win32/gdi_text_layout.h"

namespace {

using gdi_test::Canvas;
using gdi_test::MakeFont;

// ---- Line layout with one pixel per character ----------------------------------------------

struct LayoutCase {
  const char* name;
  std::u32string text;
  UINT format;
  int width;
  std::vector<std::u32string> lines;
};

// The measuring callback gives every printable character a width of one, so each case's width is
// simply a number of characters and the expected breaks can be counted by hand. In "wraps at
// blanks" the limit is 7: "aaa bbb" takes 3 + 1 + 3 = 7 and just fits, adding " ccc" would make
// 11, so "ccc" starts a line and the blank between is dropped.
TEST(TextLayout, LinesOfEachFormat) {
  const LayoutCase cases[] = {
      {"fits", U"one two", DT_WORDBREAK, 7, {U"one two"}},
      {"wraps at blanks", U"aaa bbb ccc", DT_WORDBREAK, 7, {U"aaa bbb", U"ccc"}},
      {"blanks at a break vanish", U"aaa   bbb", DT_WORDBREAK, 4, {U"aaa", U"bbb"}},
      {"long word stays whole", U"ab cdefghijk lm", DT_WORDBREAK, 5, {U"ab", U"cdefghijk", U"lm"}},
      {"no wrap without the flag", U"aaa bbb ccc", DT_LEFT, 3, {U"aaa bbb ccc"}},
      {"chinese breaks anywhere", U"学习汉语很有意思", DT_WORDBREAK, 3, {U"学习汉", U"语很有", U"意思"}},
      {"no break before a full stop", U"学习，汉语", DT_WORDBREAK, 2, {U"学", U"习，", U"汉语"}},
      {"paragraphs", U"a\r\nb\nc\rd", DT_LEFT, 10, {U"a", U"b", U"c", U"d"}},
      {"single line keeps breaks out", U"a\r\nb", DT_SINGLELINE | DT_WORDBREAK, 1, {U"a\r\nb"}},
      {"prefix removed", U"&File &&more", DT_LEFT, 20, {U"File &more"}},
      {"no prefix", U"&File", DT_NOPREFIX, 20, {U"&File"}},
  };
  for (const auto& c : cases) {
    // Control characters measure zero, so line ends kept in a single line add nothing to its
    // width. The name goes into the failure message because all cases share this loop.
    auto lines = gdi::LayoutText(c.text, c.format, c.width, [](char32_t ch) { return ch < 0x20 ? 0 : 1; });
    std::vector<std::u32string> texts;
    for (const auto& l : lines) texts.push_back(l.text);
    EXPECT_EQ(texts, c.lines) << c.name;
  }
  // The ampersand is taken out and remembered as a position: "E&xit" becomes "Exit", four
  // characters wide, and the underline index 1 points at the "x" in the text without the mark.
  auto marked = gdi::LayoutText(U"E&xit", DT_LEFT, 10, [](char32_t) { return 1; });
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].underline, 1);
  EXPECT_EQ(marked[0].width, 4);
}

// ---- Measuring -----------------------------------------------------------------------------

TEST(TextExtent, SumOfCharactersAndLineHeight) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = MakeFont(L"DejaVu Sans", 16);
  SelectObject(dc, font);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  SIZE ab{}, a{}, b{}, none{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"ab", 2, &ab));
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"a", 1, &a));
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"b", 1, &b));
  // Widths must add up exactly, so no kerning or rounding may come between the two letters. The
  // height is that of the font's line and does not depend on which letters are measured.
  EXPECT_EQ(ab.cx, a.cx + b.cx);
  EXPECT_EQ(ab.cy, tm.tmHeight);
  EXPECT_GT(a.cx, 4);
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"", 0, &none));
  EXPECT_EQ(none.cx, 0);
  // A count of -1 is an error here, while DrawTextW takes it to mean "up to the terminator". Only
  // the empty string with count 0 succeeds with no width.
  EXPECT_FALSE(GetTextExtentPoint32W(dc, L"a", -1, &a));
  EXPECT_FALSE(GetTextExtentPoint32W(dc, nullptr, 3, &a));
  EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"a", 1, &a));
  // The context goes first because the font is still selected into it.
  DeleteDC(dc);
  DeleteObject(font);
}

// ---- DrawTextW -----------------------------------------------------------------------------

class DrawText : public testing::Test {
 protected:
  // The background mode is transparent so that Ink() finds glyph pixels alone and not a filled
  // text box. The metrics are read after the font is selected, since they describe the context's
  // current font.
  void SetUp() override {
    font_ = MakeFont(L"DejaVu Sans", 16);
    SelectObject(canvas_.dc(), font_);
    SetTextColor(canvas_.dc(), RGB(0, 0, 0));
    SetBkMode(canvas_.dc(), TRANSPARENT);
    GetTextMetricsW(canvas_.dc(), &tm_);
  }
  void TearDown() override { DeleteObject(font_); }
  // Measures with the font now selected in the canvas, so expected positions follow the installed
  // font instead of being fixed numbers.
  int Width(const wchar_t* text) {
    SIZE s{};
    GetTextExtentPoint32W(canvas_.dc(), text, static_cast<int>(std::wcslen(text)), &s);
    return s.cx;
  }
  Canvas canvas_{240, 120};
  HFONT font_ = nullptr;
  TEXTMETRICW tm_{};
};

// Each format is checked by where its ink lands. The expected left edge comes from the box, which
// runs from 20 to 220: were the text 30 wide, centring would give 20 + (200 - 30) / 2 = 105 and
// right alignment 220 - 30 = 190.
TEST_F(DrawText, HorizontalAndVerticalAlignment) {
  const wchar_t* text = L"Hill";  // starts and ends with a stem, so ink edges are the text edges
  const int w = Width(text);
  RECT box{20, 10, 220, 110};  // 200 x 100
  struct Case {
    UINT format;
    int left;  // expected left edge of the text
    int top;
  } cases[] = {
      {DT_LEFT, 20, 10},
      {DT_CENTER, 20 + (200 - w) / 2, 10},
      {DT_RIGHT, 220 - w, 10},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 20 + (200 - w) / 2, 10 + (100 - tm_.tmHeight) / 2},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 220 - w, 110 - tm_.tmHeight},
  };
  for (const auto& c : cases) {
    // Ink() looks at the whole canvas, so text left from the previous format would widen the box
    // it returns.
    canvas_.Clear(RGB(255, 255, 255));
    // DrawTextW takes the rectangle by a pointer it may write through, so each case gets a fresh
    // copy.
    RECT r = box;
    int height = DrawTextW(canvas_.dc(), text, -1, &r, c.format);
    EXPECT_GT(height, 0);
    RECT ink = canvas_.Ink();
    // The ink of "H" starts within two pixels right of the text's left edge, and of "l" ends
    // within two pixels of its right edge; the capitals stand on the baseline.
    EXPECT_NEAR(ink.left, c.left + 1, 2) << "format " << c.format;
    EXPECT_NEAR(ink.right, c.left + w - 1, 2) << "format " << c.format;
    EXPECT_NEAR(ink.bottom, c.top + tm_.tmAscent, 1) << "format " << c.format;
  }
}

TEST_F(DrawText, WordBreakWrapsWithinTheRectangle) {
  const wchar_t* text = L"alpha beta gamma";
  const int box = Width(L"alpha beta") + 4;  // "alpha beta" fits, "alpha beta gamma" does not
  // The rectangle starts only one pixel high, from 5 to 6, so the two-line height checked below
  // must come from the calculation and not from the input.
  RECT calc{10, 5, 10 + box, 6};
  int height = DrawTextW(canvas_.dc(), text, -1, &calc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 2 * tm_.tmHeight);
  EXPECT_EQ(calc.bottom - calc.top, 2 * tm_.tmHeight);
  EXPECT_EQ(calc.right - calc.left, Width(L"alpha beta"));  // the widest line
  // Ink() returns an all-zero rectangle when no pixel differs from white, so a right edge of 0
  // means an untouched canvas.
  EXPECT_EQ(canvas_.Ink().right, 0) << "DT_CALCRECT draws nothing";

  RECT r{10, 5, 10 + box, 115};
  EXPECT_EQ(DrawTextW(canvas_.dc(), text, -1, &r, DT_WORDBREAK | DT_LEFT), 2 * tm_.tmHeight);
  RECT ink = canvas_.Ink();
  EXPECT_LE(ink.right, 10 + box);
  // One line would end at 5 + tmHeight at the latest, so ink below that proves that the wrapped
  // word was really drawn and not just counted in the returned height.
  EXPECT_GT(ink.bottom, 5 + tm_.tmHeight);   // a second line
  EXPECT_LE(ink.bottom, 5 + 2 * tm_.tmHeight);

  // Without DT_WORDBREAK it is one line, clipped at the rectangle.
  canvas_.Clear(RGB(255, 255, 255));
  RECT one{10, 5, 10 + box, 115};
  EXPECT_EQ(DrawTextW(canvas_.dc(), text, -1, &one, DT_LEFT), tm_.tmHeight);
  ink = canvas_.Ink();
  EXPECT_LE(ink.bottom, 5 + tm_.tmHeight);
  EXPECT_LE(ink.right, 10 + box);
}

TEST_F(DrawText, OpaqueBackgroundAndAntialiasing) {
  SetBkMode(canvas_.dc(), OPAQUE);
  SetBkColor(canvas_.dc(), RGB(0, 0, 255));
  SetTextColor(canvas_.dc(), RGB(255, 0, 0));
  ASSERT_TRUE(TextOutW(canvas_.dc(), 5, 5, L"So", 2));
  std::set<std::uint32_t> colours;
  for (auto p : canvas_.Pixels()) colours.insert(p);
  EXPECT_TRUE(colours.count(0xFF0000FF));  // background of the text
  EXPECT_TRUE(colours.count(0xFFFF0000));  // the text
  // Blue, red and the white canvas account for three colours, so more than four needs at least two
  // blended shades.
  EXPECT_GT(colours.size(), 4u) << "edges are blended";
  // The text's top left corner lies in its background box but outside the letters, so it shows the
  // plain background colour. The next check looks just past the measured width, where the fill
  // must have stopped.
  EXPECT_EQ(canvas_.At(5, 5), 0xFF0000FFu);
  EXPECT_EQ(canvas_.At(5 + Width(L"So") + 1, 5), 0xFFFFFFFFu);

  // A font without antialiasing draws only the two colours.
  HFONT sharp = MakeFont(L"DejaVu Sans", 16, FW_NORMAL, NONANTIALIASED_QUALITY);
  SelectObject(canvas_.dc(), sharp);
  SetBkMode(canvas_.dc(), TRANSPARENT);
  canvas_.Clear(RGB(255, 255, 255));
  TextOutW(canvas_.dc(), 5, 5, L"So", 2);
  colours.clear();
  for (auto p : canvas_.Pixels()) colours.insert(p);
  // With a transparent background no blue appears, and without blending only the white canvas and
  // the red text remain. Comparing the whole set catches even one blended pixel.
  EXPECT_EQ(colours, (std::set<std::uint32_t>{0xFFFFFFFF, 0xFFFF0000}));
  // The fixture's font is selected again first, so that the sharp one is no longer in use by the
  // context when it is deleted.
  SelectObject(canvas_.dc(), font_);
  DeleteObject(sharp);
}

TEST_F(DrawText, EdgesAndBadArguments) {
  // Text partly outside the surface is clipped, not written out of bounds.
  EXPECT_TRUE(TextOutW(canvas_.dc(), -7, -9, L"Wide text", 9));
  EXPECT_TRUE(TextOutW(canvas_.dc(), 235, 115, L"Wide text", 9));
  RECT r{0, 0, 100, 20};
  // The return value is the height of the drawn text, so 0 stands both for empty text and for a
  // refused call.
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"", -1, &r, DT_LEFT), 0);
  EXPECT_EQ(DrawTextW(canvas_.dc(), nullptr, 4, &r, DT_LEFT), 0);
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"x", 1, nullptr, DT_LEFT), 0);
  EXPECT_EQ(DrawTextW(nullptr, L"x", 1, &r, DT_LEFT), 0);
  EXPECT_FALSE(TextOutW(canvas_.dc(), 0, 0, nullptr, 3));
  // A count shorter than the text draws only that many characters.
  RECT a{0, 0, 200, 40}, b{0, 0, 200, 40};
  // Both calls measure "abc": the count 3 stops before the "d", and -1 reads up to the terminator.
  // Equal right edges show that the rest of the string was not measured.
  DrawTextW(canvas_.dc(), L"abcdef", 3, &a, DT_CALCRECT);
  DrawTextW(canvas_.dc(), L"abc", -1, &b, DT_CALCRECT);
  EXPECT_EQ(a.right, b.right);
}

}  // namespace
