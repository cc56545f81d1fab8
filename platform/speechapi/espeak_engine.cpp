#include "speechapi/espeak_engine.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "speechapi/speech_settings.h"

namespace speechapi_detail {

namespace {

std::mutex g_engine;  // guards everything below and every call into espeak-ng
int g_users = 0;
bool g_running = false;
std::string g_dataPath;  // the data the running engine was started with
int g_sampleRate = 0;
const EspeakEngine::SampleSink* g_sink = nullptr;
// The identifiers of the running engine's voices. espeak-ng reads every voice file anew for
// each listing; the list cannot change while the engine runs on its data, so it is read once.
std::vector<std::string> g_voiceIds;
bool g_voicesListed = false;

int TakeSamples(short* samples, int count, espeak_EVENT*) {
  if (samples && count > 0 && g_sink && !(*g_sink)(samples, count)) return 1;  // stop
  return 0;
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

bool EspeakEngine::Acquire() {
  std::lock_guard<std::mutex> lock(g_engine);
  std::string data = CurrentSettings().engineDataPath;
  if (g_running) {
    // espeak-ng cannot be stopped and started again once it has listed its voices (its
    // stop waits for its own thread for ever), so the engine runs for the rest of the process
    // and cannot change to other data.
    if (data != g_dataPath) return false;
    ++g_users;
    return true;
  }
  espeak_ng_InitializePath(data.empty() ? nullptr : data.c_str());
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  if (context) espeak_ng_ClearErrorContext(&context);
  if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  if (status != ENS_OK) {
    espeak_ng_Terminate();
    return false;
  }
  espeak_SetSynthCallback(TakeSamples);
  g_sampleRate = espeak_ng_GetSampleRate();
  g_running = true;
  g_dataPath = data;
  g_users = 1;
  return true;
}

void EspeakEngine::Release() {
  std::lock_guard<std::mutex> lock(g_engine);
  if (g_users > 0) --g_users;
}

std::string EspeakEngine::FindVoice(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_engine);
  if (!g_running || name.empty()) return {};
  if (!g_voicesListed) {
    const espeak_VOICE** voices = espeak_ListVoices(nullptr);
    for (int i = 0; voices && voices[i]; ++i) g_voiceIds.push_back(voices[i]->identifier ? voices[i]->identifier : "");
    g_voicesListed = true;
  }
  for (const std::string& id : g_voiceIds) {
    std::size_t slash = id.find_last_of('/');
    std::string file = slash == std::string::npos ? id : id.substr(slash + 1);
    if (SameText(id, name) || SameText(file, name)) return id;
  }
  return {};
}

bool EspeakEngine::Synthesize(const std::string& voice, const std::string& utf8, const SampleSink& sink) {
  std::lock_guard<std::mutex> lock(g_engine);
  if (!g_running) return false;
  if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) return false;
  g_sink = &sink;
  espeak_ng_STATUS status = espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, nullptr);
  g_sink = nullptr;
  return status == ENS_OK;
}

int EspeakEngine::SampleRate() {
  std::lock_guard<std::mutex> lock(g_engine);
  return g_sampleRate;
}

}  // namespace speechapi_detail
