// A recording stand-in engine for the fonts' tests. While one lives, hgeCreate and the helper
// classes (sprites) take it in place of the real engine. It serves files from memory, knows
// page pictures by name, makes textures with real pixels, and records every quad drawn.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/hge.h"

class FontTestEngine : public HGE {
 public:
  FontTestEngine();
  ~FontTestEngine() override;
  FontTestEngine(const FontTestEngine&) = delete;
  FontTestEngine& operator=(const FontTestEngine&) = delete;

  struct Texture {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
  };

  // Resource_Load gives a buffer of exactly the file's size (so a read beyond it is caught).
  std::map<std::wstring, std::string> files;
  // Texture_Load gives a texture of this size for these names, 0 for any other.
  std::map<std::wstring, std::pair<int, int>> pictures;
  // Texture_Create fails while set; otherwise it makes textures this much wider than asked (as
  // an engine that pads its textures), filled with kFreshPixel.
  bool failCreate = false;
  int extraWidth = 0;
  static constexpr DWORD kFreshPixel = 0xDEADBEEF;
  // The window of HGE_HWND.
  HWND window = nullptr;

  std::vector<hgeQuad> quads;
  std::vector<std::wstring> loadedNames;
  std::vector<bool> loadedMipmaps;
  std::vector<HTEXTURE> freed;
  std::map<HTEXTURE, Texture> textures;
  int creates = 0;
  int locks = 0;
  int takes = 0;
  int releases = 0;
  int openResources = 0;
  int badFrees = 0;

  // Takes one reference, as hgeCreate does.
  HGE* Take() {
    ++takes;
    return this;
  }
  int LiveTextures() const { return static_cast<int>(textures.size()); }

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
  HWND System_GetStateHwnd(hgeHwndState state) override { return state == HGE_HWND ? window : nullptr; }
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
  float Random_Float(float min, float) override { return min; }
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
  void Input_GetMousePos(float* x, float* y) override { *x = *y = 0.0f; }
  void Input_SetMousePos(float, float) override {}
  int Input_GetMouseWheel() override { return 0; }
  bool Input_IsMouseOver() override { return false; }
  bool Input_KeyDown(int) override { return false; }
  bool Input_KeyUp(int) override { return false; }
  bool Input_GetKeyState(int) override { return false; }
  int Input_GetKey() override { return 0; }
  int Input_GetChar() override { return 0; }
  bool Gfx_BeginScene(HTARGET) override { return true; }
  void Gfx_EndScene() override {}
  void Gfx_Clear(DWORD) override {}
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }
  HTEXTURE Texture_Create(int width, int height) override;
  HTEXTURE Texture_Load(const wchar_t* filename, DWORD size, bool bMipmap) override;
  void Texture_Free(HTEXTURE tex) override;
  int Texture_GetWidth(HTEXTURE tex, bool bOriginal) override;
  int Texture_GetHeight(HTEXTURE tex, bool bOriginal) override;
  DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) override;
  void Texture_Unlock(HTEXTURE) override {}

 private:
  HTEXTURE Add(int width, int height);
  HTEXTURE next_ = 1;
};
