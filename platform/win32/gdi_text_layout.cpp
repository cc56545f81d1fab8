/*
 * Decodes UTF-16 and breaks the result into measured lines ready for drawing. LayoutText first
 * strips the prefixes, then cuts the text at line breaks and hands each paragraph to AddLine, or
 * to WrapParagraph when wrapping is asked for. The text and its `marked` flags share one index
 * throughout, so a change to one needs the same change to the other. Widths come solely from the
 * caller's `advance` function.
 */
#include "win32/gdi_text_layout.h"

#include <algorithm>

namespace gdi {

namespace {

// U+3000, the ideographic space, also falls inside IsWide's first range; CanBreakBetween tests for
// blanks first so that it behaves as a space.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool ClosingPunctuation(char32_t c) {
  static const std::u32string closing =
      U",.;:?!)]}%\u3001\u3002\uFF0C\uFF0E\uFF1B\uFF1A\uFF1F\uFF01\uFF09\uFF3D\uFF5D\u300D\u300F"
      U"\u3011\u300B\u3009\u3015\u3017\u201D\u2019\u2026\u2014\u30FC\u3005";
  return closing.find(c) != std::u32string::npos;
}

bool OpeningPunctuation(char32_t c) {
  static const std::u32string opening =
      U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u300A\u3008\u3014\u3016\u201C\u2018";
  return opening.find(c) != std::u32string::npos;
}

// Removes '&' prefixes: "&&" is one '&', "&x" marks x.
std::u32string StripPrefixes(const std::u32string& text, std::vector<bool>& marked) {
  std::u32string out;
  marked.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each character written gets exactly one flag: "A&&B&C" becomes "A&BC" with only the C
    // marked.
    if (text[i] == U'&' && i + 1 < text.size()) {
      ++i;
      out += text[i];
      marked.push_back(text[i] != U'&');
    } else if (text[i] == U'&') {
      // a lone trailing '&' shows nothing
    } else {
      out += text[i];
      marked.push_back(false);
    }
  }
  return out;
}

// Trailing blanks are dropped before measuring, so they affect neither width nor alignment. An
// empty range still adds a line, which keeps blank rows. If several characters are marked, the
// last one is underlined.
void AddLine(std::vector<LaidLine>& lines, const std::u32string& text, const std::vector<bool>& marked,
             std::size_t begin, std::size_t end, const std::function<int(char32_t)>& advance) {
  while (end > begin && IsBlank(text[end - 1])) --end;
  LaidLine line;
  line.text = text.substr(begin, end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    line.width += advance(text[i]);
    if (marked[i]) line.underline = static_cast<int>(i - begin);
  }
  lines.push_back(std::move(line));
}

// Fills each line greedily, and blanks count towards the limit only once ink follows them. With
// 10-pixel characters and a limit of 50, "ab cde fg" gives "ab", "cde" and "fg": the e would reach
// 60, so the line ends at the break before c. `stop` ends up beyond `start`, so the loop advances.
void WrapParagraph(std::vector<LaidLine>& lines, const std::u32string& text, const std::vector<bool>& marked,
                   std::size_t begin, std::size_t end, int maxWidth,
                   const std::function<int(char32_t)>& advance) {
  std::size_t start = begin;
  do {
    int width = 0;
    int inked = 0;  // width up to the last non-blank character
    std::size_t lastBreak = start;
    bool overflowed = false;
    std::size_t stop = end;
    for (std::size_t j = start; j < end; ++j) {
      if (j > start && CanBreakBetween(text[j - 1], text[j])) {
        if (overflowed) {
          stop = j;
          break;
        }
        lastBreak = j;
      }
      width += advance(text[j]);
      if (!IsBlank(text[j])) inked = width;
      if (inked > maxWidth && !overflowed) {
        if (lastBreak > start) {
          stop = lastBreak;
          break;
        }
        overflowed = true;  // a word wider than the line: it stays whole
      }
    }
    AddLine(lines, text, marked, start, stop, advance);
    // Blanks at a break belong to neither line; blanks that open the paragraph are kept.
    start = stop;
    while (start < end && IsBlank(text[start])) ++start;
  } while (start < end);
}

}  // namespace

std::u32string CodePoints(const wchar_t* text, std::size_t count) {
  std::u32string out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The mask takes one UTF-16 unit per element, whatever the width or sign of wchar_t.
    char32_t c = static_cast<char32_t>(text[i]) & 0xFFFF;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
      char32_t lo = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        out += 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
        continue;
      }
      // Only the high surrogate is replaced; the unit after it is decoded on its own in the next
      // round.
      c = 0xFFFD;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    out += c;
  }
  return out;
}

// The order matters: refusing a break before a blank keeps a run of blanks with the line it ends.
// One wide neighbour is enough to allow a break, subject to the punctuation rules.
bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsBlank(after)) return false;
  if (IsBlank(before)) return true;
  if (!IsWide(before) && !IsWide(after)) return false;
  return !ClosingPunctuation(after) && !OpeningPunctuation(before);
}

std::vector<LaidLine> LayoutText(const std::u32string& source, UINT format, int maxWidth,
                                 const std::function<int(char32_t)>& advance) {
  std::vector<bool> marked;
  std::u32string text;
  if (format & DT_NOPREFIX) {
    text = source;
    marked.assign(text.size(), false);
  } else {
    text = StripPrefixes(source, marked);
  }
  std::vector<LaidLine> lines;
  // Line breaks stay inside the single line as ordinary characters, and DT_WORDBREAK has no
  // effect.
  if (format & DT_SINGLELINE) {
    AddLine(lines, text, marked, 0, text.size(), advance);
    return lines;
  }
  std::size_t begin = 0;
  // The test includes text.size() so that a final line break yields an empty last line: "a\n"
  // gives "a" and "".
  while (begin <= text.size()) {
    std::size_t end = begin;
    while (end < text.size() && text[end] != U'\r' && text[end] != U'\n') ++end;
    if (format & DT_WORDBREAK) {
      if (end > begin) {
        WrapParagraph(lines, text, marked, begin, end, maxWidth, advance);
      } else {
        AddLine(lines, text, marked, begin, end, advance);
      }
    } else {
      AddLine(lines, text, marked, begin, end, advance);
    }
    if (end >= text.size()) break;
    // CR LF is one line break.
    begin = end + ((text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n') ? 2 : 1);
  }
  return lines;
}

}  // namespace gdi
