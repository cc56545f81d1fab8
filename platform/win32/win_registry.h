// A read-only registry with what programs ask of it here: the file class of ".htm" under
// HKEY_CLASSES_ROOT and that class's "shell\open\command", the desktop's default web browser.
//
//   HKEY_CLASSES_ROOT\.htm                         (default) = "htmlfile"
//   HKEY_CLASSES_ROOT\htmlfile\shell\open\command  (default) = the browser's command line
//
// The command line is the Exec line of the browser's desktop entry (named by the
// "x-scheme-handler/http" or "text/html" default in the XDG mimeapps.list files, looked up in
// the XDG data folders), written with Windows quoting and its URL placeholder as "%1" in
// double quotes. Without a configured browser it is: xdg-open "%1". Key names are matched
// without regard to case; every other key is missing.
#pragma once

#include "win32/win_types.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPBYTE = BYTE*;
using LSTATUS = LONG;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;

constexpr LONG ERROR_MORE_DATA = 234;

// Opens `subKey` below an open key or HKEY_CLASSES_ROOT (null or empty opens the key itself
// again). Only read access may be asked for (ERROR_ACCESS_DENIED otherwise); a key that does
// not exist gives ERROR_FILE_NOT_FOUND, a bad key ERROR_INVALID_HANDLE.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// Reads a value of an open key; null or "" names the default value, a REG_SZ. `size` is in
// bytes, the terminator included. A null `data` asks for the size; a buffer too small gives
// ERROR_MORE_DATA with the size needed and leaves the buffer as it was.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size);
LSTATUS RegCloseKey(HKEY key);
