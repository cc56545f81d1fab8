/*
 * Converts in two calls: the first, with an output size of 0, only counts the characters the
 * second writes.
 */
#include "speech/gbk_to_wide.h"

#include <cstring>

#include "win32/windows.h"

bool GbkToWide(const char* src, wchar_t* dst) {
  if (!src || !dst) return false;
  int count = static_cast<int>(std::strlen(src));
  int needed = MultiByteToWideChar(CP_GBK, 0, src, count, dst, 0);
  MultiByteToWideChar(CP_GBK, 0, src, count, dst, needed);
  return true;
}
