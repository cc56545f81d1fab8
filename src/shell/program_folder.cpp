/*
 * Cuts a path at its last separator of either kind.
 */
#include "shell/program_folder.h"

#include <algorithm>

CString FolderOfProgramPath(const wchar_t* path) {
  CString folder(path ? path : L"");
  // In D:\g\a.exe the last separator is at index 4, which gives D:\g.
  const int last = std::max(folder.ReverseFind(L'\\'), folder.ReverseFind(L'/'));
  if (last > 0) return folder.Left(last);
  return CString();
}
