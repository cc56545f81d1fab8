// Process, thread, clock and text calls of the Windows programming interface.
#pragma once

#include "win32/win_types.h"

// The calling thread's last error (each thread has its own).
DWORD GetLastError();
void SetLastError(DWORD error);

// Milliseconds since the process started; wraps around after about 49.7 days.
DWORD GetTickCount();
// Sleeps at least the given milliseconds; 0 gives the rest of the time slice away.
void Sleep(DWORD milliseconds);

// Threads. A thread handle stays valid until CloseHandle, whether the thread still runs or not;
// closing it does not stop the thread. Security attributes and stack size are ignored; the only
// flag understood is STACK_SIZE_PARAM_IS_A_RESERVATION (CREATE_SUSPENDED is refused).
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, std::size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// WAIT_OBJECT_0 once the thread has ended, WAIT_TIMEOUT, or WAIT_FAILED for a bad handle.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// STILL_ACTIVE while the thread runs, then the value its start routine returned.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
BOOL CloseHandle(HANDLE handle);
DWORD GetCurrentThreadId();

// The program itself: GetModuleHandleW(nullptr) is the program's instance handle, and
// GetModuleFileNameW of it (or of nullptr) gives the full path of the program file, as this
// system writes paths ('/' between folders).
HMODULE GetModuleHandleW(LPCWSTR moduleName);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// Code pages: 936 (GBK), CP_UTF8, and CP_ACP / CP_OEMCP, which are UTF-8 on this system.
// A length of -1 means the input is zero-terminated and the terminator is converted too.
// An output size of 0 asks for the size needed. Output that does not fit gives 0 with
// ERROR_INSUFFICIENT_BUFFER and leaves the output as it was. A wchar_t holds one UTF-16 code
// unit, so characters above U+FFFF take two.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength, LPWSTR target,
                        int targetLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength, LPSTR target,
                        int targetLength, LPCSTR defaultChar, LPBOOL usedDefaultChar);
