/*
 * Converts UTF-16 to code page 936 and tests the character at a pointer against two fixed tables,
 * one of byte pairs and one of single bytes. The tests see only the position given, so a caller
 * walking a text must step over both bytes of a double-byte character; a trail byte of 0x40 would
 * otherwise match '@'.
 */
#include "speech/gbk_text.h"

#include "win32/windows.h"

namespace {

// Full-width marks of code page 936, in the order compared.
constexpr unsigned char kGbkPunctuation[][2] = {
    {0xA3, 0xBF}, {0xA3, 0xA1}, {0xA3, 0xBB}, {0xA3, 0xAC}, {0xA1, 0xA3}, {0xA1, 0xB0},
    {0xA1, 0xB1}, {0xA3, 0xBA}, {0xA1, 0xC3}, {0xA1, 0xA1}, {0xA1, 0xA2}, {0xA3, 0xA8},
    {0xA3, 0xA9}, {0xA1, 0xB6}, {0xA1, 0xB7}, {0xA3, 0xC0}, {0xA3, 0xA3}, {0xA1, 0xE7},
    {0xA3, 0xA5}, {0xA3, 0xDE}, {0xA3, 0xA6}, {0xA3, 0xAA}, {0xA1, 0xAD},
};

// Listed character by character rather than as a string literal, so no zero is in the table and a
// text's terminator never matches.
constexpr char kAsciiPunctuation[] = {'?', '!', ';', ',', '.', ':', ' ', '\\', '(',
                                      ')', '<', '>', '@', '$', '%', '^', '&', '*'};

}  // namespace

bool WideToGbk(const wchar_t* src, char* dst, int size) {
  if (!src || !dst) return false;
  // The result is dropped; when dst is too small it may be left without a terminator, so the
  // caller has to set its last byte.
  WideCharToMultiByte(936, 0, src, -1, dst, size, nullptr, nullptr);
  return true;
}

bool IsGbkPunctuation(const char* p) {
  if (!p) return false;
  const auto first = static_cast<unsigned char>(p[0]);
  if (first == 0) return false;  // the second byte is not part of the text then
  const auto second = static_cast<unsigned char>(p[1]);
  for (const auto& pair : kGbkPunctuation) {
    if (first == pair[0] && second == pair[1]) return true;
  }
  return false;
}

bool IsAsciiPunctuation(const char* p) {
  if (!p) return false;
  for (char c : kAsciiPunctuation) {
    if (p[0] == c) return true;
  }
  return false;
}
