// ShellExecuteW and WinExec start a stand-in program, written by the test into a temporary
// folder put first on PATH, which records the exact arguments it was given.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "win32/windows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The record file is the only word back from the started program: its presence says that the
// program has run and its content what it was given. WriteStandIn puts the program in place, the
// test starts it, and RecordedArguments waits for the record and takes it away again.
class StandInProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zindelo-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    bin_ = root_ / "bin";
    fs::create_directories(bin_);
    record_ = root_ / "record";
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    // Put in front, the test's folder is searched before the others, so its xdg-open hides one
    // installed on the machine.
    setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A program that writes its arguments, each ended by a zero byte, to the record file.
  fs::path WriteStandIn(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The script writes to a .part file and then renames it, so that the record appears complete
    // or not at all. A zero byte cannot occur inside an argument, so blanks, line ends and empty
    // arguments all survive. A start without arguments leaves an empty record.
    std::ofstream(file) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" << record_.string()
                        << ".part\"\nmv \""
                        << record_.string() << ".part\" \"" << record_.string() << "\"\n";
    // Without the permission to execute, the file could not be started.
    fs::permissions(file, fs::perms::owner_all);
    return file;
  }

  // The arguments recorded by the stand-in, once it has run (empty after 5 seconds without).
  std::vector<std::string> RecordedArguments() {
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!fs::exists(record_) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    std::ifstream in(record_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> args;
    std::string text = all.str();
    std::size_t start = 0;
    // Each zero byte ends one argument: "a b", zero, "c", zero gives {"a b", "c"}, and a zero
    // alone gives one empty argument.
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
      args.push_back(text.substr(start, end - start));
    }
    // With the old record gone, the next call waits for the next program, so that a test can start
    // several in a row.
    fs::remove(record_);
    return args;
  }

  fs::path root_;
  fs::path bin_;
  fs::path record_;
  std::string oldPath_;
};

// Whether a child of this process has ended without being waited for.
bool HasZombieChild() {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries that are not processes have no stat file, and a process may end during the walk;
    // both are skipped.
    if (!std::getline(stat, line)) continue;
    // The program name stands in parentheses and may itself hold blanks or a closing parenthesis,
    // so the last one counts. In "812 (a b) Z 800" the text from close + 2 on is "Z 800": the
    // state, then the parent's id.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    if (parent == getpid() && state == 'Z') return true;
  }
  return false;
}

// An ended child stays a zombie until it is waited for, which may happen a little after the call
// under test returns, so the check is repeated until the limit.
bool NoZombieWithin(std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (HasZombieChild()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// The result is a number in the form of a handle: above 32 the call succeeded, otherwise it is an
// error code.
INT_PTR ResultOf(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result); }

TEST_F(StandInProgram, ShellOpenHandsTheUrlToTheHandlerAsOneArgument) {
  WriteStandIn(bin_ / "xdg-open");
  // Blanks, quotes and shell characters in one argument: had a shell read the line, the argument
  // would arrive split or changed. The text is plain ASCII, so it can be widened character by
  // character.
  const std::string url = R"(https://example.org/a b?q="x";echo $(id) & `id` | x)";
  std::wstring wide(url.begin(), url.end());
  EXPECT_GT(ResultOf(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOW)), 32);
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{url});
  // No operation means "open", and empty parameters count as none.
  EXPECT_GT(ResultOf(ShellExecuteW(nullptr, nullptr, L"http://www.example.com/", L"", nullptr, SW_SHOW)), 32);
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{"http://www.example.com/"});
  EXPECT_TRUE(NoZombieWithin(2s));
}

TEST_F(StandInProgram, ShellOpenFailures) {
  // The handler is there for the whole table, so the errors come from the arguments. "--help" is
  // refused too, which the handler would take as an option and not as something to open.
  WriteStandIn(bin_ / "xdg-open");
  struct Case {
    const wchar_t* operation;
    const wchar_t* file;
    const wchar_t* parameters;
    const wchar_t* directory;
    INT_PTR result;
  } cases[] = {
      {L"print", L"http://example.org/", nullptr, nullptr, SE_ERR_NOASSOC},
      {L"open", L"http://example.org/", L"--x", nullptr, SE_ERR_NOASSOC},
      {L"open", L"", nullptr, nullptr, SE_ERR_FNF},
      {L"open", nullptr, nullptr, nullptr, SE_ERR_FNF},
      {L"open", L"--help", nullptr, nullptr, SE_ERR_FNF},
      {L"open", L"http://example.org/", nullptr, L"/nonexistent-zindelo-folder", SE_ERR_PNF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultOf(ShellExecuteW(nullptr, c.operation, c.file, c.parameters, c.directory, SW_SHOW)), c.result)
        << (c.file != nullptr ? std::wstring(c.file).size() : 0);
  }
  EXPECT_FALSE(fs::exists(record_));

  // Without a handler on the path.
  setenv("PATH", bin_.string().c_str(), 1);
  // PATH now names only the test's folder, as otherwise a real xdg-open further along could be
  // found.
  fs::remove(bin_ / "xdg-open");
  EXPECT_EQ(ResultOf(ShellExecuteW(nullptr, L"open", L"http://example.org/", nullptr, nullptr, SW_SHOW)), SE_ERR_FNF);
}

TEST_F(StandInProgram, WinExecSplitsTheLineAsWindowsProgramsDo) {
  WriteStandIn(bin_ / "standin");
  // Backslashes count only before a quote. There each pair gives one backslash, and an odd one
  // left over makes the quote a plain character: a\\"b c" becomes a\b c, while a\\\"b becomes
  // a\"b. A doubled quote inside quotes gives one quote, and an open quote runs to the end of the
  // line.
  struct Case {
    std::string line;
    std::vector<std::string> args;
  } cases[] = {
      {"standin", {}},
      {"  standin a  b\tc ", {"a", "b", "c"}},
      {R"(standin "a b" c)", {"a b", "c"}},
      {R"(standin "http://x/a b;c" d)", {"http://x/a b;c", "d"}},
      {R"(standin a\"b)", {R"(a"b)"}},
      {R"(standin a\\"b c")", {R"(a\b c)"}},
      {R"(standin a\\\"b)", {R"(a\"b)"}},
      {R"(standin a\b\\c\)", {R"(a\b\\c\)"}},
      {R"(standin "a""b" "")", {R"(a"b)", ""}},
      {R"(standin a"b c"d)", {"ab cd"}},
      {R"(standin "open end)", {"open end"}},
      {"standin a;b|c $(id) `id` >out", {"a;b|c", "$(id)", "`id`", ">out"}},
  };
  for (const Case& c : cases) {
    EXPECT_GT(WinExec(c.line.c_str(), SW_SHOW), 31u) << c.line;
    EXPECT_EQ(RecordedArguments(), c.args) << c.line;
  }
  EXPECT_FALSE(fs::exists(root_ / "out"));
  EXPECT_TRUE(NoZombieWithin(2s));
}

TEST_F(StandInProgram, WinExecProgramNames) {
  // This folder is not on PATH, so the program is found by its quoted path, blank included.
  fs::path spaced = WriteStandIn(root_ / "with space" / "prog");
  std::string line = "\"" + spaced.string() + "\" x\\y";
  EXPECT_GT(WinExec(line.c_str(), SW_SHOW), 31u);
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{R"(x\y)"});

  std::ofstream(root_ / "plain.txt") << "text\n";
  // A missing file in an existing folder and a missing folder give different errors. plain.txt
  // exists but may not be executed, which gives ERROR_BAD_FORMAT.
  struct Case {
    std::string line;
    UINT result;
  } cases[] = {
      {"", ERROR_FILE_NOT_FOUND},
      {"   ", ERROR_FILE_NOT_FOUND},
      {"\"\" x", ERROR_FILE_NOT_FOUND},
      {"zindelo-no-such-program x", ERROR_FILE_NOT_FOUND},
      {(root_ / "missing").string(), ERROR_FILE_NOT_FOUND},
      {(root_ / "no-folder" / "prog").string(), ERROR_PATH_NOT_FOUND},
      {(root_ / "plain.txt").string(), ERROR_BAD_FORMAT},
  };
  for (const Case& c : cases) EXPECT_EQ(WinExec(c.line.c_str(), SW_SHOW), c.result) << c.line;
  // Kept out of the table because a std::string cannot be made from a null pointer.
  EXPECT_EQ(WinExec(nullptr, SW_SHOW), ERROR_FILE_NOT_FOUND);
}

}  // namespace
