/*
 * Keeps a thread's id and last error in thread_local storage and passes the id of an ending thread
 * to one installed handler.
 */
#include "win32/thread_state.h"

#include <atomic>

#include <sys/syscall.h>
#include <unistd.h>

#include "win32/win_base.h"

namespace win32_internal {
namespace {

// Ids go up in steps of 4 from 4, and 0 stands for a thread without an id.
std::atomic<DWORD> g_nextId{4};
std::atomic<void (*)(DWORD)> g_exitHandler{nullptr};

struct ThreadState {
  DWORD id = 0;
  // CreateThread's wrapper sets the id to 0 after its own clean-up, so this destructor does not
  // run the handler a second time for such a thread.
  ~ThreadState() {
    if (id != 0) OnThreadExit(id);
  }
};

thread_local ThreadState t_state;
thread_local DWORD t_lastError = 0;

}  // namespace

void SetThreadExitHandler(void (*handler)(DWORD id)) { g_exitHandler.store(handler); }

void OnThreadExit(DWORD id) {
  if (auto handler = g_exitHandler.load()) handler(id);
}

DWORD ReserveThreadId() { return g_nextId.fetch_add(4); }

void AdoptThreadId(DWORD id) { t_state.id = id; }

DWORD CurrentThreadId() {
  if (t_state.id == 0) t_state.id = ReserveThreadId();
  return t_state.id;
}

// On Linux the kernel id of the first thread equals the process id.
bool IsMainThread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

}  // namespace win32_internal

DWORD GetCurrentThreadId() { return win32_internal::CurrentThreadId(); }
DWORD GetLastError() { return win32_internal::t_lastError; }
void SetLastError(DWORD error) { win32_internal::t_lastError = error; }
