/*
 * Appends each line to a file opened and closed for that line alone, so the text has left the
 * program's buffers when Write returns. An empty path means no log, and one mutex guards both path
 * and writing.
 */
#include "engine/engine_log.h"

#include <cstdio>
#include <system_error>

void EngineLog::Start(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  file_.clear();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return;
  std::fclose(f);
  file_ = file;
}

void EngineLog::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  file_.clear();
}

void EngineLog::Write(const std::string& utf8Line) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_.empty()) return;
  std::FILE* f = std::fopen(file_.c_str(), "a");
  if (!f) return;
  std::fwrite(utf8Line.data(), 1, utf8Line.size(), f);
  std::fputc('\n', f);
  std::fclose(f);
}
