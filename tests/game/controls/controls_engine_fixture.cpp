#include <atomic>
#include <cstdlib>
#include <cstring>

#include "controls_engine.h"

// The linker sends every hgeCreate of the program here (--wrap).
extern "C" HGE* __real__Z9hgeCreatei(int ver);

namespace {

std::atomic<ControlsEngine*> g_engine{nullptr};

// The tests run headless: SDL, once started, uses its dummy drivers.
struct Headless {
  Headless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
} g_headless;

}  // namespace

extern "C" HGE* __wrap__Z9hgeCreatei(int ver) {
  HGE* real = __real__Z9hgeCreatei(ver);  // each reference also holds one of the real engine
  ControlsEngine* engine = g_engine.load();
  return engine != nullptr && ver == HGE_VERSION ? engine : real;
}

ControlsEngine::ControlsEngine() : real_(__real__Z9hgeCreatei(HGE_VERSION)) { g_engine.store(this); }

ControlsEngine::~ControlsEngine() {
  g_engine.store(nullptr);
  real_->Release();
}

void ControlsEngine::Release() { real_->Release(); }

void* ControlsEngine::Resource_Load(const wchar_t* filename, DWORD* size) {
  const auto it = filename != nullptr ? files.find(filename) : files.end();
  if (it == files.end()) return real_->Resource_Load(filename, size);
  void* copy = std::malloc(it->second.size() + 1);
  std::memcpy(copy, it->second.data(), it->second.size());
  if (size != nullptr) *size = static_cast<DWORD>(it->second.size());
  served_.insert(copy);
  return copy;
}

void ControlsEngine::Resource_Free(void* res) {
  if (served_.erase(res) != 0) {
    std::free(res);
  } else {
    real_->Resource_Free(res);
  }
}

HTEXTURE ControlsEngine::Texture_Load(const wchar_t* filename, DWORD size, bool bMipmap) {
  const auto it = filename != nullptr ? pictures.find(filename) : pictures.end();
  if (it == pictures.end()) return real_->Texture_Load(filename, size, bMipmap);
  return real_->Texture_Create(it->second.first, it->second.second);
}

namespace {

const wchar_t kClassName[] = L"ZindeloControlsTest";

LRESULT WINAPI TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

HWND MakeTestWindow(int width, int height) {
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, kClassName, L"Zindelo test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

int TakeSpeakMessages(HWND hwnd, std::vector<WPARAM>* wParams) {
  int count = 0;
  MSG msg;
  while (PeekMessageW(&msg, hwnd, WM_USER + 200, WM_USER + 200, PM_REMOVE)) {
    ++count;
    if (wParams != nullptr) wParams->push_back(msg.wParam);
  }
  return count;
}
