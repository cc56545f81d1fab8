// The folder of a program file's path: everything before its last separator ('\' or '/'),
// empty when the path has none or its only one is the first character.
#pragma once

#include "framework/cstring.h"

CString FolderOfProgramPath(const wchar_t* path);
