// The 2D engine's interface: one engine object, taken with hgeCreate and given back with Release.
// Text arguments and results are UTF-16 (wchar_t holds one code unit).
#pragma once

#include "win32/win_types.h"

constexpr int HGE_VERSION = 0x180;

using HTEXTURE = DWORD;
using HTARGET = DWORD;
using HEFFECT = DWORD;
using HMUSIC = DWORD;
using HCHANNEL = DWORD;

// Colours are 0xAARRGGBB.
constexpr DWORD ARGB(DWORD a, DWORD r, DWORD g, DWORD b) { return (a << 24) | (r << 16) | (g << 8) | b; }
constexpr DWORD GETA(DWORD col) { return col >> 24; }
constexpr DWORD GETR(DWORD col) { return (col >> 16) & 0xFF; }
constexpr DWORD GETG(DWORD col) { return (col >> 8) & 0xFF; }
constexpr DWORD GETB(DWORD col) { return col & 0xFF; }
constexpr DWORD SETA(DWORD col, DWORD a) { return (col & 0x00FFFFFF) | (a << 24); }

// Blend modes of a quad: colour multiplied or added, alpha blended or added, depth written or not.
constexpr int BLEND_COLORADD = 1;
constexpr int BLEND_COLORMUL = 0;
constexpr int BLEND_ALPHABLEND = 2;
constexpr int BLEND_ALPHAADD = 0;
constexpr int BLEND_ZWRITE = 4;
constexpr int BLEND_NOZWRITE = 0;
constexpr int BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE;
constexpr int BLEND_DEFAULT_Z = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE;

enum hgeBoolState {
  HGE_WINDOWED = 1,
  HGE_ZBUFFER = 2,
  HGE_TEXTUREFILTER = 3,
  HGE_USESOUND = 4,
  HGE_DONTSUSPEND = 5,
  HGE_HIDEMOUSE = 6,
  HGE_SHOWSPLASH = 7,
};
enum hgeFuncState {
  HGE_FRAMEFUNC = 8,
  HGE_RENDERFUNC = 9,
  HGE_FOCUSLOSTFUNC = 10,
  HGE_FOCUSGAINFUNC = 11,
  HGE_GFXRESTOREFUNC = 12,
  HGE_EXITFUNC = 13,
};
enum hgeHwndState {
  HGE_HWND = 15,
  HGE_HWNDPARENT = 16,
};
enum hgeIntState {
  HGE_SCREENWIDTH = 17,
  HGE_SCREENHEIGHT = 18,
  HGE_SCREENBPP = 19,
  HGE_SAMPLERATE = 20,
  HGE_FXVOLUME = 21,
  HGE_MUSVOLUME = 22,
  HGE_STREAMVOLUME = 23,
  HGE_FPS = 24,
  HGE_POWERSTATUS = 25,
};
enum hgeStringState {
  HGE_ICON = 26,
  HGE_TITLE = 27,
  HGE_INIFILE = 28,
  HGE_LOGFILE = 29,
};

using hgeCallback = bool (*)();

// Input key codes are the virtual-key codes of the window messages.
constexpr int HGEK_LBUTTON = 0x01;
constexpr int HGEK_RBUTTON = 0x02;
constexpr int HGEK_MBUTTON = 0x04;
constexpr int HGEK_BACKSPACE = 0x08;
constexpr int HGEK_TAB = 0x09;
constexpr int HGEK_ENTER = 0x0D;
constexpr int HGEK_SHIFT = 0x10;
constexpr int HGEK_CTRL = 0x11;
constexpr int HGEK_ALT = 0x12;
constexpr int HGEK_PAUSE = 0x13;
constexpr int HGEK_ESCAPE = 0x1B;
constexpr int HGEK_SPACE = 0x20;
constexpr int HGEK_PGUP = 0x21;
constexpr int HGEK_PGDN = 0x22;
constexpr int HGEK_END = 0x23;
constexpr int HGEK_HOME = 0x24;
constexpr int HGEK_LEFT = 0x25;
constexpr int HGEK_UP = 0x26;
constexpr int HGEK_RIGHT = 0x27;
constexpr int HGEK_DOWN = 0x28;
constexpr int HGEK_INSERT = 0x2D;
constexpr int HGEK_DELETE = 0x2E;

// One corner of a quad: position, depth (0 near .. 1 far), colour and texture coordinates (0..1).
struct hgeVertex {
  float x, y;
  float z;
  DWORD col;
  float tx, ty;
};

// A textured quad with its corners clockwise from the top-left.
struct hgeQuad {
  hgeVertex v[4];
  HTEXTURE tex;
  int blend;
};

class HGE {
 public:
  // True when the engine window has taken a new size while a scene was being drawn at the old
  // size: that scene is dropped and is not to be ended. Outside a scene the back buffer takes the
  // window's new size at this query (and at the start of every frame), and the answer is false.
  // Frames and renders return at once while it holds.
  virtual bool System_IsBusy() = 0;

  virtual void Release() = 0;

  virtual bool System_Initiate() = 0;
  virtual void System_Shutdown() = 0;
  virtual bool System_Start() = 0;
  virtual const wchar_t* System_GetErrorMessage() = 0;
  virtual void System_Log(const wchar_t* format, ...) = 0;

  virtual void System_SetStateBool(hgeBoolState state, bool value) = 0;
  virtual void System_SetStateFunc(hgeFuncState state, hgeCallback value) = 0;
  virtual void System_SetStateHwnd(hgeHwndState state, HWND value) = 0;
  virtual void System_SetStateInt(hgeIntState state, int value) = 0;
  virtual void System_SetStateString(hgeStringState state, const wchar_t* value) = 0;
  virtual bool System_GetStateBool(hgeBoolState state) = 0;
  virtual hgeCallback System_GetStateFunc(hgeFuncState state) = 0;
  virtual HWND System_GetStateHwnd(hgeHwndState state) = 0;
  virtual int System_GetStateInt(hgeIntState state) = 0;
  virtual const wchar_t* System_GetStateString(hgeStringState state) = 0;

  // Bytes of a file from the attached packs (in attach order), else from disk relative to the
  // program's folder; null when none. The buffer goes back with Resource_Free.
  virtual void* Resource_Load(const wchar_t* filename, DWORD* size = nullptr) = 0;
  virtual void Resource_Free(void* res) = 0;
  virtual bool Resource_AttachPack(const wchar_t* filename, const wchar_t* password = nullptr) = 0;
  virtual void Resource_RemovePack(const wchar_t* filename) = 0;
  virtual void Resource_RemoveAllPacks() = 0;

  // The ini file of HGE_INIFILE. The string result stays valid until the next call.
  virtual int Ini_GetInt(const wchar_t* section, const wchar_t* name, int def_val) = 0;
  virtual float Ini_GetFloat(const wchar_t* section, const wchar_t* name, float def_val) = 0;
  virtual const wchar_t* Ini_GetString(const wchar_t* section, const wchar_t* name, const wchar_t* def_val) = 0;

  // Seed 0 seeds from the clock. Both bounds are included.
  virtual void Random_Seed(int seed = 0) = 0;
  virtual int Random_Int(int min, int max) = 0;
  virtual float Random_Float(float min, float max) = 0;

  virtual float Timer_GetTime() = 0;
  virtual float Timer_GetDelta() = 0;
  virtual int Timer_GetFPS() = 0;

  virtual HEFFECT Effect_Load(const wchar_t* filename, DWORD size = 0) = 0;
  virtual void Effect_Free(HEFFECT eff) = 0;
  virtual HCHANNEL Effect_Play(HEFFECT eff) = 0;
  // volume 0..100, pan -100..100, pitch 1 for the recorded speed.
  virtual HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false) = 0;

  virtual void Channel_Pause(HCHANNEL chn) = 0;
  virtual void Channel_Resume(HCHANNEL chn) = 0;
  virtual void Channel_Stop(HCHANNEL chn) = 0;
  virtual bool Channel_IsPlaying(HCHANNEL chn) = 0;

  virtual void Input_GetMousePos(float* x, float* y) = 0;
  virtual void Input_SetMousePos(float x, float y) = 0;
  virtual int Input_GetMouseWheel() = 0;
  virtual bool Input_IsMouseOver() = 0;
  virtual bool Input_KeyDown(int key) = 0;
  virtual bool Input_KeyUp(int key) = 0;
  virtual bool Input_GetKeyState(int key) = 0;
  virtual int Input_GetKey() = 0;
  virtual int Input_GetChar() = 0;

  // Drawing happens between Gfx_BeginScene (false: draw nothing) and Gfx_EndScene.
  virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
  virtual void Gfx_EndScene() = 0;
  virtual void Gfx_Clear(DWORD color) = 0;
  virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;

  virtual HTEXTURE Texture_Create(int width, int height) = 0;
  virtual HTEXTURE Texture_Load(const wchar_t* filename, DWORD size = 0, bool bMipmap = false) = 0;
  virtual void Texture_Free(HTEXTURE tex) = 0;
  virtual int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false) = 0;
  virtual int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false) = 0;
  // 32-bit ARGB pixels of the rectangle (the whole texture for a width of 0), row stride the
  // texture's width.
  virtual DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly = true, int left = 0, int top = 0, int width = 0,
                              int height = 0) = 0;
  virtual void Texture_Unlock(HTEXTURE tex) = 0;

 protected:
  virtual ~HGE() = default;
};

// The engine object, with one more reference taken; null for another interface version.
HGE* hgeCreate(int ver);
