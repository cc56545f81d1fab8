// Starting a program directly (no command interpreter) and reaping it when it ends.
#pragma once

#include <string>
#include <vector>

namespace win32_internal {

// The program file for `name`: `name` itself when it holds a '/', else the first executable
// file of that name in a folder of PATH. Empty when there is none.
std::string FindProgram(const std::string& name);

// Starts `program` with `args` (args[0] is the name the program sees) in `directory` (empty:
// this process's), with the environment of this process and only the standard streams open.
// Returns 0 when it was started, else the errno of the failure. A thread waits for the
// program's end, so that it leaves no zombie behind; the caller does not wait.
int StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& directory);

// UTF-8 of a string of UTF-16 code units; null gives "".
std::string WideToUtf8(const wchar_t* text);

}  // namespace win32_internal
