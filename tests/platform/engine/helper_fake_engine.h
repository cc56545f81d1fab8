// A stand-in engine for the helper classes' tests: it records the quads drawn, knows the sizes
// of made-up textures, serves files from memory and replays the input a test sets up. While a
// HelperFakeEngine lives, the helper classes take it in place of the real engine.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/hge.h"

class HelperFakeEngine : public HGE {
 public:
  HelperFakeEngine();
  ~HelperFakeEngine() override;
  HelperFakeEngine(const HelperFakeEngine&) = delete;
  HelperFakeEngine& operator=(const HelperFakeEngine&) = delete;

  // A texture of that size; its handle.
  HTEXTURE AddTexture(int width, int height);
  void AddFile(const std::wstring& name, std::vector<unsigned char> bytes);

  // Input of the next GUI update; NextFrame clears the edges (presses, releases, key, wheel).
  void SetMouse(float x, float y) {
    mouseX = x;
    mouseY = y;
  }
  void PressLeft() {
    leftDown = true;
    leftPressed = true;
  }
  void ReleaseLeft() {
    leftDown = false;
    leftReleased = true;
  }
  void PressRight() {
    rightDown = true;
    rightPressed = true;
  }
  void ReleaseRight() {
    rightDown = false;
    rightReleased = true;
  }
  void SetKey(int key, int chr = 0) {
    this->key = key;
    this->chr = chr;
  }
  void NextFrame();

  std::vector<hgeQuad> quads;
  int takes = 0;
  int releases = 0;
  int openResources = 0;
  // Random_Float gives min + (max - min) * randomFraction.
  float randomFraction = 0.5f;

  // The engine interface.
  bool System_IsBusy() override { return false; }
  void Release() override { ++releases; }
  bool System_Initiate() override { return true; }
  void System_Shutdown() override {}
  bool System_Start() override { return true; }
  const wchar_t* System_GetErrorMessage() override { return L""; }
  void System_Log(const wchar_t*, ...) override {}
  void System_SetStateBool(hgeBoolState, bool) override {}
  void System_SetStateFunc(hgeFuncState, hgeCallback) override {}
  void System_SetStateHwnd(hgeHwndState, HWND) override {}
  void System_SetStateInt(hgeIntState, int) override {}
  void System_SetStateString(hgeStringState, const wchar_t*) override {}
  bool System_GetStateBool(hgeBoolState) override { return false; }
  hgeCallback System_GetStateFunc(hgeFuncState) override { return nullptr; }
  HWND System_GetStateHwnd(hgeHwndState) override { return HWND{}; }
  int System_GetStateInt(hgeIntState) override { return 0; }
  const wchar_t* System_GetStateString(hgeStringState) override { return nullptr; }
  void* Resource_Load(const wchar_t* filename, DWORD* size) override;
  void Resource_Free(void* res) override;
  bool Resource_AttachPack(const wchar_t*, const wchar_t*) override { return false; }
  void Resource_RemovePack(const wchar_t*) override {}
  void Resource_RemoveAllPacks() override {}
  int Ini_GetInt(const wchar_t*, const wchar_t*, int def_val) override { return def_val; }
  float Ini_GetFloat(const wchar_t*, const wchar_t*, float def_val) override { return def_val; }
  const wchar_t* Ini_GetString(const wchar_t*, const wchar_t*, const wchar_t* def_val) override { return def_val; }
  void Random_Seed(int) override {}
  int Random_Int(int min, int) override { return min; }
  float Random_Float(float min, float max) override { return min + (max - min) * randomFraction; }
  float Timer_GetTime() override { return 0.0f; }
  float Timer_GetDelta() override { return 0.0f; }
  int Timer_GetFPS() override { return 0; }
  HEFFECT Effect_Load(const wchar_t*, DWORD) override { return 0; }
  void Effect_Free(HEFFECT) override {}
  HCHANNEL Effect_Play(HEFFECT) override { return 0; }
  HCHANNEL Effect_PlayEx(HEFFECT, int, int, float, bool) override { return 0; }
  void Channel_Pause(HCHANNEL) override {}
  void Channel_Resume(HCHANNEL) override {}
  void Channel_Stop(HCHANNEL) override {}
  bool Channel_IsPlaying(HCHANNEL) override { return false; }
  void Input_GetMousePos(float* x, float* y) override {
    *x = mouseX;
    *y = mouseY;
  }
  void Input_SetMousePos(float x, float y) override { SetMouse(x, y); }
  int Input_GetMouseWheel() override { return wheel; }
  bool Input_IsMouseOver() override { return true; }
  bool Input_KeyDown(int k) override;
  bool Input_KeyUp(int k) override;
  bool Input_GetKeyState(int k) override;
  int Input_GetKey() override { return key; }
  int Input_GetChar() override { return chr; }
  bool Gfx_BeginScene(HTARGET) override { return true; }
  void Gfx_EndScene() override {}
  void Gfx_Clear(DWORD) override {}
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }
  HTEXTURE Texture_Create(int width, int height) override { return AddTexture(width, height); }
  HTEXTURE Texture_Load(const wchar_t*, DWORD, bool) override { return 0; }
  void Texture_Free(HTEXTURE) override {}
  int Texture_GetWidth(HTEXTURE tex, bool bOriginal) override;
  int Texture_GetHeight(HTEXTURE tex, bool bOriginal) override;
  DWORD* Texture_Lock(HTEXTURE, bool, int, int, int, int) override { return nullptr; }
  void Texture_Unlock(HTEXTURE) override {}

  int wheel = 0;

 private:
  std::map<HTEXTURE, std::pair<int, int>> textures;
  std::map<std::wstring, std::vector<unsigned char>> files;
  float mouseX = 0.0f, mouseY = 0.0f;
  bool leftDown = false, leftPressed = false, leftReleased = false;
  bool rightDown = false, rightPressed = false, rightReleased = false;
  int key = 0, chr = 0;
};
