// What the layer keeps per thread: the thread's id and the clean-up when it ends. Internal to
// the layer.
#pragma once

#include "win32/win_types.h"

namespace win32_internal {

// The calling thread's id, given on its first use. Ids are never reused.
DWORD CurrentThreadId();
// A fresh id for a thread that is about to start; the thread takes it with AdoptThreadId.
DWORD ReserveThreadId();
void AdoptThreadId(DWORD id);
// The process's main thread, which is the user-interface thread and the only one that talks
// to SDL's video and event parts.
bool IsMainThread();

// Runs the clean-up of an ending thread that had an id (its windows and message queue), once.
void OnThreadExit(DWORD id);
// The clean-up that OnThreadExit runs; the message queues install theirs when first used.
void SetThreadExitHandler(void (*handler)(DWORD id));

}  // namespace win32_internal
