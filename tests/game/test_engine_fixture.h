// An engine for the game's tests: every call goes on to the real engine and is recorded, and a
// test may take over the files, the ini values, the busy query, the engine window, the frame
// and the initiation.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/hge.h"

class TestEngine : public HGE {
 public:
  TestEngine();
  ~TestEngine() override;
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  // The next hgeCreate of the game gives this engine (with a reference of the real one).
  void InstallForNextCreate();

  // The calls seen so far, one line each ("SetStateInt 17 794", "Resource_Load Map1.txt" ...).
  std::vector<std::string> Calls();
  // Lines of Calls() that begin with the prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix);
  int CountCalls(const std::string& prefix);
  void ClearCalls();

  // Files: while serveFiles is set, Resource_Load gives only these (a copy each time).
  bool serveFiles = false;
  std::map<std::wstring, std::string> files;
  std::atomic<int> loads{0};
  std::atomic<int> frees{0};

  // Ini values: while serveIni is set, these or the defaults; a name in nullIni gives null.
  bool serveIni = false;
  std::map<std::wstring, int> iniInts;
  std::map<std::wstring, std::wstring> iniStrings;
  std::vector<std::wstring> nullIni;

  // System_Initiate: the real one unless failInitiate is set.
  bool failInitiate = false;

  // System_IsBusy: the real one unless controlBusy is set, then busy.
  std::atomic<bool> controlBusy{false};
  std::atomic<bool> busy{false};
  std::atomic<int> busyQueries{0};

  // System_GetStateHwnd(HGE_HWND): this window while controlWindow is set.
  std::atomic<bool> controlWindow{false};
  std::atomic<HWND> window{nullptr};
  std::atomic<int> windowQueries{0};

  // System_Start: the real frame unless controlFrames is set, then only counted; while
  // holdFrames is set a frame waits inside until it is cleared.
  std::atomic<bool> controlFrames{false};
  std::atomic<int> frames{0};
  std::atomic<int> framesOnOtherThreads{0};
  std::thread::id uiThread = std::this_thread::get_id();
  void HoldFrames(bool hold);
  std::atomic<int> framesHeld{0};  // frames that are waiting inside now

  HGE* real() { return real_; }

  // HGE
  bool System_IsBusy() override;
  void Release() override;
  bool System_Initiate() override;
  void System_Shutdown() override;
  bool System_Start() override;
  const wchar_t* System_GetErrorMessage() override;
  void System_Log(const wchar_t* format, ...) override;
  void System_SetStateBool(hgeBoolState state, bool value) override;
  void System_SetStateFunc(hgeFuncState state, hgeCallback value) override;
  void System_SetStateHwnd(hgeHwndState state, HWND value) override;
  void System_SetStateInt(hgeIntState state, int value) override;
  void System_SetStateString(hgeStringState state, const wchar_t* value) override;
  bool System_GetStateBool(hgeBoolState state) override;
  hgeCallback System_GetStateFunc(hgeFuncState state) override;
  HWND System_GetStateHwnd(hgeHwndState state) override;
  int System_GetStateInt(hgeIntState state) override;
  const wchar_t* System_GetStateString(hgeStringState state) override;
  void* Resource_Load(const wchar_t* filename, DWORD* size) override;
  void Resource_Free(void* res) override;
  bool Resource_AttachPack(const wchar_t* filename, const wchar_t* password) override;
  void Resource_RemovePack(const wchar_t* filename) override;
  void Resource_RemoveAllPacks() override;
  int Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) override;
  float Ini_GetFloat(const wchar_t* section, const wchar_t* name, float def_val) override;
  const wchar_t* Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) override;
  void Random_Seed(int seed) override;
  int Random_Int(int min, int max) override;
  float Random_Float(float min, float max) override;
  float Timer_GetTime() override;
  float Timer_GetDelta() override;
  int Timer_GetFPS() override;
  HEFFECT Effect_Load(const wchar_t* filename, DWORD size) override;
  void Effect_Free(HEFFECT eff) override;
  HCHANNEL Effect_Play(HEFFECT eff) override;
  HCHANNEL Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) override;
  void Channel_Pause(HCHANNEL chn) override;
  void Channel_Resume(HCHANNEL chn) override;
  void Channel_Stop(HCHANNEL chn) override;
  bool Channel_IsPlaying(HCHANNEL chn) override;
  void Input_GetMousePos(float* x, float* y) override;
  void Input_SetMousePos(float x, float y) override;
  int Input_GetMouseWheel() override;
  bool Input_IsMouseOver() override;
  bool Input_KeyDown(int key) override;
  bool Input_KeyUp(int key) override;
  bool Input_GetKeyState(int key) override;
  int Input_GetKey() override;
  int Input_GetChar() override;
  bool Gfx_BeginScene(HTARGET target) override;
  void Gfx_EndScene() override;
  void Gfx_Clear(DWORD color) override;
  void Gfx_RenderQuad(const hgeQuad* quad) override;
  HTEXTURE Texture_Create(int width, int height) override;
  HTEXTURE Texture_Load(const wchar_t* filename, DWORD size, bool bMipmap) override;
  void Texture_Free(HTEXTURE tex) override;
  int Texture_GetWidth(HTEXTURE tex, bool bOriginal) override;
  int Texture_GetHeight(HTEXTURE tex, bool bOriginal) override;
  DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) override;
  void Texture_Unlock(HTEXTURE tex) override;

 private:
  void Record(const std::string& line);

  HGE* real_ = nullptr;
  std::mutex mutex_;
  std::vector<std::string> calls_;
  std::wstring iniResult_;
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  bool hold_ = false;
};

// UTF-8 of a UTF-16 text, for the call lines.
std::string Narrow(const wchar_t* text);
