// ShellExecuteW and WinExec: programs started directly with an argument vector.
#include <cerrno>
#include <cwchar>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "win32/process_start.h"
#include "win32/win_shell.h"

namespace {

HINSTANCE AsInstance(int value) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(value)); }

// Whether the folder that holds `path` exists.
bool FolderExists(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a command line as Windows programs split theirs (see WinExec).
std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i == line.size()) return args;
  // The program name: up to the next quote when it starts with one, else up to a blank;
  // backslashes are part of the name.
  std::string name;
  if (line[i] == '"') {
    ++i;
    while (i < line.size() && line[i] != '"') name += line[i++];
    if (i < line.size()) ++i;
  } else {
    while (i < line.size() && !IsBlank(line[i])) name += line[i++];
  }
  args.push_back(name);
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      if (line[i] == '\\') {
        std::size_t slashes = 0;
        while (i < line.size() && line[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          arg.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(slashes, '\\');
        }
      } else if (line[i] == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += line[i++];
      }
    }
    args.push_back(arg);
  }
  return args;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT) {
  if (operation != nullptr && operation[0] != L'\0' && std::wcscmp(operation, L"open") != 0) {
    return AsInstance(SE_ERR_NOASSOC);
  }
  if (parameters != nullptr && parameters[0] != L'\0') return AsInstance(SE_ERR_NOASSOC);
  std::string target = win32_internal::WideToUtf8(file);
  // The handler takes its one argument as it stands; one that starts with '-' would be read as
  // an option of the handler.
  if (target.empty() || target[0] == '-') return AsInstance(SE_ERR_FNF);
  std::string folder = win32_internal::WideToUtf8(directory);
  if (!folder.empty()) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return AsInstance(SE_ERR_PNF);
  }
  std::string handler = win32_internal::FindProgram("xdg-open");
  if (handler.empty()) return AsInstance(SE_ERR_FNF);
  int error = win32_internal::StartProgram(handler, {"xdg-open", target}, folder);
  switch (error) {
    case 0: return AsInstance(42);
    case ENOENT: return AsInstance(SE_ERR_FNF);
    case ENOTDIR: return AsInstance(SE_ERR_PNF);
    case EACCES:
    case EPERM: return AsInstance(SE_ERR_ACCESSDENIED);
    default: return AsInstance(SE_ERR_OOM);
  }
}

UINT WinExec(LPCSTR commandLine, UINT) {
  std::vector<std::string> args = SplitCommandLine(commandLine != nullptr ? commandLine : "");
  if (args.empty() || args[0].empty()) return ERROR_FILE_NOT_FOUND;
  std::string program = win32_internal::FindProgram(args[0]);
  if (program.empty()) return ERROR_FILE_NOT_FOUND;
  switch (win32_internal::StartProgram(program, args, {})) {
    case 0: return 33;
    case ENOENT: return FolderExists(program) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case ENOEXEC: return ERROR_BAD_FORMAT;
    default: return 0;
  }
}
