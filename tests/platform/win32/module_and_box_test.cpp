/*
 * Checks two services of the Windows layer: finding the program's own file, and message boxes
 * answered by code instead of a person. The file tests compare the returned length, the text and
 * the last error for full, short and wrong requests. The box tests put a callback in front of
 * MessageBoxW, which records the arguments and supplies the answer. That callback is global to the
 * process, so whoever sets it must remove it again.
 */
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "win32/message_box_hook.h"
#include "win32/windows.h"

namespace {

TEST(ModuleFile, GivesTheProgramFile) {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(path[n], L'\0');
  std::wstring wide(path, n);
  // Ties the test to the name of its own executable: renaming the build target breaks it.
  EXPECT_EQ(wide.substr(wide.rfind(L'/') + 1), L"win32_tests");
  char utf8[MAX_PATH * 4];
  // The length -1 converts the terminator too, which access() needs. Four bytes for each wide
  // character is the most UTF-8 takes.
  ASSERT_GT(WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8, sizeof utf8, nullptr, nullptr), 0);
  EXPECT_EQ(access(utf8, X_OK), 0);
  EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), path, MAX_PATH), n);
}

TEST(ModuleFile, ShortBufferIsCutAndTerminated) {
  wchar_t full[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, full, MAX_PATH);
  // Filled with "x" so that a missing terminator could not go unnoticed.
  wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
  // A cut path returns the full buffer size, 5, though only four characters and the terminator
  // were stored. A result equal to the size is thus the sign of truncation.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wstring(small), std::wstring(full, 4));
  ASSERT_GT(n, 4u);
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x1234), full, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// Holds copies of the strings, so a record stays valid after the box call has returned.
struct BoxCall {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures the fixture, so TearDown has to unset it before the fixture is gone. It
    // reads `answer` at each call, which lets a test change the reply between boxes.
    Win32SetMessageBoxHook([this](HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
      calls.push_back({owner, text, caption, type});
      return answer;
    });
  }
  void TearDown() override { Win32SetMessageBoxHook(nullptr); }
  std::vector<BoxCall> calls;
  int answer = IDOK;
};

TEST_F(MessageBoxTest, HookRecordsTheCallAndGivesTheAnswer) {
  answer = IDNO;
  EXPECT_EQ(MessageBoxW(nullptr, L"Are you sure want to quit?", L"Information", MB_YESNO), IDNO);
  answer = IDOK;
  EXPECT_EQ(MessageBoxW(nullptr, L"Load resource failed\uff01please reinstall this program\uff01", L"Error",
                        MB_ICONERROR),
            IDOK);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].owner, nullptr);
  EXPECT_EQ(calls[0].text, L"Are you sure want to quit?");
  EXPECT_EQ(calls[0].caption, L"Information");
  EXPECT_EQ(calls[0].type, MB_YESNO);
  EXPECT_EQ(calls[1].text, L"Load resource failed\uff01please reinstall this program\uff01");
  EXPECT_EQ(calls[1].type, MB_ICONERROR);
}

TEST_F(MessageBoxTest, MissingTextsReachTheHookAsWindowsShowsThem) {
  MessageBoxW(nullptr, nullptr, nullptr, MB_OK);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, L"");
  // A null caption turns into "Error", while a null text turns into an empty string, so the hook
  // can build strings from both pointers.
  EXPECT_EQ(calls[0].caption, L"Error");
}

TEST(MessageBox, WithoutHookAndWithoutDisplayNoBoxIsShown) {
  // The dummy video driver has no message boxes: the call fails as Windows reports it, with 0.
  // A registered box of the program's own windows is not shown either: nobody could answer it.
  int ownBoxes = 0;
  // The comma expression counts the call and then answers IDOK, so the check at the end shows
  // whether this box was ever used.
  Win32SetDefaultMessageBox([&](HWND, const wchar_t*, const wchar_t*, UINT) { return ++ownBoxes, IDOK; });
  Win32SetMessageBoxHook(nullptr);
  EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", MB_OK), 0);
  // The hook comes first in any case.
  Win32SetMessageBoxHook([](HWND, const wchar_t*, const wchar_t*, UINT) { return IDRETRY; });
  EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", MB_RETRYCANCEL), IDRETRY);
  Win32SetMessageBoxHook(nullptr);
  // The registered function refers to a local variable, so it must be removed before the test
  // returns.
  Win32SetDefaultMessageBox(nullptr);
  EXPECT_EQ(ownBoxes, 0);
}

}  // namespace
