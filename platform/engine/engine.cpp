/*
 * Runs a game's frames on SDL and the Win32 layer: it keeps the settings, loads files, textures
 * and sounds, and turns recorded quads into a finished picture. One shared, reference-counted
 * object does this. Settings come first, then System_Initiate, then System_Start, which calls the
 * game's frame and render functions. Between Gfx_BeginScene and Gfx_EndScene quads are recorded in
 * scene_, and the end of the scene draws them into back_ and hands the picture on. Window messages
 * arrive on the window's own thread, so they leave the new size in atomics, which the drawing
 * thread takes over under frameMutex_.
 */
#include "engine/engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/engine_hooks.h"
#include "engine/engine_window.h"
#include "engine/ini_file.h"
#include "engine/program_folder.h"
#include "engine/text_utf.h"
#include "win32/window_frames.h"
#include "win32/windows.h"

namespace {

// Guards g_engine and the decision to delete the object. It is not recursive, so code that holds
// it must not reach CountChannels, Acquire or Release.
std::mutex g_engineMutex;
Engine* g_engine = nullptr;

std::string Narrow(const wchar_t* text) { return engine_text::Utf16ToUtf8(text); }

}  // namespace

// A caller built against another interface version gets null and no reference. Each successful
// call adds a reference that has to be given back with Release.
HGE* hgeCreate(int ver) {
  if (ver != HGE_VERSION) return nullptr;
  return Engine::Acquire();
}

Engine::Engine() = default;

Engine::~Engine() = default;

Engine* Engine::Acquire() {
  std::lock_guard<std::mutex> lock(g_engineMutex);
  // Counters and the stored frame are reset only when a new object is made; a further caller joins
  // the running engine and must not wipe its counts.
  if (!g_engine) {
    g_engine = new Engine();
    engine_hooks::ResetLive();
    engine_hooks::ClearFrame();
    engine_hooks::SetChannelCounter(&Engine::CountChannels);
  }
  ++g_engine->references_;
  return g_engine;
}

// The last reference clears g_engine under the lock, so that from then on CountChannels finds no
// engine and Acquire would make a new one. The shutdown itself runs after the lock is dropped,
// because CountChannels, which is registered with the hooks, takes the same mutex.
void Engine::Release() {
  {
    std::lock_guard<std::mutex> lock(g_engineMutex);
    if (--references_ > 0) return;
    g_engine = nullptr;
  }
  if (initiated_) System_Shutdown();
  // Effect_Load can open the sound output without System_Initiate, and System_Shutdown is skipped
  // in that case, so the output is closed here as well.
  sound_.Close();
  delete this;
}

// Static because the hooks hold a plain function and no object; the engine is found through
// g_engine. Holding the lock for the whole call keeps Release from deleting the object meanwhile.
// -1 means that there is no engine or no open sound output, as opposed to 0 playing channels.
int Engine::CountChannels() {
  std::lock_guard<std::mutex> lock(g_engineMutex);
  if (!g_engine || !g_engine->sound_.IsOpen()) return -1;
  return g_engine->sound_.LiveChannels();
}

void Engine::Log(const std::string& utf8Line) { log_.Write(utf8Line); }

// Keeps the message for System_GetErrorMessage, whose pointer leads into error_ and so lasts until
// the next failure or initiation changes it.
void Engine::Fail(const std::wstring& message) {
  error_ = message;
  Log(Narrow(message.c_str()));
}

// ---- System

bool Engine::System_Initiate() {
  if (initiated_) return true;
  error_.clear();
  std::time_t now = std::time(nullptr);
  char date[64] = "";
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  Log(std::string("Engine starting: ") + date);
  Log("Screen " + std::to_string(screenWidth_) + " x " + std::to_string(screenHeight_) + ", " +
      std::to_string(screenBpp_) + " bits, " + (windowed_ ? "windowed" : "full screen") +
      (hwndParent_ ? ", child window" : ""));

  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Missing sound does not stop the start: the game runs silent, and Effect_Load tries to open the
  // output again.
  if (useSound_ && !sound_.Open()) Log("No sound output: effects cannot be loaded");
  // A window is made only inside a host's parent window. Without a parent hwnd_ stays null and the
  // picture goes to the hooks alone.
  if (hwndParent_ && !MakeEngineWindow()) {
    Fail(L"The engine window cannot be made");
    sound_.Close();
    return false;
  }
  {
    // The window's real client size wins over the requested screen size, as the parent may have
    // given the child another one. Forgetting the scene keeps the first one from being compared
    // with a picture drawn before this start.
    std::lock_guard<std::mutex> lock(frameMutex_);
    int w = hwnd_ ? windowWidth_.load() : screenWidth_;
    int h = hwnd_ ? windowHeight_.load() : screenHeight_;
    back_.Resize(w, h);
    scene_.Forget();
    inScene_ = false;
  }
  // The clock starts after the slow work above, so loading and window creation do not count as
  // game time.
  start_ = Clock::now();
  hadFrame_ = false;
  delta_ = time_ = fpsTime_ = 0.0f;
  fpsCount_ = fpsShown_ = 0;
  initiated_ = true;
  Log("Engine started");
  return true;
}

void Engine::Name(std::map<std::uint32_t, std::string>& names, std::uint32_t handle, std::string name) {
  std::lock_guard<std::mutex> lock(namesMutex_);
  names[handle] = std::move(name);
}

void Engine::Unname(std::map<std::uint32_t, std::string>& names, std::uint32_t handle) {
  std::lock_guard<std::mutex> lock(namesMutex_);
  names.erase(handle);
}

// Lists handles with the names they were stored under. With 3 stored as a.png and nothing stored
// for 7, the handles 3 and 7 give "3 a.png, 7".
std::string Engine::Describe(const std::map<std::uint32_t, std::string>& names,
                             const std::vector<std::uint32_t>& handles) {
  std::lock_guard<std::mutex> lock(namesMutex_);
  std::string list;
  for (std::uint32_t h : handles) {
    auto it = names.find(h);
    list += (list.empty() ? "" : ", ") + std::to_string(h) + (it == names.end() ? "" : " " + it->second);
  }
  return list;
}

// Reads the live handles from the texture store and the mixer, so it has to run before
// System_Shutdown empties them.
void Engine::ReportLeftovers() {
  std::vector<std::uint32_t> textures = textures_.LiveHandles();
  if (!textures.empty()) {
    Log("Not released: " + std::to_string(textures.size()) + " texture(s): " + Describe(textureNames_, textures));
  }
  std::vector<std::uint32_t> effects = sound_.LiveEffectHandles();
  if (!effects.empty()) {
    Log("Not released: " + std::to_string(effects.size()) + " effect(s): " + Describe(effectNames_, effects));
  }
  engine_testing::LiveCounts live = engine_testing::Live();
  if (live.channels > 0) Log("Still playing: " + std::to_string(live.channels) + " channel(s)");
  if (live.badFrees > 0) Log("Released twice or never made: " + std::to_string(live.badFrees) + " handle(s)");
}

void Engine::System_Shutdown() {
  if (!initiated_) return;
  // The count is taken from the mixer directly and handed to the hooks before the report. During
  // the last Release g_engine is already null, and CountChannels would answer -1.
  engine_hooks::SetChannels(sound_.IsOpen() ? sound_.LiveChannels() : 0);
  ReportLeftovers();
  sound_.Close();
  textures_.FreeAll();
  CloseEngineWindow();
  {
    // Recorded quads are dropped without being drawn, since the textures they name were freed
    // above. The settings stay as they are, so the engine can be initiated again.
    std::lock_guard<std::mutex> lock(frameMutex_);
    back_.Resize(0, 0);
    scene_.Forget();
    inScene_ = false;
  }
  initiated_ = false;
  Log("Engine shut down");
}

bool Engine::System_Start() {
  if (!initiated_) {
    Fail(L"System_Start: the engine is not initiated");
    return false;
  }
  // funcs_ is indexed by the distance from HGE_FRAMEFUNC, the same way System_SetStateFunc fills
  // it.
  hgeCallback frame = funcs_[HGE_FRAMEFUNC - HGE_FRAMEFUNC];
  hgeCallback render = funcs_[HGE_RENDERFUNC - HGE_FRAMEFUNC];
  if (!frame) {
    Fail(L"System_Start: no frame function");
    return false;
  }
  // In a child window the host's loop drives the frames: one frame per call. On its own the engine
  // runs frames until the frame function asks to stop.
  for (;;) {
    AdoptWindowSize();
    Clock::time_point now = Clock::now();
    // A value of zero or more from the hooks replaces the real clock, which makes frames
    // repeatable: time_ is then the sum of the steps. A negative value leaves the real clock in
    // use.
    float fixed = engine_hooks::FixedDelta();
    if (fixed >= 0.0f) {
      delta_ = fixed;
      time_ += fixed;
    } else {
      // The first frame after System_Initiate has no predecessor and gets a delta of 0. In a child
      // window later deltas span separate calls of System_Start, because lastFrame_ is kept in the
      // object.
      delta_ = hadFrame_ ? std::chrono::duration<float>(now - lastFrame_).count() : 0.0f;
      time_ = std::chrono::duration<float>(now - start_).count();
    }
    lastFrame_ = now;
    hadFrame_ = true;
    ++fpsCount_;
    fpsTime_ += delta_;
    // The rate is the number of frames counted until their deltas add up to a second. With steps
    // of 0.25 the first frame adds 0 and the next four add 1.0, so 5 is shown; after that the
    // count is 4 each time. Time beyond the full second is dropped, not carried over.
    if (fpsTime_ >= 1.0f) {
      fpsShown_ = fpsCount_;
      fpsCount_ = 0;
      fpsTime_ = 0.0f;
    }
    // Input has to move on to the new frame before the frame function asks for keys and mouse.
    input_.BeginFrame();
    bool stop = frame();
    // The frame that asks to stop is still rendered. In a child window the stop request has no
    // further effect, as the loop ends after one frame anyway and the result is true in both
    // cases.
    if (render) render();
    if (hwndParent_ || stop) break;
  }
  return true;
}

const wchar_t* Engine::System_GetErrorMessage() { return error_.c_str(); }

// Callers write formats as for the system the game comes from, where %s and %c of a wide format
// take wide text; the C library here reads them as narrow, so they become %ls and %lc (and %S, a
// narrow string there, becomes %s).
static std::wstring WideFormat(const wchar_t* format) {
  // Example: "%-5s %S %d" becomes "%-5ls %s %d". Flags, width and precision are copied unchanged
  // up to the conversion letter. "%%" passes through as it is, and so does "%ls", because its l is
  // taken for the letter and the s then counts as ordinary text.
  std::wstring out;
  for (const wchar_t* f = format; *f; ++f) {
    out.push_back(*f);
    if (*f != L'%') continue;
    ++f;
    while (*f && std::wcschr(L"-+ #0123456789.*", *f)) out.push_back(*f++);
    // A format that ends inside a conversion stops here; going on would step past the terminating
    // zero.
    if (!*f) break;
    if (*f == L's' || *f == L'c') out.push_back(L'l');
    out.push_back(*f == L'S' ? L's' : *f == L'C' ? L'c' : *f);
  }
  return out;
}

void Engine::System_Log(const wchar_t* format, ...) {
  if (!format) return;
  std::wstring wide = WideFormat(format);
  wchar_t buffer[1024];
  va_list args;
  va_start(args, format);
  // Unlike snprintf, vswprintf returns a negative value when the text does not fit, not the length
  // it would have needed.
  int n = std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], wide.c_str(), args);
  va_end(args);
  if (n < 0) buffer[sizeof buffer / sizeof buffer[0] - 1] = 0;
  Log(Narrow(buffer));
}

// ---- States

void Engine::System_SetStateBool(hgeBoolState state, bool value) {
  switch (state) {
    case HGE_WINDOWED: if (!initiated_) windowed_ = value; break;
    case HGE_ZBUFFER: if (!initiated_) zbuffer_ = value; break;
    case HGE_TEXTUREFILTER: textureFilter_ = value; break;
    case HGE_USESOUND: if (!initiated_) useSound_ = value; break;
    case HGE_DONTSUSPEND: dontSuspend_ = value; break;
    case HGE_HIDEMOUSE: hideMouse_ = value; break;
    case HGE_SHOWSPLASH: showSplash_ = value; break;
  }
}

// The range check matches the six entries of funcs_ and relies on the function states having
// consecutive values.
void Engine::System_SetStateFunc(hgeFuncState state, hgeCallback value) {
  int i = state - HGE_FRAMEFUNC;
  if (i >= 0 && i < 6) funcs_[i] = value;
}

void Engine::System_SetStateHwnd(hgeHwndState state, HWND value) {
  if (state == HGE_HWNDPARENT && !initiated_) hwndParent_ = value;
}

void Engine::System_SetStateInt(hgeIntState state, int value) {
  switch (state) {
    // Zero or negative sizes are ignored and leave the earlier size in place.
    case HGE_SCREENWIDTH: if (!initiated_ && value > 0) screenWidth_ = value; break;
    case HGE_SCREENHEIGHT: if (!initiated_ && value > 0) screenHeight_ = value; break;
    case HGE_SCREENBPP: if (!initiated_) screenBpp_ = value; break;
    case HGE_SAMPLERATE: if (!initiated_) sampleRate_ = value; break;
    // Effect_PlayEx reads this volume when a sound starts, so a change applies to effects played
    // afterwards.
    case HGE_FXVOLUME: fxVolume_ = std::clamp(value, 0, 100); break;
    case HGE_MUSVOLUME: musVolume_ = std::clamp(value, 0, 100); break;
    case HGE_STREAMVOLUME: streamVolume_ = std::clamp(value, 0, 100); break;
    case HGE_FPS: fps_ = value; break;
    case HGE_POWERSTATUS: break;
  }
}

void Engine::System_SetStateString(hgeStringState state, const wchar_t* value) {
  // Null counts as an empty string, which clears the setting.
  std::wstring text = value ? value : L"";
  switch (state) {
    case HGE_ICON: icon_ = text; break;
    case HGE_TITLE: title_ = text; break;
    case HGE_INIFILE: iniFile_ = text; break;
    // Logging switches at once, before or after initiation. An empty name, or one that cannot be
    // resolved to a path, stops the log, though logFile_ still keeps the name that was given.
    case HGE_LOGFILE: {
      logFile_ = text;
      std::optional<std::filesystem::path> path =
          text.empty() ? std::nullopt : program_folder::Resolve(text, false);
      if (path) log_.Start(*path);
      else log_.Stop();
      break;
    }
  }
}

bool Engine::System_GetStateBool(hgeBoolState state) {
  switch (state) {
    case HGE_WINDOWED: return windowed_;
    case HGE_ZBUFFER: return zbuffer_;
    case HGE_TEXTUREFILTER: return textureFilter_;
    case HGE_USESOUND: return useSound_;
    case HGE_DONTSUSPEND: return dontSuspend_;
    case HGE_HIDEMOUSE: return hideMouse_;
    case HGE_SHOWSPLASH: return showSplash_;
  }
  return false;
}

hgeCallback Engine::System_GetStateFunc(hgeFuncState state) {
  int i = state - HGE_FRAMEFUNC;
  return i >= 0 && i < 6 ? funcs_[i] : nullptr;
}

HWND Engine::System_GetStateHwnd(hgeHwndState state) {
  switch (state) {
    case HGE_HWND: return hwnd_;
    case HGE_HWNDPARENT: return hwndParent_;
  }
  return nullptr;
}

int Engine::System_GetStateInt(hgeIntState state) {
  switch (state) {
    case HGE_SCREENWIDTH: return screenWidth_;
    case HGE_SCREENHEIGHT: return screenHeight_;
    case HGE_SCREENBPP: return screenBpp_;
    case HGE_SAMPLERATE: return sampleRate_;
    case HGE_FXVOLUME: return fxVolume_;
    case HGE_MUSVOLUME: return musVolume_;
    case HGE_STREAMVOLUME: return streamVolume_;
    case HGE_FPS: return fps_;
    case HGE_POWERSTATUS: return -1;  // no battery status here
  }
  return 0;
}

// An empty setting is reported as null, so unset and cleared look alike to the caller. The pointer
// leads into the stored string and is valid until that state is set again.
const wchar_t* Engine::System_GetStateString(hgeStringState state) {
  const std::wstring* text = nullptr;
  switch (state) {
    case HGE_ICON: text = &icon_; break;
    case HGE_TITLE: text = &title_; break;
    case HGE_INIFILE: text = &iniFile_; break;
    case HGE_LOGFILE: text = &logFile_; break;
  }
  return text && !text->empty() ? text->c_str() : nullptr;
}

// ---- Resources

void* Engine::Resource_Load(const wchar_t* filename, DWORD* size) {
  if (size) *size = 0;
  if (!filename || !*filename) return nullptr;
  std::string name = Narrow(filename);
  std::optional<std::vector<std::uint8_t>> bytes = packs_.Load(name);
  if (!bytes) {
    if (std::optional<std::filesystem::path> path = program_folder::Resolve(filename, true)) {
      std::ifstream in(*path, std::ios::binary);
      if (in) {
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad()) bytes = std::move(data);
      }
    }
  }
  // The size is reported as a DWORD, so data too long for one is refused rather than reported with
  // a cut-off length.
  if (!bytes || bytes->size() > std::numeric_limits<DWORD>::max()) {
    Log("Cannot load file: " + name);
    return nullptr;
  }
  // malloc(0) may return null, which callers would take for a failure; an empty file therefore
  // gets one byte and a reported size of 0.
  void* buffer = std::malloc(bytes->empty() ? 1 : bytes->size());
  if (!buffer) return nullptr;
  if (!bytes->empty()) std::memcpy(buffer, bytes->data(), bytes->size());
  if (size) *size = static_cast<DWORD>(bytes->size());
  return buffer;
}

// Must stay paired with the malloc in Resource_Load.
void Engine::Resource_Free(void* res) { std::free(res); }

bool Engine::Resource_AttachPack(const wchar_t* filename, const wchar_t* password) {
  if (!filename) return false;
  std::optional<std::filesystem::path> path = program_folder::Resolve(filename, true);
  if (!path) return false;
  return packs_.Attach(*path, password ? Narrow(password) : std::string());
}

void Engine::Resource_RemovePack(const wchar_t* filename) {
  if (!filename) return;
  // The name is resolved in the same way as in Resource_AttachPack, so both arrive at the same
  // path. If it no longer resolves, nothing is removed.
  if (std::optional<std::filesystem::path> path = program_folder::Resolve(filename, true)) packs_.Remove(*path);
}

void Engine::Resource_RemoveAllPacks() { packs_.RemoveAll(); }

// Common input path of textures and sounds. Either way the caller gets its own copy in bytes, so
// the source memory need not outlive the call. On failure bytes is left untouched.
bool Engine::LoadBytes(const wchar_t* filename, DWORD size, std::vector<std::uint8_t>& bytes) {
  if (size != 0) {
    // With a size, the name is the address of the bytes themselves.
    if (!filename) return false;
    const auto* data = reinterpret_cast<const std::uint8_t*>(filename);
    bytes.assign(data, data + size);
    return true;
  }
  DWORD n = 0;
  void* data = Resource_Load(filename, &n);
  if (!data) return false;
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes.assign(begin, begin + n);
  Resource_Free(data);
  return true;
}

// ---- Ini

int Engine::Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) {
  if (!section || !name || iniFile_.empty()) return def_val;
  std::optional<std::filesystem::path> path = program_folder::Resolve(iniFile_, true);
  if (!path) return def_val;
  std::optional<std::wstring> value = IniFile::Read(*path).Get(section, name);
  if (!value) return def_val;
  return IniFile::ToInt(*value).value_or(def_val);
}

float Engine::Ini_GetFloat(const wchar_t* section, const wchar_t* name, float def_val) {
  if (!section || !name || iniFile_.empty()) return def_val;
  std::optional<std::filesystem::path> path = program_folder::Resolve(iniFile_, true);
  if (!path) return def_val;
  std::optional<std::wstring> value = IniFile::Read(*path).Get(section, name);
  if (!value) return def_val;
  return IniFile::ToFloat(*value).value_or(def_val);
}

// The result lives in iniResult_ and is overwritten by the next successful call, so callers that
// need two values must copy the first.
const wchar_t* Engine::Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) {
  std::optional<std::wstring> value;
  if (section && name && !iniFile_.empty()) {
    if (std::optional<std::filesystem::path> path = program_folder::Resolve(iniFile_, true)) {
      value = IniFile::Read(*path).Get(section, name);
    }
  }
  if (!value) {
    if (!def_val) return nullptr;
    // The default is copied before iniResult_ changes, so it may itself be a pointer that an
    // earlier call returned.
    value = def_val;
  }
  iniResult_ = *value;
  return iniResult_.c_str();
}

// ---- Random numbers

void Engine::Random_Seed(int seed) {
  // A source installed through the hooks takes over seeding and both draws; random_ is then left
  // alone.
  if (engine_testing::RandomSource* source = engine_hooks::RandomSource()) {
    source->Seed(seed);
    return;
  }
  std::lock_guard<std::mutex> lock(randomMutex_);
  if (seed == 0) {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Seed 0 asks for a seed from the clock. The upper half of the tick count is folded into the
    // lower by XOR, as the cast keeps only 32 bits. Without any call of Random_Seed the generator
    // starts from 1, and each run gives the same sequence.
    random_.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
  } else {
    random_.seed(static_cast<std::uint32_t>(seed));
  }
}

int Engine::Random_Int(int min, int max) {
  if (engine_testing::RandomSource* source = engine_hooks::RandomSource()) return source->Int(min, max);
  if (max <= min) return min;  // an empty range gives its lower bound
  std::lock_guard<std::mutex> lock(randomMutex_);
  // Both bounds can come up: 1 and 6 give six possible values. A reversed pair such as 5 and 2 is
  // caught above and gives 5, because the distribution requires min <= max.
  return std::uniform_int_distribution<int>(min, max)(random_);
}

float Engine::Random_Float(float min, float max) {
  if (engine_testing::RandomSource* source = engine_hooks::RandomSource()) return source->Float(min, max);
  // Written as a negation so that a NaN bound also ends here, since any comparison with NaN is
  // false.
  if (!(max > min)) return min;
  std::lock_guard<std::mutex> lock(randomMutex_);
  float v = std::uniform_real_distribution<float>(min, max)(random_);
  // The distribution leaves out max in theory, but float rounding can reach the upper end; the cap
  // keeps the result within the range.
  return std::min(v, max);
}

// ---- Timer

float Engine::Timer_GetTime() { return time_; }
float Engine::Timer_GetDelta() { return delta_; }
int Engine::Timer_GetFPS() { return fpsShown_; }

// ---- Sound

HEFFECT Engine::Effect_Load(const wchar_t* filename, DWORD size) {
  // With a size, filename points at raw bytes and must not be read as text, so a fixed label
  // stands in for the name.
  std::string name = size ? std::string("(bytes)") : Narrow(filename);
  if (!useSound_ || !sound_.Open()) {
    Log("Cannot load sound without sound output: " + name);
    return 0;
  }
  std::vector<std::uint8_t> bytes;
  if (!LoadBytes(filename, size, bytes)) return 0;
  HEFFECT effect = sound_.Load(bytes.data(), bytes.size());
  if (!effect) {
    Log("Cannot decode sound: " + name);
    return 0;
  }
  // The live count goes up only after the mixer has given a handle, and Effect_Free lowers it only
  // when the mixer knew the handle, so the two stay balanced.
  engine_hooks::AddEffects(1);
  Name(effectNames_, effect, name);
  return effect;
}

void Engine::Effect_Free(HEFFECT eff) {
  if (eff == 0) return;
  if (sound_.Free(eff)) {
    engine_hooks::AddEffects(-1);
    Unname(effectNames_, eff);
  } else {
    engine_hooks::AddBadFree();
    Log("Effect " + std::to_string(eff) + " released twice or never made");
  }
}

HCHANNEL Engine::Effect_Play(HEFFECT eff) { return Effect_PlayEx(eff, 100, 0, 1.0f, false); }

HCHANNEL Engine::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) {
  if (eff == 0) return 0;
  // The effect's volume is scaled by the global one, multiplying first because integer division
  // would lose the fraction: 50 at a global 80 gives 50 * 80 / 100 = 40. A volume of 150 counts as
  // 100.
  return sound_.Play(eff, std::clamp(volume, 0, 100) * fxVolume_ / 100, pan, pitch, loop);
}

void Engine::Channel_Pause(HCHANNEL chn) { sound_.Pause(chn); }
void Engine::Channel_Resume(HCHANNEL chn) { sound_.Resume(chn); }
void Engine::Channel_Stop(HCHANNEL chn) { sound_.Stop(chn); }
bool Engine::Channel_IsPlaying(HCHANNEL chn) { return sound_.IsPlaying(chn); }

// ---- Input

void Engine::Input_GetMousePos(float* x, float* y) { input_.MousePos(x, y); }
void Engine::Input_SetMousePos(float x, float y) { input_.SetMousePos(x, y); }
int Engine::Input_GetMouseWheel() { return input_.MouseWheel(); }
bool Engine::Input_IsMouseOver() { return input_.MouseOver(); }
bool Engine::Input_KeyDown(int key) { return input_.KeyDown(key); }
bool Engine::Input_KeyUp(int key) { return input_.KeyUp(key); }
bool Engine::Input_GetKeyState(int key) { return input_.KeyState(key); }
int Engine::Input_GetKey() { return input_.Key(); }
int Engine::Input_GetChar() { return input_.Char(); }

// Runs on the window's thread, which is why the size and hwnd_ are atomics and frameMutex_ is not
// taken here.
void Engine::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    // The window went with its parent: frames are no longer handed to it.
    hwnd_ = nullptr;
    return;
  }
  if (message == WM_SIZE) {
    // The back buffer follows at the next busy query or frame of the thread that draws.
    if (wParam != SIZE_MINIMIZED) {
      // WM_SIZE packs the client width into the low word and the height into the high word:
      // 0x02580320 is 800 by 600. A minimized window reports no useful size, so the last one is
      // kept.
      windowWidth_ = LOWORD(static_cast<DWORD_PTR>(lParam));
      windowHeight_ = HIWORD(static_cast<DWORD_PTR>(lParam));
    }
    return;
  }
  input_.OnMessage(message, wParam, lParam, windowWidth_.load(), windowHeight_.load());
}

// ---- Graphics

// A size message of the engine window records the new client size only; the back buffer keeps the
// old one until the thread that draws takes the new size here. Outside a scene that happens
// unseen. A scene begun at the old size cannot be shown any more: it is dropped, and this is what
// makes the busy query true, so that the render in progress leaves its scene unfinished.
bool Engine::AdoptWindowSize() {
  std::lock_guard<std::mutex> lock(frameMutex_);
  // Without an engine window the back buffer keeps the screen size it got from System_Initiate.
  if (!initiated_ || !hwnd_) return false;
  int w = windowWidth_.load(), h = windowHeight_.load();
  if (w == back_.Width() && h == back_.Height()) return false;
  // The answer is true once per dropped scene. With a scene open at 800 x 600 and a window now
  // 1024 x 768, the first call resizes and returns true; the next finds equal sizes and returns
  // false.
  bool dropped = inScene_;
  inScene_ = false;
  back_.Resize(w, h);
  scene_.Forget();
  return dropped;
}

bool Engine::System_IsBusy() { return AdoptWindowSize(); }

bool Engine::Gfx_BeginScene(HTARGET target) {
  if (!initiated_) {
    Fail(L"Gfx_BeginScene: the engine is not initiated");
    return false;
  }
  if (target != 0) {
    Fail(L"Gfx_BeginScene: render targets are not available");
    return false;
  }
  // Has to come before the lock, as AdoptWindowSize takes frameMutex_ itself. Its answer can be
  // ignored: a scene dropped here would be replaced by the new one anyway.
  AdoptWindowSize();
  std::lock_guard<std::mutex> lock(frameMutex_);
  // A scene that was left without its end is dropped: what it drew stays in the back buffer,
  // which then holds no scene's picture.
  if (inScene_) {
    scene_.Flush(back_, textures_);
    scene_.Forget();
  }
  inScene_ = true;
  return true;
}

void Engine::Gfx_Clear(DWORD color) {
  std::lock_guard<std::mutex> lock(frameMutex_);
  // Outside a scene clears and quads are ignored, which also covers the rest of a render whose
  // scene was dropped by a resize.
  if (inScene_) scene_.Clear(color);
}

void Engine::Gfx_RenderQuad(const hgeQuad* quad) {
  if (!quad) return;
  std::lock_guard<std::mutex> lock(frameMutex_);
  if (!inScene_) return;
  // The texture's version is recorded with the quad, because the same handle may hold other pixels
  // in the next scene, and comparing the quads alone would not show that.
  scene_.Quad(*quad, textures_.Version(quad->tex));
}

// ---- Textures

HTEXTURE Engine::Texture_Create(int width, int height) {
  HTEXTURE tex = textures_.Create(width, height);
  if (tex) {
    engine_hooks::AddTextures(1);
    Name(textureNames_, tex, "(made, " + std::to_string(width) + " x " + std::to_string(height) + ")");
  }
  return tex;
}

HTEXTURE Engine::Texture_Load(const wchar_t* filename, DWORD size, bool) {
  std::string name = size ? std::string("(bytes)") : Narrow(filename);
  std::vector<std::uint8_t> bytes;
  if (!LoadBytes(filename, size, bytes)) return 0;
  // SDL reads straight from bytes without copying, so the vector must stay alive until decoding is
  // done. Its length parameter is an int, hence the limit. The 1 passed to IMG_Load_RW makes it
  // close the stream, on failure too.
  SDL_RWops* rw = bytes.size() <= 0x7FFFFFFF ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
  SDL_Surface* image = rw ? IMG_Load_RW(rw, 1) : nullptr;
  // The file's bytes are given back before the pixel array is allocated, which keeps the peak
  // memory of large images down.
  bytes.clear();
  bytes.shrink_to_fit();
  Texture texture;
  bool converted = false;
  if (image) {
    texture.width = image->w;
    texture.height = image->h;
    texture.pixels.resize(static_cast<size_t>(image->w) * static_cast<size_t>(image->h));
    // The decoded pixels go straight into the texture's own format. Images with a palette or a
    // transparent colour key take the way through a converted surface, which turns the key into
    // alpha.
    if (!SDL_HasColorKey(image)) {
      SDL_LockSurface(image);
      converted = SDL_ConvertPixels(image->w, image->h, image->format->format, image->pixels, image->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, texture.pixels.data(), image->w * 4) == 0;
      SDL_UnlockSurface(image);
    }
    // Also reached when the direct conversion reports an error, so such an image gets a second
    // try.
    if (!converted) {
      if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_LockSurface(argb);
        // Copied row by row because a surface's pitch may be larger than width * 4, while the
        // texture's rows follow each other without gaps.
        for (int y = 0; y < argb->h; ++y) {
          std::memcpy(texture.pixels.data() + static_cast<size_t>(y) * argb->w,
                      static_cast<const std::uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                      static_cast<size_t>(argb->w) * 4);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        converted = true;
      }
    }
    SDL_FreeSurface(image);
  }
  if (!converted) {
    Log("Cannot decode image: " + name);
    return 0;
  }
  HTEXTURE tex = textures_.Adopt(std::move(texture));
  if (tex) {
    engine_hooks::AddTextures(1);
    Name(textureNames_, tex, name);
  }
  return tex;
}

// Quads are drawn when the scene ends, not when they are recorded. Callers use this before they
// change or free a texture, so that quads already recorded still get the pixels they were issued
// with.
void Engine::FlushSceneUsing(HTEXTURE tex) {
  std::lock_guard<std::mutex> lock(frameMutex_);
  if (inScene_ && scene_.Uses(tex)) scene_.Flush(back_, textures_);
}

void Engine::Texture_Free(HTEXTURE tex) {
  if (tex == 0) return;
  // Must come before the store frees the texture, as the flush still reads its pixels.
  FlushSceneUsing(tex);
  if (textures_.Free(tex)) {
    engine_hooks::AddTextures(-1);
    Unname(textureNames_, tex);
  } else {
    engine_hooks::AddBadFree();
    Log("Texture " + std::to_string(tex) + " released twice or never made");
  }
}

int Engine::Texture_GetWidth(HTEXTURE tex, bool) {
  Texture* t = textures_.Find(tex);
  return t ? t->width : 0;
}

int Engine::Texture_GetHeight(HTEXTURE tex, bool) {
  Texture* t = textures_.Find(tex);
  return t ? t->height : 0;
}

// Gives a pointer into the texture's own pixels. Rows are a full texture width apart, whatever
// width was asked for: in a texture 256 wide, top 2 and left 3 start at 2 * 256 + 3 = 515. The
// requested width and height are only checked against the edges. Since no copy is made,
// Texture_Unlock has nothing to write back.
DWORD* Engine::Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) {
  Texture* t = textures_.Find(tex);
  if (!t || left < 0 || top < 0 || left >= t->width || top >= t->height) return nullptr;
  if (width < 0 || height < 0 || left + width > t->width || top + height > t->height) return nullptr;
  if (!bReadOnly) {
    // The scene draws when it ends: what it has recorded over this texture is drawn with the
    // pixels as they are now.
    FlushSceneUsing(tex);
    textures_.Touch(tex);
  }
  return t->pixels.data() + static_cast<size_t>(top) * t->width + left;
}

void Engine::Texture_Unlock(HTEXTURE) {}

// ---- Engine window

bool Engine::MakeEngineWindow() {
  // The window starts at the screen size; its size messages keep windowWidth_/windowHeight_.
  windowWidth_ = screenWidth_;
  // Both sizes are set before the window exists, because creating it can already deliver messages
  // to OnWindowMessage, which reads and changes them.
  windowHeight_ = screenHeight_;
  HWND hwnd = EngineWindow::Create(this, hwndParent_, screenWidth_, screenHeight_, title_);
  hwnd_ = hwnd;
  if (!hwnd) return false;
  RECT rc{};
  // Asks for the size the window really got; if the query fails, the values from above stay.
  if (GetClientRect(hwnd, &rc)) {
    windowWidth_ = rc.right - rc.left;
    windowHeight_ = rc.bottom - rc.top;
  }
  return true;
}

void Engine::CloseEngineWindow() {
  // hwnd_ is emptied before the window is destroyed, so other threads stop using the handle first.
  // A window that already went with its parent has left null here, and IsWindow covers one that
  // goes in between.
  HWND hwnd = hwnd_.exchange(nullptr);
  if (hwnd && IsWindow(hwnd)) ::DestroyWindow(hwnd);
}

void Engine::Gfx_EndScene() {
  // Held until the picture has been handed over, so that no resize can replace the pixels while
  // they are being read.
  std::lock_guard<std::mutex> lock(frameMutex_);
  if (!inScene_) return;
  inScene_ = false;
  // A scene that repeats the last one leaves the picture as it is: nothing new to hand over.
  if (!scene_.End(back_, textures_)) return;
  engine_hooks::StoreFrame(back_.Pixels(), back_.Width(), back_.Height());
  // The user-interface thread shows it in the engine window at its next message call.
  if (HWND hwnd = hwnd_.load()) Win32PresentFrame(hwnd, back_.Pixels().data(), back_.Width(), back_.Height());
}
