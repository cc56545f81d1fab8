/*
 * Puts the living HelperFakeEngine in the engine's place and answers the helper classes from
 * memory. The constructor registers a factory that hands out the current fake, and the destructor
 * takes it away again. Tests fill the maps and input flags, and the overridden calls only read
 * them.
 */
#include <cstdlib>
#include <cstring>

#include "engine/helper_testing.h"
#include "helper_fake_engine.h"

namespace {

// Not owned. There is one slot, so only one fake may live at a time.
HelperFakeEngine* g_current = nullptr;

HGE* TakeFake(int ver) {
  if (ver != HGE_VERSION || !g_current) return nullptr;
  // Counted so that a test can compare it with the releases.
  ++g_current->takes;
  return g_current;
}

}  // namespace

HelperFakeEngine::HelperFakeEngine() {
  g_current = this;
  engine_testing::SetHelperEngineFactory(&TakeFake);
}

HelperFakeEngine::~HelperFakeEngine() {
  engine_testing::SetHelperEngineFactory(nullptr);
  g_current = nullptr;
}

HTEXTURE HelperFakeEngine::AddTexture(int width, int height) {
  // Handles start at 1, which keeps 0 free for no texture.
  const HTEXTURE tex = static_cast<HTEXTURE>(textures.size() + 1);
  textures[tex] = {width, height};
  return tex;
}

void HelperFakeEngine::AddFile(const std::wstring& name, std::vector<unsigned char> bytes) { files[name] = std::move(bytes); }

void HelperFakeEngine::NextFrame() {
  // The held-button flags and the cursor stay as they are.
  leftPressed = leftReleased = rightPressed = rightReleased = false;
  key = chr = 0;
  wheel = 0;
}

void* HelperFakeEngine::Resource_Load(const wchar_t* filename, DWORD* size) {
  const auto it = files.find(filename ? filename : L"");
  if (it == files.end()) return nullptr;
  // The extra byte gives even an empty file a block to allocate; the reported size leaves it out.
  void* copy = std::malloc(it->second.size() + 1);
  std::memcpy(copy, it->second.data(), it->second.size());
  if (size) *size = static_cast<DWORD>(it->second.size());
  ++openResources;
  return copy;
}

void HelperFakeEngine::Resource_Free(void* res) {
  if (!res) return;
  --openResources;
  std::free(res);
}

bool HelperFakeEngine::Input_KeyDown(int k) {
  return (k == HGEK_LBUTTON && leftPressed) || (k == HGEK_RBUTTON && rightPressed);
}

bool HelperFakeEngine::Input_KeyUp(int k) {
  return (k == HGEK_LBUTTON && leftReleased) || (k == HGEK_RBUTTON && rightReleased);
}

bool HelperFakeEngine::Input_GetKeyState(int k) {
  return (k == HGEK_LBUTTON && leftDown) || (k == HGEK_RBUTTON && rightDown);
}

int HelperFakeEngine::Texture_GetWidth(HTEXTURE tex, bool) {
  const auto it = textures.find(tex);
  return it == textures.end() ? 0 : it->second.first;
}

int HelperFakeEngine::Texture_GetHeight(HTEXTURE tex, bool) {
  const auto it = textures.find(tex);
  return it == textures.end() ? 0 : it->second.second;
}
