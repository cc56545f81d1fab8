// The engine's log file. Choosing a file starts it empty, making its folder when missing; every
// line is appended and flushed at once. A file that cannot be written gives no log and no failure.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

class EngineLog {
 public:
  void Start(const std::filesystem::path& file);
  void Stop();
  void Write(const std::string& utf8Line);

 private:
  std::mutex mutex_;
  std::filesystem::path file_;
};
