/*
 * Looks up a program file, spawns it, and collects its exit status so that no zombie stays behind.
 * A name resolved by FindProgram can be handed to StartProgram, which reports a failed spawn as an
 * errno value. After a successful spawn a detached thread blocks on the child. If that thread
 * cannot be created, the pid joins a mutex-guarded list that is polled at this and later
 * successful starts.
 */
#include "win32/process_start.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win32/win_base.h"

extern char** environ;

namespace win32_internal {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Programs whose end no thread waits for (there was none to be had); looked after at the next
// start.
std::mutex g_unwaitedMutex;
// Callers hold g_unwaitedMutex. The vector is never destroyed, so it stays usable while static
// objects are torn down at exit.
std::vector<pid_t>& Unwaited() {
  static auto* pids = new std::vector<pid_t>;
  return *pids;
}

// Pass 0 to sweep the list without adding a pid.
void ReapUnwaited(pid_t more) {
  std::lock_guard lock(g_unwaitedMutex);
  std::vector<pid_t>& pids = Unwaited();
  if (more > 0) pids.push_back(more);
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means still running, so the pid is kept. The pid itself (now reaped) or -1
    // (nothing to wait for) drops it.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // `<=` lets a trailing ':' yield one last empty entry: "/bin:" gives "/bin", then ".".
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
    std::string candidate = folder;
    candidate.append(1, '/').append(name);
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

int StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& directory) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return ENOMEM;
  }
  // The program gets the standard streams only (not the display connection or other files of
  // this process), default signal handling and no blocked signals.
  int error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // File actions run in the child before the program is loaded, so a relative `program` is
  // resolved from `directory`.
  if (error == 0 && !directory.empty()) error = posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  if (error == 0) error = posix_spawnattr_setsigdefault(&attributes, &all);
  if (error == 0) error = posix_spawnattr_setsigmask(&attributes, &none);
  // The two signal sets above take effect only through these flags.
  if (error == 0) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  if (error == 0) error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return error;
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // The program is already running, so a missing thread is not reported as a failed start.
    ReapUnwaited(pid);
    return 0;
  }
  ReapUnwaited(0);
  return 0;
}

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0') return {};
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  // The count includes the terminator because the length was -1: "ab" gives 3 bytes, cut to 2.
  out.resize(static_cast<std::size_t>(bytes - 1));
  return out;
}

}  // namespace win32_internal
