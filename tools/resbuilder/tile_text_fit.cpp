/*
 * Judges whether lettering stays inside a tile's face and off the corner mark, answering with an
 * empty string for a fit and with a reason otherwise. TileTextMisfit predicts the ink of each line
 * from its characters and the font size, while InkMisfit tests boxes that were already measured.
 * Both hold the same limits of 4.5 and 55.5 pixels, share TouchesMark and stop at the first
 * failure.
 */
#include "resbuilder/tile_text_fit.h"

#include <algorithm>
#include <cmath>

namespace resbuilder {
namespace {

constexpr double kLow = kFaceInset + kTextMargin;
constexpr double kHigh = kTileFace - kFaceInset - kTextMargin;
constexpr double kInkLeft = 1, kInkRight = 1, kInkTop = 1, kInkBelow = 1, kLatinBaseline = 0.9;

bool IsHan(wchar_t c) { return c >= 0x3400 && c <= 0x9FFF; }

// Latin text whose ink stays above the baseline.
bool AboveBaseline(const std::wstring& line) {
  // The letters g, j, p, q and y are absent, as is the space, so a line holding one of them is
  // given the deeper ink.
  static const std::wstring kShort = L"abcdefhiklmnorstuvwxzāáǎàēéěèīíǐì"
                                     L"ōóǒòūúǔùǖǘǚǜü'!?.-";
  for (wchar_t c : line) {
    if (!((c >= L'A' && c <= L'Z') || kShort.find(c) != std::wstring::npos)) return false;
  }
  return true;
}

// Whether the rectangle reaches into the mark's circle.
bool TouchesMark(double x0, double y0, double x1, double y1) {
  // The distance from the mark's centre to the nearest point of the rectangle, 0 along an axis
  // where the rectangle spans the centre. With x1 and y1 both 44 the squares add up to 20.25 +
  // 20.25 = 40.5, clear of 5.2 squared, 27.04.
  const double dx = std::max({x0 - kMarkCentre, 0.0, kMarkCentre - x1});
  const double dy = std::max({y0 - kMarkCentre, 0.0, kMarkCentre - y1});
  return dx * dx + dy * dy < kMarkRadius * kMarkRadius;
}

std::string Pixels(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::string TileTextMisfit(const std::wstring& text, int size) {
  // One line exists from the start, so that even an empty text gives max_element below a width to
  // read.
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text) {
    if (c == L'\n') lines.emplace_back();
    else lines.back() += c;
  }
  const bool han = std::any_of(text.begin(), text.end(), IsHan);
  if (han && lines.size() > kHanLinesMax) return std::to_string(lines.size()) + " lines of Chinese, at most 2 fit";
  if (!han && lines.size() > kLatinLinesMax) return std::to_string(lines.size()) + " lines, at most 3 fit";
  std::vector<int> widths;
  for (const auto& line : lines) {
    if (han && line.size() > kHanPerLineMax) return "a line of " + std::to_string(line.size()) + " characters, at most 3 fit";
    int w = 0;
    // Under the default rounding mode halves go to the even number: size 15 gives 8, size 13 gives
    // 6.
    for (wchar_t c : line) w += c >= 0x2000 ? size : static_cast<int>(std::nearbyint(size * 0.5));
    widths.push_back(w);
  }
  const int cx = *std::max_element(widths.begin(), widths.end());
  const int cy = size * static_cast<int>(lines.size());
  // Every line starts at the left edge of the widest one's centred box. A text 60 pixels wide or
  // more starts at 0 and so fails the margin test.
  const int left = cx < kTileFace ? (kTileFace - cx) / 2 : 0;
  const int top = (kTileFace - cy) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double cell = top + static_cast<double>(size) * static_cast<double>(i);
    const double bottom = han || !AboveBaseline(lines[i]) ? size + kInkBelow : kLatinBaseline * size;
    const double x0 = left - (han ? kInkLeft : 0), x1 = left + widths[i] + kInkRight, y0 = cell - kInkTop, y1 = cell + bottom;
    const std::string which = "line " + std::to_string(i + 1);
    if (x0 < kLow || x1 > kHigh) return which + " is " + std::to_string(widths[i]) + " pixels wide, past the face's margin";
    if (y0 < kLow || y1 > kHigh) return which + " reaches past the face's margin (" + std::to_string(cy) + " pixels high)";
    if (TouchesMark(x0, y0, x1, y1)) return which + " runs into the colour mark";
  }
  return {};
}

std::string InkMisfit(const std::vector<InkBox>& ink) {
  for (const InkBox& b : ink) {
    if (b.x0 < kLow || b.y0 < kLow || b.x1 > kHigh || b.y1 > kHigh) {
      return "ink at (" + Pixels(b.x0) + ", " + Pixels(b.y0) + ")-(" + Pixels(b.x1) + ", " + Pixels(b.y1) +
             ") outside the face's margin";
    }
    if (TouchesMark(b.x0, b.y0, b.x1, b.y1)) {
      return "ink at (" + Pixels(b.x0) + ", " + Pixels(b.y0) + ")-(" + Pixels(b.x1) + ", " + Pixels(b.y1) +
             ") on the colour mark";
    }
  }
  return {};
}

}  // namespace resbuilder
