/*
 * Keeps one process-wide set of test settings and a log of spoken texts, both under g_mutex. The
 * setters change the shared set, while CurrentSettings hands out a copy, so a voice being made
 * works from one consistent state. Voice threads add to the log through AppendSpoken, and a test
 * empties it with TakeSpokenTexts.
 */
#include "speechapi/speech_settings.h"

#include <mutex>

#include "win32/windows.h"

namespace speechapi_detail {

namespace {

std::mutex g_mutex;
SpeechSettings g_settings;
std::vector<speechapi_testing::SpokenText> g_spoken;

}  // namespace

SpeechSettings CurrentSettings() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_settings;
}

std::string TokenFilePath() {
  std::string file = CurrentSettings().tokenFile;
  if (!file.empty()) return file;
  wchar_t program[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  char utf8[4 * MAX_PATH] = {};
  // A length of MAX_PATH means the path was cut off. The conversion gets an explicit length and
  // writes no terminator, so one byte of the zeroed buffer is held back for it.
  if (length == 0 || length >= MAX_PATH ||
      WideCharToMultiByte(CP_UTF8, 0, program, static_cast<int>(length), utf8, sizeof(utf8) - 1, nullptr, nullptr) == 0) {
    return "SpeechVoices.ini";
  }
  std::string path = utf8;
  std::size_t slash = path.find_last_of('/');
  // Keeps the slash: "/opt/game/run" gives "/opt/game/SpeechVoices.ini".
  return slash == std::string::npos ? "SpeechVoices.ini" : path.substr(0, slash + 1) + "SpeechVoices.ini";
}

void AppendSpoken(speechapi_testing::SpokenText spoken) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_spoken.push_back(std::move(spoken));
}

}  // namespace speechapi_detail

namespace speechapi_testing {

using speechapi_detail::g_mutex;
using speechapi_detail::g_settings;
using speechapi_detail::g_spoken;

void SetTokenFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_settings.tokenFile = path;
}

void SetEngineDataPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_settings.engineDataPath = path;
}

void RecordSpeech(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_settings.record = on;
}

std::vector<SpokenText> TakeSpokenTexts() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<SpokenText> taken;
  taken.swap(g_spoken);
  return taken;
}

void WriteSpeechTo(const std::string& wavPath) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_settings.wavPath = wavPath;
}

void Reset() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_settings = {};
  g_spoken.clear();
}

}  // namespace speechapi_testing
