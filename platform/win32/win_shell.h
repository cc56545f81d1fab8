// Starting other programs: the shell's "open" of a URL and WinExec of a command line. Both start
// the program directly with an argument vector (never through a command interpreter), do not
// wait for it, and reap it once it ends.
#pragma once

#include "win32/win_types.h"

// Values of ShellExecuteW at or below 32 are failures.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_BAD_FORMAT = 11;

// Opens `file` (a URL or a document) with the desktop's handler, the program "xdg-open" found
// on PATH, as its one argument. `operation` must be "open" or null; `parameters` must be empty
// (a document takes none); `directory`, when given, is the handler's working directory. The
// window and `show` are not used. The result, a number and not a real instance, is above 32
// when the handler was started: SE_ERR_FNF without a handler or for an empty or option-like
// file ("-..."), SE_ERR_PNF for a missing directory, SE_ERR_NOASSOC for another operation or
// for parameters.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT show);

// Runs a command line (in the ANSI code page, UTF-8 here), split into arguments as Windows
// programs split theirs: blanks and tabs separate arguments outside double quotes; 2n
// backslashes before a quote give n backslashes and the quote groups, 2n+1 give n backslashes
// and a literal quote; other backslashes stay; two quotes inside a quoted part give one quote.
// The program name (the first argument) ends at the next quote when it starts with one, else
// at the first blank, and keeps its backslashes. A name without '/' is looked up on PATH.
// The result is above 31 when the program was started: ERROR_FILE_NOT_FOUND (also for an
// empty line), ERROR_PATH_NOT_FOUND for a missing folder, ERROR_BAD_FORMAT for a file that is
// not a program, 0 when it could not be started for want of resources. `show` is not used.
UINT WinExec(LPCSTR commandLine, UINT show);
