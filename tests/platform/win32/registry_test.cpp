// The registry's answers for ".htm" and its open command, from the XDG folders of the
// environment, which each test points at a temporary folder of its own.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "win32/windows.h"

namespace {

namespace fs = std::filesystem;

// SetUp saves five variables and then points them below root_, and TearDown puts them back, so
// that no test sees the folders of the machine or of another test. The folders below root_ are not
// made here: until a test calls Write there are no defaults and no desktop entries.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zindelo-registry-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern must be a writable array and not a pointer
    // to a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // An unset variable is kept apart from an empty one, so that TearDown can unset it again
      // instead of leaving it empty. The order is that of kVariables, and the index pairs the two.
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ / "share").c_str(), 1);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
    std::error_code ignored;
    // The overload with an error code does not throw when a file cannot be removed.
    fs::remove_all(root_, ignored);
  }

  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next registry call. An existing file is replaced.
    std::ofstream(file) << text;
  }

  // The default value of a key below HKEY_CLASSES_ROOT, read as a program does.
  std::wstring ReadDefault(const wchar_t* subKey) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    wchar_t value[260] = {};
    // The size goes in as the room in bytes and comes back as the bytes of the value.
    DWORD size = sizeof value;
    DWORD type = REG_NONE;
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    std::wstring text(value);
    // The size counts the closing zero: "htmlfile" has 8 characters, so 9 * sizeof(wchar_t) is
    // expected.
    EXPECT_EQ(size, (text.size() + 1) * sizeof(wchar_t));
    return text;
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                                "XDG_DATA_DIRS"};
  fs::path root_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(RegistryTest, WithoutABrowserTheDesktopHandlerStandsIn) {
  EXPECT_EQ(ReadDefault(L".htm"), L"htmlfile");
  EXPECT_EQ(ReadDefault(L"htmlfile\\shell\\open\\command"), L"xdg-open \"%1\"");
  // A browser named in the defaults but without a desktop entry does not count.
  Write(root_ / "config" / "mimeapps.list", "[Default Applications]\nx-scheme-handler/http=gone.desktop\n");
  // The other spelling of the path also shows that key names are matched without regard to case.
  EXPECT_EQ(ReadDefault(L"HTMLFILE\\Shell\\Open\\Command"), L"xdg-open \"%1\"");
}

TEST_F(RegistryTest, TheDefaultBrowsersExecLine) {
  // In the Exec lines %u, %U and %F become "%1"; %i, %c and %k vanish and %% becomes a single
  // percent sign. A line without a place for the file gets "%1" at its end, and one with an
  // unclosed quote is refused as a whole, which leaves xdg-open.
  struct Case {
    std::string exec;
    std::wstring command;
  } cases[] = {
      {"webbrowser %u", LR"(webbrowser "%1")"},
      {"/opt/browser/run --new-window %U", LR"(/opt/browser/run --new-window "%1")"},
      {R"("/opt/my browser/run" --name="a b" %F)", LR"("/opt/my browser/run" "--name=a b" "%1")"},
      {"webbrowser %i --class %c %k 100%% %u", LR"(webbrowser --class 100% "%1")"},
      {R"(webbrowser "say \"hi\"" %u)", LR"(webbrowser "say \"hi\"" "%1")"},
      {"webbrowser --private", LR"(webbrowser --private "%1")"},
      {"webbrowser \"unclosed %u", LR"(xdg-open "%1")"},
  };
  // missing.desktop has no file, so the answer must come from the second name in the list.
  Write(root_ / "etc" / "mimeapps.list",
        "[Added Associations]\nx-scheme-handler/http=other.desktop;\n"
        "[Default Applications]\ntext/plain=editor.desktop\nx-scheme-handler/http=missing.desktop;web.desktop;\n");
  for (const Case& c : cases) {
    // Write empties the file for each case. The Exec line of the action group comes first, so a
    // reader that ignores groups would answer with "wrong".
    Write(root_ / "share" / "applications" / "web.desktop",
          "[Desktop Entry]\nName=Web\n[Desktop Action New]\nExec=wrong %u\n");
    // Opened for appending, so the groups written just before stay in front.
    std::ofstream(root_ / "share" / "applications" / "web.desktop", std::ios::app)
        << "[Desktop Entry]\nType=Application\nExec=" << c.exec << "\n";
    EXPECT_EQ(ReadDefault(L"htmlfile\\shell\\open\\command"), c.command) << c.exec;
  }
  // The user's own defaults and entries come first.
  Write(root_ / "data" / "applications" / "mine.desktop", "[Desktop Entry]\nExec=mybrowser %u\n");
  // The list below etc still names web.desktop, so this answer shows that the user's file wins
  // over it.
  Write(root_ / "config" / "mimeapps.list", "[Default Applications]\ntext/html=mine.desktop\n");
  EXPECT_EQ(ReadDefault(L"htmlfile\\shell\\open\\command"), L"mybrowser \"%1\"");
}

TEST_F(RegistryTest, KeysValuesAndBuffers) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L".htm", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_SET_VALUE, &key), ERROR_ACCESS_DENIED);
  // The literal holds two separators in a row, and the empty name between them matches no key.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"htmlfile\\\\shell", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  // A key opened below an open key; a value too long for the buffer.
  HKEY file = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"htmlfile", 0, KEY_READ, &file), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(file, L"shell\\open\\command", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  DWORD size = 0;
  // Without a buffer only the size is asked for. The empty name means the default value, as a null
  // name does.
  EXPECT_EQ(RegQueryValueExW(key, L"", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // The command has 13 characters, so with the closing zero the size is 14 * sizeof(wchar_t).
  EXPECT_EQ(size, sizeof(L"xdg-open \"%1\""));
  wchar_t small[4] = {L'a', L'b', L'c', L'\0'};
  size = sizeof small;
  // Room for 4 characters does not hold 14: the call reports the size needed and leaves the buffer
  // as it was.
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof(L"xdg-open \"%1\""));
  EXPECT_EQ(std::wstring(small), L"abc");
  EXPECT_EQ(RegQueryValueExW(key, L"Named", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // The class key itself has no default value.
  EXPECT_EQ(RegQueryValueExW(file, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(file), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_INVALID_HANDLE));
}

}  // namespace
