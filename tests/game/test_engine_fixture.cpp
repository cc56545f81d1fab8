/*
 * Turns engine calls into text lines, then passes them on to real() or the base class, or answers
 * from fields that a test has set. A call's line is written before the call is carried out, so one
 * that fails or blocks is in the record too. The busy and window queries are only counted;
 * Effect_Play and Gfx_RenderQuad leave neither line nor count. The call list and the frame hold
 * have separate mutexes, so a test can read the record while a frame waits in System_Start.
 */
#include "test_engine_fixture.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>

// Encodes each wchar_t unit by itself: 0x4E2D becomes E4 B8 AD. A null pointer gives a readable
// text, so callers can record an argument without checking it first.
std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return "(null)";
  std::string out;
  for (; *text != 0; ++text) {
    const unsigned c = static_cast<unsigned>(*text);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

TestEngine::TestEngine() : FakeEngine(Behind::kRealEngine) {}

// StandDown runs here while mutex_, calls_ and the other members still exist; they are destroyed
// after this body.
TestEngine::~TestEngine() { StandDown(); }

void TestEngine::Record(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(line);
}

std::vector<std::string> TestEngine::Calls() {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<std::string> TestEngine::CallsStartingWith(const std::string& prefix) {
  std::vector<std::string> out;
  // Calls() returns a copy, so the lock is free during the search and other threads can go on
  // recording.
  for (const std::string& line : Calls()) {
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  }
  return out;
}

// A finished frame writes two lines that begin with System_Start, so that prefix counts 2 per
// frame; the longer "System_Start end" counts finished frames.
int TestEngine::CountCalls(const std::string& prefix) {
  return static_cast<int>(CallsStartingWith(prefix).size());
}

void TestEngine::ClearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

void TestEngine::HoldFrames(bool hold) {
  std::lock_guard<std::mutex> lock(holdMutex_);
  // Set under the lock that a waiting frame holds while it tests hold_, so the wake-up cannot fall
  // between its test and its sleep.
  hold_ = hold;
  holdChanged_.notify_all();
}

bool TestEngine::System_IsBusy() {
  ++busyQueries;
  if (controlBusy.load()) return busy.load();
  return real()->System_IsBusy();
}

void TestEngine::Release() {
  Record("Release");
  FakeEngine::Release();
}

bool TestEngine::System_Initiate() {
  Record("System_Initiate");
  if (failInitiate) return false;
  return real()->System_Initiate();
}

void TestEngine::System_Shutdown() {
  Record("System_Shutdown");
  real()->System_Shutdown();
}

bool TestEngine::System_Start() {
  const bool other = std::this_thread::get_id() != uiThread;
  Record(other ? "System_Start game-thread" : "System_Start ui-thread");
  if (other) ++framesOnOtherThreads;
  bool result = true;
  if (controlFrames.load()) {
    std::unique_lock<std::mutex> lock(holdMutex_);
    if (hold_) {
      ++framesHeld;
      // The wait gives up holdMutex_ while asleep, which lets HoldFrames(false) get in; the
      // condition is tested again after each wake-up.
      holdChanged_.wait(lock, [this] { return !hold_; });
      --framesHeld;
    }
  } else {
    result = real()->System_Start();
  }
  // Counted after the hold, so a waiting frame shows in framesHeld and not yet in frames.
  ++frames;
  Record("System_Start end");
  return result;
}

void TestEngine::System_Log(const wchar_t* format, ...) {
  wchar_t text[1024] = {};
  va_list args;
  va_start(args, format);
  std::vswprintf(text, 1024, format, args);
  va_end(args);
  Record("System_Log " + Narrow(text));
  // The text is already formatted; passing it through %ls keeps a percent sign in it from being
  // read as a new format.
  real()->System_Log(L"%ls", text);
}

void TestEngine::System_SetStateBool(hgeBoolState state, bool value) {
  Record("SetStateBool " + std::to_string(state) + " " + (value ? "true" : "false"));
  real()->System_SetStateBool(state, value);
}

void TestEngine::System_SetStateFunc(hgeFuncState state, hgeCallback value) {
  Record("SetStateFunc " + std::to_string(state));
  real()->System_SetStateFunc(state, value);
}

void TestEngine::System_SetStateHwnd(hgeHwndState state, HWND value) {
  Record("SetStateHwnd " + std::to_string(state));
  real()->System_SetStateHwnd(state, value);
}

void TestEngine::System_SetStateInt(hgeIntState state, int value) {
  Record("SetStateInt " + std::to_string(state) + " " + std::to_string(value));
  real()->System_SetStateInt(state, value);
}

void TestEngine::System_SetStateString(hgeStringState state, const wchar_t* value) {
  Record("SetStateString " + std::to_string(state) + " " + Narrow(value));
  real()->System_SetStateString(state, value);
}

HWND TestEngine::System_GetStateHwnd(hgeHwndState state) {
  if (state == HGE_HWND) {
    ++windowQueries;
    if (controlWindow.load()) return window.load();
  }
  return real()->System_GetStateHwnd(state);
}

void* TestEngine::Resource_Load(const wchar_t* filename, DWORD* size) {
  Record("Resource_Load " + Narrow(filename));
  if (!serveFiles) {
    void* data = real()->Resource_Load(filename, size);
    if (data != nullptr) ++loads;
    return data;
  }
  servedOnly = true;
  return FakeEngine::Resource_Load(filename, size);
}

void TestEngine::Resource_Free(void* res) {
  Record("Resource_Free");
  FakeEngine::Resource_Free(res);
}

bool TestEngine::Resource_AttachPack(const wchar_t* filename, const wchar_t* password) {
  Record("Resource_AttachPack " + Narrow(filename));
  return real()->Resource_AttachPack(filename, password);
}

void TestEngine::Resource_RemoveAllPacks() {
  Record("Resource_RemoveAllPacks");
  real()->Resource_RemoveAllPacks();
}

int TestEngine::Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) {
  Record("Ini_GetInt " + Narrow(section) + " " + Narrow(name) + " " + std::to_string(def_val));
  if (!serveIni) return real()->Ini_GetInt(section, name, def_val);
  // The section is recorded but not looked at: a name has the same value in all sections.
  auto it = iniInts.find(name);
  return it == iniInts.end() ? def_val : it->second;
}

const wchar_t* TestEngine::Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) {
  Record("Ini_GetString " + Narrow(section) + " " + Narrow(name) + " " + Narrow(def_val));
  if (!serveIni) return real()->Ini_GetString(section, name, def_val);
  // nullIni is asked first, so a name that is also in iniStrings still gives null.
  if (std::find(nullIni.begin(), nullIni.end(), std::wstring(name)) != nullIni.end()) return nullptr;
  auto it = iniStrings.find(name);
  // Like the engine's, the result lives in one buffer until the next call.
  iniResult_ = it == iniStrings.end() ? std::wstring(def_val) : it->second;
  return iniResult_.c_str();
}

HCHANNEL TestEngine::Effect_Play(HEFFECT eff) { return real()->Effect_Play(eff); }
void TestEngine::Gfx_RenderQuad(const hgeQuad* quad) { real()->Gfx_RenderQuad(quad); }
