// The code page 936 conversions, MultiByteToWideChar and WideCharToMultiByte with CP_GBK (936).
// The first byte of the input picks the flags and the direction, the rest is the text: bytes of
// code page 936, or UTF-16 LE units.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "win32/windows.h"

namespace {

// The size query (an output length of 0) gives the length that the conversion then writes, and
// a buffer one unit shorter is refused.
std::wstring ToWide(const char* text, int length, DWORD flags) {
  const int units = MultiByteToWideChar(CP_GBK, flags, text, length, nullptr, 0);
  if (units <= 0) return {};
  std::vector<wchar_t> out(static_cast<std::size_t>(units) + 1, L'\x7777');
  fuzz::Check(MultiByteToWideChar(CP_GBK, flags, text, length, out.data(), units) == units, "936 to UTF-16: length differs from its query");
  fuzz::Check(out[static_cast<std::size_t>(units)] == L'\x7777', "936 to UTF-16: written past the length");
  SetLastError(0);
  fuzz::Check(units == 1 || (MultiByteToWideChar(CP_GBK, flags, text, length, out.data(), units - 1) == 0 &&
                             GetLastError() == ERROR_INSUFFICIENT_BUFFER),
              "936 to UTF-16: a short buffer is not refused");
  return std::wstring(out.data(), static_cast<std::size_t>(units));
}

std::string ToGbk(const wchar_t* text, int length, DWORD flags, const char* defaultChar, bool* usedDefault) {
  BOOL used = FALSE;
  const int bytes = WideCharToMultiByte(CP_GBK, flags, text, length, nullptr, 0, defaultChar, &used);
  if (bytes <= 0) return {};
  std::vector<char> out(static_cast<std::size_t>(bytes) + 1, '\x77');
  fuzz::Check(WideCharToMultiByte(CP_GBK, flags, text, length, out.data(), bytes, defaultChar, &used) == bytes,
              "UTF-16 to 936: length differs from its query");
  fuzz::Check(out[static_cast<std::size_t>(bytes)] == '\x77', "UTF-16 to 936: written past the length");
  SetLastError(0);
  fuzz::Check(bytes == 1 || (WideCharToMultiByte(CP_GBK, flags, text, length, out.data(), bytes - 1, defaultChar, nullptr) == 0 &&
                             GetLastError() == ERROR_INSUFFICIENT_BUFFER),
              "UTF-16 to 936: a short buffer is not refused");
  if (usedDefault) *usedDefault = used != FALSE;
  return std::string(out.data(), static_cast<std::size_t>(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  ++data;
  --size;
  if (size > 4096) size = 4096;
  const bool terminated = (mode & 2) != 0;

  if ((mode & 1) == 0) {
    // Bytes of code page 936 to UTF-16; strictly read text comes back unchanged.
    std::string text(reinterpret_cast<const char*>(data), size);
    const int length = terminated ? -1 : static_cast<int>(size);
    if (length == 0) return 0;
    const bool strict = (mode & 4) != 0;
    const std::wstring wide = ToWide(text.c_str(), length, strict ? MB_ERR_INVALID_CHARS : 0);
    if (strict && !wide.empty()) {
      bool usedDefault = true;
      const std::string back = ToGbk(wide.data(), static_cast<int>(wide.size()), 0, nullptr, &usedDefault);
      const std::size_t expected = terminated ? std::strlen(text.c_str()) + 1 : text.size();
      fuzz::Check(!usedDefault && back == std::string(text.c_str(), expected), "936 text does not come back unchanged");
    }
    return 0;
  }

  // UTF-16 units to code page 936, with or without a default character of the input's own.
  std::wstring wide;
  for (std::size_t i = 0; i + 1 < size; i += 2) wide.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  const int length = terminated ? -1 : static_cast<int>(wide.size());
  if (length == 0) return 0;
  const char defaults[3] = {static_cast<char>(mode >> 4 | 0x20), 0, 0};
  const DWORD flags = (mode & 4) != 0 ? WC_NO_BEST_FIT_CHARS : 0;
  bool usedDefault = false;
  const std::string gbk = ToGbk(wide.c_str(), length, flags, (mode & 8) != 0 ? defaults : nullptr, &usedDefault);
  if (!gbk.empty()) ToWide(gbk.data(), static_cast<int>(gbk.size()), MB_ERR_INVALID_CHARS);
  return 0;
}
