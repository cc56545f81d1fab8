// The one engine object behind the HGE interface.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <vector>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>

#include "engine/back_buffer.h"
#include "engine/scene_list.h"
#include "engine/engine_log.h"
#include "engine/hge.h"
#include "engine/input_state.h"
#include "engine/resource_packs.h"
#include "engine/sound_mixer.h"
#include "engine/texture_store.h"

class Engine final : public HGE {
 public:
  // The engine object with one more reference; hgeCreate hands it out.
  static Engine* Acquire();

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

  // The engine window's procedure hands its messages here (the window's own thread).
  void OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  static int CountChannels();

 private:
  Engine();
  ~Engine() override;

  void Log(const std::string& utf8Line);
  void Fail(const std::wstring& message);
  bool LoadBytes(const wchar_t* filename, DWORD size, std::vector<std::uint8_t>& bytes);
  // Lets the back buffer take the window's new size; true when it had to drop a scene for it.
  bool AdoptWindowSize();
  // Draws what the scene has recorded when it uses the texture, which is about to change or go.
  void FlushSceneUsing(HTEXTURE tex);
  bool MakeEngineWindow();
  void CloseEngineWindow();
  void ReportLeftovers();

  std::atomic<int> references_{0};

  // What each live texture and effect was made from, for the report at shutdown.
  void Name(std::map<std::uint32_t, std::string>& names, std::uint32_t handle, std::string name);
  void Unname(std::map<std::uint32_t, std::string>& names, std::uint32_t handle);
  std::string Describe(const std::map<std::uint32_t, std::string>& names, const std::vector<std::uint32_t>& handles);
  std::mutex namesMutex_;
  std::map<std::uint32_t, std::string> textureNames_, effectNames_;

  // States.
  bool windowed_ = false, zbuffer_ = false, textureFilter_ = true, useSound_ = true;
  bool dontSuspend_ = false, hideMouse_ = true, showSplash_ = true;
  hgeCallback funcs_[6] = {};
  std::atomic<HWND> hwnd_{nullptr};  // cleared when the window goes, from the window's thread
  HWND hwndParent_ = nullptr;
  int screenWidth_ = 800, screenHeight_ = 600, screenBpp_ = 32;
  int sampleRate_ = 44100, fxVolume_ = 100, musVolume_ = 100, streamVolume_ = 100;
  int fps_ = 0;
  std::wstring icon_, title_, iniFile_, logFile_;
  std::wstring error_;
  std::wstring iniResult_;

  bool initiated_ = false;
  EngineLog log_;
  ResourcePacks packs_;
  TextureStore textures_;
  SoundMixer sound_;
  InputState input_;

  // Random numbers.
  std::mutex randomMutex_;
  std::mt19937 random_{1};

  // Frame clock.
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_{};
  Clock::time_point lastFrame_{};
  bool hadFrame_ = false;
  float delta_ = 0.0f;
  float time_ = 0.0f;
  int fpsCount_ = 0, fpsShown_ = 0;
  float fpsTime_ = 0.0f;

  // The back buffer and its scene; guarded by frameMutex_ since the window's size comes from
  // the window's thread.
  std::mutex frameMutex_;
  BackBuffer back_;
  SceneList scene_;
  bool inScene_ = false;
  std::atomic<int> windowWidth_{0}, windowHeight_{0};
};
