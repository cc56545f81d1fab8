// The program's own module: its instance handle and the path of the program file.
#include <climits>
#include <string>

#include <unistd.h>

#include "win32/win_base.h"

namespace {

// Any fixed non-null value: the program is the only module the layer knows.
HMODULE ProgramInstance() { return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x00400000)); }

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (moduleName != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return ProgramInstance();
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (module != nullptr && module != ProgramInstance()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  char path[PATH_MAX + 1];
  ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
  if (length <= 0) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return 0;
  }
  int units = MultiByteToWideChar(CP_UTF8, 0, path, static_cast<int>(length), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path, static_cast<int>(length), wide.data(), units);
  if (fileName == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // As on Windows: a path that does not fit is cut to size - 1 characters and terminated, and
  // the result is then the buffer size.
  if (wide.size() >= size) {
    wide.copy(fileName, size - 1);
    fileName[size - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  wide.copy(fileName, wide.size());
  fileName[wide.size()] = L'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}
