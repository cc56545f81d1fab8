/*
 * Converts text in both directions by way of whole code points, so that the surrogate pairs of
 * UTF-16 and the multi-byte sequences of UTF-8 never mix. Both Utf16ToUtf8 forms pass a pointer
 * and a length to FromUnits, which joins surrogates and leaves the bytes to AppendUtf8.
 * Utf8ToUtf16 decodes and checks in one pass. Malformed input never stops a conversion: a
 * replacement character takes its place.
 */
#include "engine/text_utf.h"

namespace engine_text {
namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string FromUnits(const wchar_t* text, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // A wchar_t may be wider than 16 bits, so only the low 16 are taken as the code unit.
    char32_t u = static_cast<char32_t>(text[i]) & 0xFFFF;
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      char32_t lo = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
      if (lo >= 0xDC00 && lo < 0xE000) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        ++i;
        continue;
      }
    }
    if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace

std::string Utf16ToUtf8(const wchar_t* text) {
  if (!text) return {};
  return FromUnits(text, std::char_traits<wchar_t>::length(text));
}

std::string Utf16ToUtf8(const std::wstring& text) { return FromUnits(text.data(), text.size()); }

std::wstring Utf8ToUtf16(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c < 0xF5) {
      size_t need = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      char32_t v = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
      size_t k = 1;
      // Stops at the first byte that is not a continuation, leaving k as the number of bytes that
      // belong together.
      for (; k < need && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) v = (v << 6) | (s[i + k] & 0x3F);
      if (k == need) {
        // An overlong form spells a small value in too many bytes: E0 80 80 would decode to 0.
        bool overlong = (need == 3 && v < 0x800) || (need == 4 && v < 0x10000);
        bool bad = overlong || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000);
        cp = bad ? 0xFFFD : v;
        len = need;
      } else {
        // Only the bytes that fitted are skipped: E2 82 41 gives one U+FFFD and then the letter A.
        len = k;
      }
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string FoldName(const std::string& utf8) {
  std::string out = utf8;
  // Bytes of multi-byte characters are 0x80 or above, so they pass through unchanged.
  for (char& c : out) {
    if (c == '\\') c = '/';
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace engine_text
