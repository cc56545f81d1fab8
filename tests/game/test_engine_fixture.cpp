#include "test_engine_fixture.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <cwchar>

// The game's hgeCreate is redirected here by the linker (--wrap), so that a test can hand the
// game its TestEngine; every other caller gets the real engine.
extern "C" HGE* __real__Z9hgeCreatei(int ver);

namespace {
std::atomic<TestEngine*> g_nextEngine{nullptr};
}

extern "C" HGE* __wrap__Z9hgeCreatei(int ver) {
  TestEngine* next = g_nextEngine.exchange(nullptr);
  if (next == nullptr || ver != HGE_VERSION) return __real__Z9hgeCreatei(ver);
  __real__Z9hgeCreatei(ver);  // the game's own reference, given back by its Release
  return next;
}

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

TestEngine::TestEngine() : real_(__real__Z9hgeCreatei(HGE_VERSION)) {}

TestEngine::~TestEngine() {
  if (g_nextEngine.load() == this) g_nextEngine.store(nullptr);
  if (real_ != nullptr) real_->Release();
}

void TestEngine::InstallForNextCreate() { g_nextEngine.store(this); }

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
  for (const std::string& line : Calls()) {
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  }
  return out;
}

int TestEngine::CountCalls(const std::string& prefix) {
  return static_cast<int>(CallsStartingWith(prefix).size());
}

void TestEngine::ClearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

void TestEngine::HoldFrames(bool hold) {
  std::lock_guard<std::mutex> lock(holdMutex_);
  hold_ = hold;
  holdChanged_.notify_all();
}

bool TestEngine::System_IsBusy() {
  ++busyQueries;
  if (controlBusy.load()) return busy.load();
  return real_->System_IsBusy();
}

void TestEngine::Release() {
  Record("Release");
  real_->Release();
}

bool TestEngine::System_Initiate() {
  Record("System_Initiate");
  if (failInitiate) return false;
  return real_->System_Initiate();
}

void TestEngine::System_Shutdown() {
  Record("System_Shutdown");
  real_->System_Shutdown();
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
      holdChanged_.wait(lock, [this] { return !hold_; });
      --framesHeld;
    }
  } else {
    result = real_->System_Start();
  }
  ++frames;
  Record("System_Start end");
  return result;
}

const wchar_t* TestEngine::System_GetErrorMessage() { return real_->System_GetErrorMessage(); }

void TestEngine::System_Log(const wchar_t* format, ...) {
  wchar_t text[1024] = {};
  va_list args;
  va_start(args, format);
  std::vswprintf(text, 1024, format, args);
  va_end(args);
  Record("System_Log " + Narrow(text));
  real_->System_Log(L"%ls", text);
}

void TestEngine::System_SetStateBool(hgeBoolState state, bool value) {
  Record("SetStateBool " + std::to_string(state) + " " + (value ? "true" : "false"));
  real_->System_SetStateBool(state, value);
}

void TestEngine::System_SetStateFunc(hgeFuncState state, hgeCallback value) {
  Record("SetStateFunc " + std::to_string(state));
  real_->System_SetStateFunc(state, value);
}

void TestEngine::System_SetStateHwnd(hgeHwndState state, HWND value) {
  Record("SetStateHwnd " + std::to_string(state));
  real_->System_SetStateHwnd(state, value);
}

void TestEngine::System_SetStateInt(hgeIntState state, int value) {
  Record("SetStateInt " + std::to_string(state) + " " + std::to_string(value));
  real_->System_SetStateInt(state, value);
}

void TestEngine::System_SetStateString(hgeStringState state, const wchar_t* value) {
  Record("SetStateString " + std::to_string(state) + " " + Narrow(value));
  real_->System_SetStateString(state, value);
}

bool TestEngine::System_GetStateBool(hgeBoolState state) { return real_->System_GetStateBool(state); }
hgeCallback TestEngine::System_GetStateFunc(hgeFuncState state) { return real_->System_GetStateFunc(state); }

HWND TestEngine::System_GetStateHwnd(hgeHwndState state) {
  if (state == HGE_HWND) {
    ++windowQueries;
    if (controlWindow.load()) return window.load();
  }
  return real_->System_GetStateHwnd(state);
}

int TestEngine::System_GetStateInt(hgeIntState state) { return real_->System_GetStateInt(state); }
const wchar_t* TestEngine::System_GetStateString(hgeStringState state) { return real_->System_GetStateString(state); }

void* TestEngine::Resource_Load(const wchar_t* filename, DWORD* size) {
  Record("Resource_Load " + Narrow(filename));
  if (!serveFiles) {
    void* data = real_->Resource_Load(filename, size);
    if (data != nullptr) ++loads;
    return data;
  }
  auto it = filename != nullptr ? files.find(filename) : files.end();
  if (it == files.end()) return nullptr;
  // One byte more than the file, so that an empty file still has a buffer.
  char* data = new char[it->second.size() + 1];
  std::memcpy(data, it->second.data(), it->second.size());
  if (size != nullptr) *size = static_cast<DWORD>(it->second.size());
  ++loads;
  return data;
}

void TestEngine::Resource_Free(void* res) {
  Record("Resource_Free");
  if (res == nullptr) return;
  ++frees;
  if (serveFiles) {
    delete[] static_cast<char*>(res);
  } else {
    real_->Resource_Free(res);
  }
}

bool TestEngine::Resource_AttachPack(const wchar_t* filename, const wchar_t* password) {
  Record("Resource_AttachPack " + Narrow(filename));
  return real_->Resource_AttachPack(filename, password);
}

void TestEngine::Resource_RemovePack(const wchar_t* filename) { real_->Resource_RemovePack(filename); }

void TestEngine::Resource_RemoveAllPacks() {
  Record("Resource_RemoveAllPacks");
  real_->Resource_RemoveAllPacks();
}

int TestEngine::Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) {
  Record("Ini_GetInt " + Narrow(section) + " " + Narrow(name) + " " + std::to_string(def_val));
  if (!serveIni) return real_->Ini_GetInt(section, name, def_val);
  auto it = iniInts.find(name);
  return it == iniInts.end() ? def_val : it->second;
}

float TestEngine::Ini_GetFloat(const wchar_t* section, const wchar_t* name, float def_val) {
  return real_->Ini_GetFloat(section, name, def_val);
}

const wchar_t* TestEngine::Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) {
  Record("Ini_GetString " + Narrow(section) + " " + Narrow(name) + " " + Narrow(def_val));
  if (!serveIni) return real_->Ini_GetString(section, name, def_val);
  if (std::find(nullIni.begin(), nullIni.end(), std::wstring(name)) != nullIni.end()) return nullptr;
  auto it = iniStrings.find(name);
  // Like the engine's, the result lives in one buffer until the next call.
  iniResult_ = it == iniStrings.end() ? std::wstring(def_val) : it->second;
  return iniResult_.c_str();
}

void TestEngine::Random_Seed(int seed) { real_->Random_Seed(seed); }
int TestEngine::Random_Int(int min, int max) { return real_->Random_Int(min, max); }
float TestEngine::Random_Float(float min, float max) { return real_->Random_Float(min, max); }
float TestEngine::Timer_GetTime() { return real_->Timer_GetTime(); }
float TestEngine::Timer_GetDelta() { return real_->Timer_GetDelta(); }
int TestEngine::Timer_GetFPS() { return real_->Timer_GetFPS(); }
HEFFECT TestEngine::Effect_Load(const wchar_t* filename, DWORD size) { return real_->Effect_Load(filename, size); }
void TestEngine::Effect_Free(HEFFECT eff) { real_->Effect_Free(eff); }
HCHANNEL TestEngine::Effect_Play(HEFFECT eff) { return real_->Effect_Play(eff); }
HCHANNEL TestEngine::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) {
  return real_->Effect_PlayEx(eff, volume, pan, pitch, loop);
}
void TestEngine::Channel_Pause(HCHANNEL chn) { real_->Channel_Pause(chn); }
void TestEngine::Channel_Resume(HCHANNEL chn) { real_->Channel_Resume(chn); }
void TestEngine::Channel_Stop(HCHANNEL chn) { real_->Channel_Stop(chn); }
bool TestEngine::Channel_IsPlaying(HCHANNEL chn) { return real_->Channel_IsPlaying(chn); }
void TestEngine::Input_GetMousePos(float* x, float* y) { real_->Input_GetMousePos(x, y); }
void TestEngine::Input_SetMousePos(float x, float y) { real_->Input_SetMousePos(x, y); }
int TestEngine::Input_GetMouseWheel() { return real_->Input_GetMouseWheel(); }
bool TestEngine::Input_IsMouseOver() { return real_->Input_IsMouseOver(); }
bool TestEngine::Input_KeyDown(int key) { return real_->Input_KeyDown(key); }
bool TestEngine::Input_KeyUp(int key) { return real_->Input_KeyUp(key); }
bool TestEngine::Input_GetKeyState(int key) { return real_->Input_GetKeyState(key); }
int TestEngine::Input_GetKey() { return real_->Input_GetKey(); }
int TestEngine::Input_GetChar() { return real_->Input_GetChar(); }
bool TestEngine::Gfx_BeginScene(HTARGET target) { return real_->Gfx_BeginScene(target); }
void TestEngine::Gfx_EndScene() { real_->Gfx_EndScene(); }
void TestEngine::Gfx_Clear(DWORD color) { real_->Gfx_Clear(color); }
void TestEngine::Gfx_RenderQuad(const hgeQuad* quad) { real_->Gfx_RenderQuad(quad); }
HTEXTURE TestEngine::Texture_Create(int width, int height) { return real_->Texture_Create(width, height); }
HTEXTURE TestEngine::Texture_Load(const wchar_t* filename, DWORD size, bool bMipmap) {
  return real_->Texture_Load(filename, size, bMipmap);
}
void TestEngine::Texture_Free(HTEXTURE tex) { real_->Texture_Free(tex); }
int TestEngine::Texture_GetWidth(HTEXTURE tex, bool bOriginal) { return real_->Texture_GetWidth(tex, bOriginal); }
int TestEngine::Texture_GetHeight(HTEXTURE tex, bool bOriginal) { return real_->Texture_GetHeight(tex, bOriginal); }
DWORD* TestEngine::Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) {
  return real_->Texture_Lock(tex, bReadOnly, left, top, width, height);
}
void TestEngine::Texture_Unlock(HTEXTURE tex) { real_->Texture_Unlock(tex); }
