// The program's folder, from the path of the program file.
#include "shell/program_folder.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProgramFolder, KeepsWhatStandsBeforeTheLastSeparator) {
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;
  } cases[] = {
      {L"D:\\Apps\\Game\\prog.exe", L"D:\\Apps\\Game"},
      {L"/opt/zindelo/stage/zindelo", L"/opt/zindelo/stage"},
      {L"/home/a b/\x5B66/zindelo", L"/home/a b/\x5B66"},
      {L"C:\\dir/sub\\prog", L"C:\\dir/sub"},
      {L"zindelo", L""},      // no separator
      {L"\\zindelo", L""},    // the only one is the first character
      {L"/zindelo", L""},
      {L"", L""},
      {nullptr, L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::wstring(FolderOfProgramPath(c.path).GetString()), std::wstring(c.folder))
        << (c.path ? std::string(c.path, c.path + std::wcslen(c.path)) : "(null)");
  }
}
