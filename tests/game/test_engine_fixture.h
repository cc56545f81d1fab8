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

#include "fake_engine.h"

class TestEngine : public FakeEngine {
 public:
  TestEngine();
  ~TestEngine() override;

  // The next hgeCreate of the game gives this engine (with a reference of the real one).
  void InstallForNextCreate() { StandIn(kNextCreate); }

  // The calls seen so far, one line each ("SetStateInt 17 794", "Resource_Load Map1.txt" ...).
  std::vector<std::string> Calls();
  // Lines of Calls() that begin with the prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix);
  int CountCalls(const std::string& prefix);
  void ClearCalls();

  // Files: while serveFiles is set, Resource_Load gives only those of the map (a copy each time).
  bool serveFiles = false;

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

  // System_GetStateHwnd(HGE_HWND): the window of the stand-in while controlWindow is set.
  std::atomic<bool> controlWindow{false};
  std::atomic<int> windowQueries{0};

  // System_Start: the real frame unless controlFrames is set, then only counted; while
  // holdFrames is set a frame waits inside until it is cleared.
  std::atomic<bool> controlFrames{false};
  std::atomic<int> frames{0};
  std::atomic<int> framesOnOtherThreads{0};
  std::thread::id uiThread = std::this_thread::get_id();
  void HoldFrames(bool hold);
  std::atomic<int> framesHeld{0};  // frames that are waiting inside now

  // HGE: the calls that are recorded or taken over; the rest go on to the real engine.
  bool System_IsBusy() override;
  void Release() override;
  bool System_Initiate() override;
  void System_Shutdown() override;
  bool System_Start() override;
  void System_Log(const wchar_t* format, ...) override;
  void System_SetStateBool(hgeBoolState state, bool value) override;
  void System_SetStateFunc(hgeFuncState state, hgeCallback value) override;
  void System_SetStateHwnd(hgeHwndState state, HWND value) override;
  void System_SetStateInt(hgeIntState state, int value) override;
  void System_SetStateString(hgeStringState state, const wchar_t* value) override;
  HWND System_GetStateHwnd(hgeHwndState state) override;
  void* Resource_Load(const wchar_t* filename, DWORD* size) override;
  void Resource_Free(void* res) override;
  bool Resource_AttachPack(const wchar_t* filename, const wchar_t* password) override;
  void Resource_RemoveAllPacks() override;
  int Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) override;
  const wchar_t* Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) override;
  HCHANNEL Effect_Play(HEFFECT eff) override;
  void Gfx_RenderQuad(const hgeQuad* quad) override;

 private:
  void Record(const std::string& line);

  std::mutex mutex_;
  std::vector<std::string> calls_;
  std::wstring iniResult_;
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  bool hold_ = false;
};

// UTF-8 of a UTF-16 text, for the call lines.
std::string Narrow(const wchar_t* text);
