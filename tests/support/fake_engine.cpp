/*
 * Answers the engine's interface for tests from scripted data, from a real engine behind it, or
 * with fixed neutral values. Three atomic slots name the engine to hand out: StandIn fills them,
 * the wrapped hgeCreate and the helpers' factory read them and call Take, and StandDown clears
 * those that still name this engine. Take and Release move the real engine's reference count along
 * with the counters here. Files and pictures are looked up in the test's maps before a call goes
 * further.
 */
#include "fake_engine.h"

#include <cstdlib>
#include <cstring>

#include "engine/helper_testing.h"

// The linker sends every hgeCreate of a test program here (--wrap).
extern "C" HGE* __real__Z9hgeCreatei(int ver);

namespace {

std::atomic<FakeEngine*> g_helpers{nullptr};
std::atomic<FakeEngine*> g_everyCreate{nullptr};
std::atomic<FakeEngine*> g_nextCreate{nullptr};

HGE* TakeForHelpers(int ver) {
  FakeEngine* engine = g_helpers.load();
  return engine != nullptr && ver == HGE_VERSION ? engine->Take() : nullptr;
}

}  // namespace

// The exchange empties the one-shot slot as it reads it, so only one caller gets that engine even
// when threads race. It goes before the standing slot, and a call with another version uses
// neither and leaves the one-shot slot filled.
extern "C" HGE* __wrap__Z9hgeCreatei(int ver) {
  if (ver == HGE_VERSION) {
    if (FakeEngine* next = g_nextCreate.exchange(nullptr)) return next->Take();
    if (FakeEngine* every = g_everyCreate.load()) return every->Take();
  }
  return __real__Z9hgeCreatei(ver);
}

FakeEngine::FakeEngine(Behind behind)
    : real_(behind == Behind::kRealEngine ? __real__Z9hgeCreatei(HGE_VERSION) : nullptr) {}

FakeEngine::~FakeEngine() {
  StandDown();
  if (real_ != nullptr) real_->Release();
}

// The slot is filled before the factory is installed, so a helper that asks at once finds an
// engine. Scopes combine: kHelpers | kNextCreate is 5 and fills two slots.
void FakeEngine::StandIn(unsigned scope) {
  if ((scope & kHelpers) != 0) {
    g_helpers.store(this);
    engine_testing::SetHelperEngineFactory(&TakeForHelpers);
  }
  if ((scope & kEveryCreate) != 0) g_everyCreate.store(this);
  if ((scope & kNextCreate) != 0) g_nextCreate.store(this);
}

// A failed compare_exchange_strong writes the slot's value into self, so self is set again before
// each further one. Without that, a slot holding another engine would make the next exchange
// compare with that engine and clear its slot instead.
void FakeEngine::StandDown() {
  FakeEngine* self = this;
  if (g_helpers.compare_exchange_strong(self, nullptr)) engine_testing::SetHelperEngineFactory(nullptr);
  self = this;
  g_everyCreate.compare_exchange_strong(self, nullptr);
  self = this;
  g_nextCreate.compare_exchange_strong(self, nullptr);
}

// The result of the real create is dropped: the call is made for the reference it adds, which one
// Release gives back.
HGE* FakeEngine::Take() {
  ++takes;
  if (real_ != nullptr) __real__Z9hgeCreatei(HGE_VERSION);
  return this;
}

// Does not delete the object, whatever the counts: it belongs to the test.
void FakeEngine::Release() {
  ++releases;
  if (real_ != nullptr) real_->Release();
}

bool FakeEngine::System_IsBusy() { return real_ != nullptr && real_->System_IsBusy(); }
bool FakeEngine::System_Initiate() { return real_ == nullptr || real_->System_Initiate(); }
void FakeEngine::System_Shutdown() {
  if (real_ != nullptr) real_->System_Shutdown();
}
bool FakeEngine::System_Start() { return real_ == nullptr || real_->System_Start(); }
const wchar_t* FakeEngine::System_GetErrorMessage() { return real_ != nullptr ? real_->System_GetErrorMessage() : L""; }
// Dropped even with a real engine behind, as variable arguments cannot be passed on directly to
// another variadic function.
void FakeEngine::System_Log(const wchar_t*, ...) {}

void FakeEngine::System_SetStateBool(hgeBoolState state, bool value) {
  if (real_ != nullptr) real_->System_SetStateBool(state, value);
}
void FakeEngine::System_SetStateFunc(hgeFuncState state, hgeCallback value) {
  if (real_ != nullptr) real_->System_SetStateFunc(state, value);
}
void FakeEngine::System_SetStateHwnd(hgeHwndState state, HWND value) {
  if (real_ != nullptr) real_->System_SetStateHwnd(state, value);
}
void FakeEngine::System_SetStateInt(hgeIntState state, int value) {
  if (real_ != nullptr) real_->System_SetStateInt(state, value);
}
void FakeEngine::System_SetStateString(hgeStringState state, const wchar_t* value) {
  if (real_ != nullptr) real_->System_SetStateString(state, value);
}
bool FakeEngine::System_GetStateBool(hgeBoolState state) { return real_ != nullptr && real_->System_GetStateBool(state); }
hgeCallback FakeEngine::System_GetStateFunc(hgeFuncState state) {
  return real_ != nullptr ? real_->System_GetStateFunc(state) : nullptr;
}

// Both windows come from the test's fields even with a real engine behind, so System_SetStateHwnd
// does not change what is read here.
HWND FakeEngine::System_GetStateHwnd(hgeHwndState state) {
  if (state == HGE_HWND) return window.load();
  if (state == HGE_HWNDPARENT) return parentWindow.load();
  return real_ != nullptr ? real_->System_GetStateHwnd(state) : HWND{};
}

int FakeEngine::System_GetStateInt(hgeIntState state) { return real_ != nullptr ? real_->System_GetStateInt(state) : 0; }
const wchar_t* FakeEngine::System_GetStateString(hgeStringState state) {
  return real_ != nullptr ? real_->System_GetStateString(state) : nullptr;
}

void* FakeEngine::Resource_Load(const wchar_t* filename, DWORD* size) {
  const auto it = filename != nullptr ? files.find(filename) : files.end();
  if (it == files.end()) {
    void* data = real_ != nullptr && !servedOnly ? real_->Resource_Load(filename, size) : nullptr;
    if (data != nullptr) ++loads;
    return data;
  }
  const std::string& bytes = it->second;
  // malloc(0) may return null, which a caller would take for a failed load.
  void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
  std::memcpy(copy, bytes.data(), bytes.size());
  if (size != nullptr) *size = static_cast<DWORD>(bytes.size());
  {
    // The lock covers served_ alone, so the files map must not change while another thread loads.
    std::lock_guard<std::mutex> lock(servedMutex_);
    served_.insert(copy);
  }
  ++loads;
  ++openResources;
  return copy;
}

void FakeEngine::Resource_Free(void* res) {
  if (res == nullptr) return;
  ++frees;
  bool ours;
  {
    // The address leaves the set before it is freed; afterwards malloc could give it to another
    // thread's load, and erasing late would drop that new entry.
    std::lock_guard<std::mutex> lock(servedMutex_);
    ours = served_.erase(res) != 0;
  }
  if (ours) {
    --openResources;
    std::free(res);
  } else if (real_ != nullptr) {
    real_->Resource_Free(res);
  }
}

bool FakeEngine::Resource_AttachPack(const wchar_t* filename, const wchar_t* password) {
  return real_ != nullptr && real_->Resource_AttachPack(filename, password);
}
void FakeEngine::Resource_RemovePack(const wchar_t* filename) {
  if (real_ != nullptr) real_->Resource_RemovePack(filename);
}
void FakeEngine::Resource_RemoveAllPacks() {
  if (real_ != nullptr) real_->Resource_RemoveAllPacks();
}

int FakeEngine::Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) {
  return real_ != nullptr ? real_->Ini_GetInt(section, name, def_val) : def_val;
}
float FakeEngine::Ini_GetFloat(const wchar_t* section, const wchar_t* name, float def_val) {
  return real_ != nullptr ? real_->Ini_GetFloat(section, name, def_val) : def_val;
}
const wchar_t* FakeEngine::Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) {
  return real_ != nullptr ? real_->Ini_GetString(section, name, def_val) : def_val;
}

void FakeEngine::Random_Seed(int seed) {
  if (real_ != nullptr) real_->Random_Seed(seed);
}
int FakeEngine::Random_Int(int min, int max) { return real_ != nullptr ? real_->Random_Int(min, max) : min; }
// With nothing behind, min 2, max 6 and randomFraction 0.25 give 3.
float FakeEngine::Random_Float(float min, float max) {
  return real_ != nullptr ? real_->Random_Float(min, max) : min + (max - min) * randomFraction;
}

// With nothing behind, time stands still: a step scaled by the delta moves nothing.
float FakeEngine::Timer_GetTime() { return real_ != nullptr ? real_->Timer_GetTime() : 0.0f; }
float FakeEngine::Timer_GetDelta() { return real_ != nullptr ? real_->Timer_GetDelta() : 0.0f; }
int FakeEngine::Timer_GetFPS() { return real_ != nullptr ? real_->Timer_GetFPS() : 0; }

HEFFECT FakeEngine::Effect_Load(const wchar_t* filename, DWORD size) {
  return real_ != nullptr ? real_->Effect_Load(filename, size) : 0;
}
void FakeEngine::Effect_Free(HEFFECT eff) {
  if (real_ != nullptr) real_->Effect_Free(eff);
}
HCHANNEL FakeEngine::Effect_Play(HEFFECT eff) {
  played.push_back(eff);
  return 0;
}
HCHANNEL FakeEngine::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) {
  return real_ != nullptr ? real_->Effect_PlayEx(eff, volume, pan, pitch, loop) : 0;
}
void FakeEngine::Channel_Pause(HCHANNEL chn) {
  if (real_ != nullptr) real_->Channel_Pause(chn);
}
void FakeEngine::Channel_Resume(HCHANNEL chn) {
  if (real_ != nullptr) real_->Channel_Resume(chn);
}
void FakeEngine::Channel_Stop(HCHANNEL chn) {
  if (real_ != nullptr) real_->Channel_Stop(chn);
}
bool FakeEngine::Channel_IsPlaying(HCHANNEL chn) { return real_ != nullptr && real_->Channel_IsPlaying(chn); }

// Not scripted implies that real_ is set, so the input calls use it without a null check.
void FakeEngine::Input_GetMousePos(float* x, float* y) {
  if (!Scripted()) return real_->Input_GetMousePos(x, y);
  *x = mouseX;
  *y = mouseY;
}
void FakeEngine::Input_SetMousePos(float x, float y) {
  if (!Scripted()) return real_->Input_SetMousePos(x, y);
  SetMouse(x, y);
}
int FakeEngine::Input_GetMouseWheel() { return Scripted() ? wheel : real_->Input_GetMouseWheel(); }
bool FakeEngine::Input_IsMouseOver() { return Scripted() || real_->Input_IsMouseOver(); }
// Only the two mouse buttons are answered from the script; scripted keyboard input comes through
// Input_GetKey and Input_GetChar.
bool FakeEngine::Input_KeyDown(int k) {
  if (!Scripted()) return real_->Input_KeyDown(k);
  return (k == HGEK_LBUTTON && leftPressed) || (k == HGEK_RBUTTON && rightPressed);
}
bool FakeEngine::Input_KeyUp(int k) {
  if (!Scripted()) return real_->Input_KeyUp(k);
  return (k == HGEK_LBUTTON && leftReleased) || (k == HGEK_RBUTTON && rightReleased);
}
// The held state, not the edge: after PressLeft and NextFrame this is still true while
// Input_KeyDown is false.
bool FakeEngine::Input_GetKeyState(int k) {
  if (!Scripted()) return real_->Input_GetKeyState(k);
  return (k == HGEK_LBUTTON && leftDown) || (k == HGEK_RBUTTON && rightDown);
}
int FakeEngine::Input_GetKey() { return Scripted() ? key : real_->Input_GetKey(); }
int FakeEngine::Input_GetChar() { return Scripted() ? chr : real_->Input_GetChar(); }

bool FakeEngine::Gfx_BeginScene(HTARGET target) { return real_ == nullptr || real_->Gfx_BeginScene(target); }
void FakeEngine::Gfx_EndScene() {
  if (real_ != nullptr) real_->Gfx_EndScene();
}
void FakeEngine::Gfx_Clear(DWORD color) {
  if (real_ != nullptr) real_->Gfx_Clear(color);
}
void FakeEngine::Gfx_RenderQuad(const hgeQuad* quad) { quads.push_back(*quad); }

// Handles count up from 1 and are not reused, so 0 can mean failure and a freed handle is not
// found again.
HTEXTURE FakeEngine::AddTexture(int width, int height) {
  const HTEXTURE tex = nextTexture_++;
  Texture& t = textures[tex];
  t.width = width;
  t.height = height;
  t.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kFreshPixel);
  return tex;
}

// Failed attempts count in creates too. With extraWidth 28, a request for 100 by 50 gives a
// texture 128 wide.
HTEXTURE FakeEngine::Texture_Create(int width, int height) {
  if (real_ != nullptr) return real_->Texture_Create(width, height);
  ++creates;
  if (failCreate || width <= 0 || height <= 0) return 0;
  return AddTexture(width + extraWidth, height);
}

// The name is recorded before the lookup, so failed loads show up as well. A known picture gets
// its listed size, without extraWidth.
HTEXTURE FakeEngine::Texture_Load(const wchar_t* filename, DWORD size, bool bMipmap) {
  loadedNames.emplace_back(filename != nullptr ? filename : L"(null)");
  loadedMipmaps.push_back(bMipmap);
  const auto it = filename != nullptr ? pictures.find(filename) : pictures.end();
  if (it != pictures.end()) {
    const auto [width, height] = it->second;
    return real_ != nullptr ? real_->Texture_Create(width, height) : AddTexture(width, height);
  }
  return real_ != nullptr ? real_->Texture_Load(filename, size, bMipmap) : 0;
}

// A second free of the same handle erases nothing and counts in badFrees, while freed lists both.
void FakeEngine::Texture_Free(HTEXTURE tex) {
  if (real_ != nullptr) return real_->Texture_Free(tex);
  freed.push_back(tex);
  if (textures.erase(tex) != 1) ++badFrees;
}

int FakeEngine::Texture_GetWidth(HTEXTURE tex, bool bOriginal) {
  if (real_ != nullptr) return real_->Texture_GetWidth(tex, bOriginal);
  const auto it = textures.find(tex);
  return it == textures.end() ? 0 : it->second.width;
}

int FakeEngine::Texture_GetHeight(HTEXTURE tex, bool bOriginal) {
  if (real_ != nullptr) return real_->Texture_GetHeight(tex, bOriginal);
  const auto it = textures.find(tex);
  return it == textures.end() ? 0 : it->second.height;
}

DWORD* FakeEngine::Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) {
  if (real_ != nullptr) return real_->Texture_Lock(tex, bReadOnly, left, top, width, height);
  const auto it = textures.find(tex);
  if (it == textures.end()) return nullptr;
  Texture& t = it->second;
  ++locks;
  if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > t.width || top + height > t.height) return nullptr;
  // Rows are t.width apart: in a texture 8 wide, left 3 and top 2 give pixel 2 * 8 + 3 = 19. The
  // pointer holds until the texture is freed.
  return t.pixels.data() + static_cast<size_t>(top) * t.width + left;
}

// Nothing to copy back for the textures kept here, as the lock gave out the pixels themselves.
void FakeEngine::Texture_Unlock(HTEXTURE tex) {
  if (real_ != nullptr) real_->Texture_Unlock(tex);
}
