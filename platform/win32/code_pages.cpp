// MultiByteToWideChar and WideCharToMultiByte through iconv. wchar_t holds UTF-16 code units.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <iconv.h>

#include "win32/win_base.h"

namespace {

// The iconv name of a code page, or null when the layer does not know it.
const char* CharsetOf(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_UTF8:
      return "UTF-8";
    case CP_GBK:
      return "GBK";
    default:
      return nullptr;
  }
}

bool IsUtf8(UINT codePage) { return codePage != CP_GBK; }

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much as it can; returns false at a sequence it cannot convert (the input points
  // at it) and true when all input is used.
  bool Run(const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[256];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      char* inPtr = const_cast<char*>(in);
      std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      in = inPtr;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

void AppendUnit(std::string& utf16le, char16_t unit) {
  utf16le.push_back(static_cast<char>(unit & 0xFF));
  utf16le.push_back(static_cast<char>(unit >> 8));
}

void AppendCodePoint(std::string& utf32le, char32_t cp) {
  for (int i = 0; i < 4; ++i) utf32le.push_back(static_cast<char>((cp >> (8 * i)) & 0xFF));
}

bool CheckLengths(const void* source, int sourceLength, const void* target, int targetLength) {
  if (source == nullptr || sourceLength == 0 || sourceLength < -1 || targetLength < 0 ||
      (targetLength > 0 && target == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength, LPWSTR target,
                        int targetLength) {
  const char* charset = CharsetOf(codePage);
  if (charset == nullptr || !CheckLengths(source, sourceLength, target, targetLength)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  std::size_t left = sourceLength == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
  Converter conv("UTF-16LE", charset);
  if (!conv.ok()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  std::string utf16;
  const char* in = source;
  while (!conv.Run(in, left, utf16)) {
    // A byte that starts no valid character (or an unfinished one at the end).
    if (flags & MB_ERR_INVALID_CHARS) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    AppendUnit(utf16, 0xFFFD);
    ++in;
    --left;
    conv.Reset();
  }
  int units = static_cast<int>(utf16.size() / 2);
  if (targetLength == 0) return units;
  if (units > targetLength) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int i = 0; i < units; ++i) {
    auto lo = static_cast<unsigned char>(utf16[2 * i]);
    auto hi = static_cast<unsigned char>(utf16[2 * i + 1]);
    target[i] = static_cast<wchar_t>(lo | (hi << 8));
  }
  return units;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength, LPSTR target,
                        int targetLength, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  const char* charset = CharsetOf(codePage);
  if (charset == nullptr || !CheckLengths(source, sourceLength, target, targetLength)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool utf8 = IsUtf8(codePage);
  // UTF-8 reaches every character, so it has no default character to report.
  if (utf8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD known = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  if ((flags & ~known) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  std::size_t count = 0;
  if (sourceLength == -1) {
    while (source[count] != L'\0') ++count;
    ++count;
  } else {
    count = static_cast<std::size_t>(sourceLength);
  }
  std::string fallback = defaultChar != nullptr ? std::string(defaultChar, strnlen(defaultChar, 2)) : "?";
  bool usedDefault = false;

  // UTF-16 units to code points; a unit that is no character (a lone surrogate, or a value
  // that does not fit 16 bits) becomes U+FFFD in UTF-8 and the default character in GBK.
  constexpr char32_t kBad = 0xFFFFFFFF;
  std::string utf32;
  utf32.reserve(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    auto unit = static_cast<std::uint32_t>(source[i]);
    char32_t cp = unit;
    if (unit > 0xFFFF || (unit >= 0xDC00 && unit <= 0xDFFF)) {
      cp = kBad;
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
      auto next = i + 1 < count ? static_cast<std::uint32_t>(source[i + 1]) : 0u;
      if (next >= 0xDC00 && next <= 0xDFFF) {
        cp = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      } else {
        cp = kBad;
      }
    }
    if (cp == kBad) {
      if (utf8 && (flags & WC_ERR_INVALID_CHARS)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
      cp = utf8 ? 0xFFFD : 0xFFFFFFFE;  // the second is no character: GBK takes the default
    }
    AppendCodePoint(utf32, cp);
  }

  Converter conv(charset, "UTF-32LE");
  if (!conv.ok()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  std::string out;
  const char* in = utf32.data();
  std::size_t left = utf32.size();
  while (!conv.Run(in, left, out)) {
    // A character the code page does not have.
    out += fallback;
    usedDefault = true;
    in += 4;
    left -= 4;
    conv.Reset();
  }
  if (usedDefaultChar != nullptr) *usedDefaultChar = usedDefault ? TRUE : FALSE;
  int bytes = static_cast<int>(out.size());
  if (targetLength == 0) return bytes;
  if (bytes > targetLength) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(target, out.data(), out.size());
  return bytes;
}
