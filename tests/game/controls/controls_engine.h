// A stand-in engine for the controls' tests. While one lives, hgeCreate (wrapped by the linker)
// gives it to the controls, the helper classes and the fonts. Textures, resources and the rest
// go on to the real engine; it records the sounds played and the quads drawn, names the engine
// and parent windows, and replays the mouse and keys that a test sets for the next GUI update.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/hge.h"
#include "win32/windows.h"

class ControlsEngine : public HGE {
 public:
  ControlsEngine();
  ~ControlsEngine() override;
  ControlsEngine(const ControlsEngine&) = delete;
  ControlsEngine& operator=(const ControlsEngine&) = delete;

  // Input of the next GUI update; NextFrame clears the edges (presses, releases, key).
  void SetMouse(float x, float y) {
    mouseX = x;
    mouseY = y;
  }
  void PressLeft() { leftDown = leftPressed = true; }
  void ReleaseLeft() {
    leftDown = false;
    leftReleased = true;
  }
  void PressRight() { rightDown = rightPressed = true; }
  void ReleaseRight() {
    rightDown = false;
    rightReleased = true;
  }
  void SetKey(int k, int c = 0) {
    key = k;
    chr = c;
  }
  void NextFrame() {
    leftPressed = leftReleased = rightPressed = rightReleased = false;
    key = chr = 0;
  }

  std::map<std::wstring, std::string> files;
  std::map<std::wstring, std::pair<int, int>> pictures;
  std::vector<HEFFECT> played;
  std::vector<hgeQuad> quads;
  HWND window = nullptr;        // HGE_HWND
  HWND parentWindow = nullptr;  // HGE_HWNDPARENT
  float mouseX = -1000.0f, mouseY = -1000.0f;
  bool leftDown = false, leftPressed = false, leftReleased = false;
  bool rightDown = false, rightPressed = false, rightReleased = false;
  int key = 0, chr = 0;
  HGE* real() { return real_; }

  void Release() override;
  void System_Log(const wchar_t*, ...) override {}
  HCHANNEL Effect_Play(HEFFECT eff) override {
    played.push_back(eff);
    return 0;
  }
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }
  HWND System_GetStateHwnd(hgeHwndState state) override {
    if (state == HGE_HWND) return window;
    if (state == HGE_HWNDPARENT) return parentWindow;
    return real_->System_GetStateHwnd(state);
  }
  void Input_GetMousePos(float* x, float* y) override {
    *x = mouseX;
    *y = mouseY;
  }
  int Input_GetMouseWheel() override { return 0; }
  bool Input_IsMouseOver() override { return true; }
  bool Input_KeyDown(int k) override {
    return (k == HGEK_LBUTTON && leftPressed) || (k == HGEK_RBUTTON && rightPressed);
  }
  bool Input_KeyUp(int k) override {
    return (k == HGEK_LBUTTON && leftReleased) || (k == HGEK_RBUTTON && rightReleased);
  }
  bool Input_GetKeyState(int k) override {
    return (k == HGEK_LBUTTON && leftDown) || (k == HGEK_RBUTTON && rightDown);
  }
  int Input_GetKey() override { return key; }
  int Input_GetChar() override { return chr; }

  bool System_IsBusy() override { return real_->System_IsBusy(); }
  bool System_Initiate() override { return real_->System_Initiate(); }
  void System_Shutdown() override { real_->System_Shutdown(); }
  bool System_Start() override { return real_->System_Start(); }
  const wchar_t* System_GetErrorMessage() override { return real_->System_GetErrorMessage(); }
  void System_SetStateBool(hgeBoolState state, bool value) override { real_->System_SetStateBool(state, value); }
  void System_SetStateFunc(hgeFuncState state, hgeCallback value) override { real_->System_SetStateFunc(state, value); }
  void System_SetStateHwnd(hgeHwndState state, HWND value) override { real_->System_SetStateHwnd(state, value); }
  void System_SetStateInt(hgeIntState state, int value) override { real_->System_SetStateInt(state, value); }
  void System_SetStateString(hgeStringState state, const wchar_t* value) override { real_->System_SetStateString(state, value); }
  bool System_GetStateBool(hgeBoolState state) override { return real_->System_GetStateBool(state); }
  hgeCallback System_GetStateFunc(hgeFuncState state) override { return real_->System_GetStateFunc(state); }
  int System_GetStateInt(hgeIntState state) override { return real_->System_GetStateInt(state); }
  const wchar_t* System_GetStateString(hgeStringState state) override { return real_->System_GetStateString(state); }
  // Files of the map first, a copy each time; other names go to the real engine.
  void* Resource_Load(const wchar_t* filename, DWORD* size) override;
  void Resource_Free(void* res) override;
  bool Resource_AttachPack(const wchar_t* filename, const wchar_t* password) override { return real_->Resource_AttachPack(filename, password); }
  void Resource_RemovePack(const wchar_t* filename) override { real_->Resource_RemovePack(filename); }
  void Resource_RemoveAllPacks() override { real_->Resource_RemoveAllPacks(); }
  int Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) override { return real_->Ini_GetInt(section, name, def_val); }
  float Ini_GetFloat(const wchar_t* section, const wchar_t* name, float def_val) override { return real_->Ini_GetFloat(section, name, def_val); }
  const wchar_t* Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) override { return real_->Ini_GetString(section, name, def_val); }
  void Random_Seed(int seed) override { real_->Random_Seed(seed); }
  int Random_Int(int min, int max) override { return real_->Random_Int(min, max); }
  float Random_Float(float min, float max) override { return real_->Random_Float(min, max); }
  float Timer_GetTime() override { return real_->Timer_GetTime(); }
  float Timer_GetDelta() override { return real_->Timer_GetDelta(); }
  int Timer_GetFPS() override { return real_->Timer_GetFPS(); }
  HEFFECT Effect_Load(const wchar_t* filename, DWORD size) override { return real_->Effect_Load(filename, size); }
  void Effect_Free(HEFFECT eff) override { real_->Effect_Free(eff); }
  HCHANNEL Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) override { return real_->Effect_PlayEx(eff, volume, pan, pitch, loop); }
  void Channel_Pause(HCHANNEL chn) override { real_->Channel_Pause(chn); }
  void Channel_Resume(HCHANNEL chn) override { real_->Channel_Resume(chn); }
  void Channel_Stop(HCHANNEL chn) override { real_->Channel_Stop(chn); }
  bool Channel_IsPlaying(HCHANNEL chn) override { return real_->Channel_IsPlaying(chn); }
  void Input_SetMousePos(float x, float y) override { real_->Input_SetMousePos(x, y); }
  bool Gfx_BeginScene(HTARGET target) override { return real_->Gfx_BeginScene(target); }
  void Gfx_EndScene() override { real_->Gfx_EndScene(); }
  void Gfx_Clear(DWORD color) override { real_->Gfx_Clear(color); }
  HTEXTURE Texture_Create(int width, int height) override { return real_->Texture_Create(width, height); }
  // A picture of the map is a fresh texture of its size.
  HTEXTURE Texture_Load(const wchar_t* filename, DWORD size, bool bMipmap) override;
  void Texture_Free(HTEXTURE tex) override { real_->Texture_Free(tex); }
  int Texture_GetWidth(HTEXTURE tex, bool bOriginal) override { return real_->Texture_GetWidth(tex, bOriginal); }
  int Texture_GetHeight(HTEXTURE tex, bool bOriginal) override { return real_->Texture_GetHeight(tex, bOriginal); }
  DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) override { return real_->Texture_Lock(tex, bReadOnly, left, top, width, height); }
  void Texture_Unlock(HTEXTURE tex) override { real_->Texture_Unlock(tex); }

 private:
  HGE* real_ = nullptr;
  std::set<void*> served_;
};

// A top-level window of this client size made on the calling thread, standing in for the main
// dialog; it handles nothing itself.
HWND MakeTestWindow(int width, int height);
// The WM_SPEAK_TEXT messages waiting in the calling thread's queue for that window, taken out.
int TakeSpeakMessages(HWND hwnd, std::vector<WPARAM>* wParams = nullptr);
