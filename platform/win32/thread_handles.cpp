// Threads behind Win32 thread handles. Each thread runs detached; its handle refers to a shared
// record of its state, which lives as long as either the thread or an open handle needs it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "win32/thread_state.h"
#include "win32/win_base.h"

namespace {

struct ThreadRecord {
  DWORD id = 0;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  DWORD exitCode = STILL_ACTIVE;
};

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<HANDLE, std::shared_ptr<ThreadRecord>> threads;
  std::uintptr_t next = 0x1000;
};

HandleTable& Table() {
  static auto* table = new HandleTable;  // outlives every thread, also at exit
  return *table;
}

std::shared_ptr<ThreadRecord> Find(HANDLE handle) {
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.threads.find(handle);
  return it == table.threads.end() ? nullptr : it->second;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if ((flags & ~STACK_SIZE_PARAM_IS_A_RESERVATION) != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto record = std::make_shared<ThreadRecord>();
  record->id = win32_internal::ReserveThreadId();
  HANDLE handle;
  {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.next += 4;
    handle = reinterpret_cast<HANDLE>(table.next);
    table.threads.emplace(handle, record);
  }
  try {
    std::thread([record, start, parameter] {
      win32_internal::AdoptThreadId(record->id);
      DWORD code = start(parameter);
      // The thread's windows and queue go first (thread_local clean-up runs after this lambda
      // returns, so do it here, while the thread is still "running" to its waiters).
      win32_internal::OnThreadExit(record->id);
      win32_internal::AdoptThreadId(0);
      std::lock_guard lock(record->mutex);
      record->exitCode = code;
      record->done = true;
      record->ended.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.threads.erase(handle);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId != nullptr) *threadId = record->id;
  return handle;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto record = Find(handle);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  std::unique_lock lock(record->mutex);
  if (milliseconds == INFINITE) {
    record->ended.wait(lock, [&] { return record->done; });
    return WAIT_OBJECT_0;
  }
  bool done = record->ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return record->done; });
  return done ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  auto record = Find(thread);
  if (!record || exitCode == nullptr) {
    SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(record->mutex);
  *exitCode = record->exitCode;
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  HandleTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (table.threads.erase(handle) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
