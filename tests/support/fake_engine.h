// The stand-in engine of the tests. A call that no hook of the test takes goes on to the engine
// behind it: the real engine (of which it holds a reference) or, with nothing behind it, a
// neutral answer. While it stands in, hgeCreate (wrapped by the linker) and the helper classes
// give it in place of the real engine.
//
// Its hooks: files served from memory, pictures known by name, textures with real pixels of its
// own (with nothing behind it), the quads drawn and the sounds played, the windows of the
// engine, and a scripted mouse and keyboard for the next GUI update.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/hge.h"

class FakeEngine : public HGE {
 public:
  enum class Behind { kNothing, kRealEngine };
  explicit FakeEngine(Behind behind);
  ~FakeEngine() override;
  FakeEngine(const FakeEngine&) = delete;
  FakeEngine& operator=(const FakeEngine&) = delete;

  // Who is given this engine in place of the real one, from now until StandDown or the end of
  // this engine: the helper classes, every hgeCreate, or only the next hgeCreate.
  enum Scope : unsigned { kHelpers = 1, kEveryCreate = 2, kNextCreate = 4 };
  void StandIn(unsigned scope);
  void StandDown();
  // One reference more, as hgeCreate gives; with the real engine behind, one of it as well,
  // which Release gives back.
  HGE* Take();
  HGE* real() { return real_; }
  std::atomic<int> takes{0};
  std::atomic<int> releases{0};

  // Files: a name of the map gives a fresh buffer of exactly the file's size (one byte for an
  // empty file), so that a read beyond its end is caught. Other names go on to the engine
  // behind, or give null while servedOnly is set.
  std::map<std::wstring, std::string> files;
  bool servedOnly = false;
  std::atomic<int> loads{0};          // loads that gave data
  std::atomic<int> frees{0};          // frees of data
  std::atomic<int> openResources{0};  // buffers of the map not freed yet

  // Texture_Load of a name of the map gives a fresh texture of that size; every name loaded is
  // recorded with its mipmap flag.
  std::map<std::wstring, std::pair<int, int>> pictures;
  std::vector<std::wstring> loadedNames;
  std::vector<bool> loadedMipmaps;

  // Textures of its own, with nothing behind: filled with kFreshPixel, this much wider than
  // asked (as an engine that pads its textures); Texture_Create fails while failCreate is set.
  struct Texture {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
  };
  static constexpr DWORD kFreshPixel = 0xDEADBEEF;
  HTEXTURE AddTexture(int width, int height);
  int LiveTextures() const { return static_cast<int>(textures.size()); }
  bool failCreate = false;
  int extraWidth = 0;
  std::map<HTEXTURE, Texture> textures;
  std::vector<HTEXTURE> freed;
  int creates = 0;
  int locks = 0;
  int badFrees = 0;  // frees of a texture that is not one of its own

  // Drawing and sounds are recorded, not passed on.
  std::vector<hgeQuad> quads;
  std::vector<HEFFECT> played;

  // The windows of HGE_HWND and HGE_HWNDPARENT.
  std::atomic<HWND> window{nullptr};
  std::atomic<HWND> parentWindow{nullptr};

  // Input of the next GUI update. It answers the input calls while scriptInput is set or nothing
  // is behind; NextFrame clears the edges (presses, releases, key, character, wheel).
  bool scriptInput = false;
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
    wheel = 0;
  }
  float mouseX = -1000.0f, mouseY = -1000.0f;
  bool leftDown = false, leftPressed = false, leftReleased = false;
  bool rightDown = false, rightPressed = false, rightReleased = false;
  int key = 0, chr = 0, wheel = 0;

  // With nothing behind: Random_Int gives min, Random_Float min + (max - min) * randomFraction.
  float randomFraction = 0.0f;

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
  bool Scripted() const { return scriptInput || real_ == nullptr; }

  HGE* real_ = nullptr;
  std::mutex servedMutex_;
  std::set<void*> served_;
  HTEXTURE nextTexture_ = 1;
};
