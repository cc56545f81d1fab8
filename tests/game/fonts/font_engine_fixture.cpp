/*
 * Answers the engine calls of a font test from memory. Direct hgeCreate calls and the helper
 * classes' requests both end at TakeCurrent, which hands out the FontTestEngine that its
 * constructor put in g_current. Files and pictures come from maps looked up by name, and textures
 * are pixel arrays kept under their handles until freed. The calls leave counts and lists behind
 * for a test to compare.
 */
#include "font_engine_fixture.h"

#include <cstring>

#include "engine/helper_testing.h"

// The fonts call hgeCreate; the linker sends those calls here (--wrap), so that a test's
// FontTestEngine stands in while it lives. Without one, the real engine answers.
extern "C" HGE* __real__Z9hgeCreatei(int ver);

namespace {

FontTestEngine* g_current = nullptr;

HGE* TakeCurrent(int ver) {
  if (ver != HGE_VERSION || g_current == nullptr) return nullptr;
  return g_current->Take();
}

}  // namespace

extern "C" HGE* __wrap__Z9hgeCreatei(int ver) {
  // The check comes before TakeCurrent, which would give null here. The helpers' factory has no
  // such way back to the real engine.
  if (g_current == nullptr) return __real__Z9hgeCreatei(ver);
  return TakeCurrent(ver);
}

FontTestEngine::FontTestEngine() {
  // There is one slot: a second engine would replace the first, and the end of either one empties
  // it.
  g_current = this;
  engine_testing::SetHelperEngineFactory(&TakeCurrent);
}

FontTestEngine::~FontTestEngine() {
  engine_testing::SetHelperEngineFactory(nullptr);
  g_current = nullptr;
}

void* FontTestEngine::Resource_Load(const wchar_t* filename, DWORD* size) {
  const auto it = files.find(filename != nullptr ? filename : L"");
  if (it == files.end()) return nullptr;
  const std::string& bytes = it->second;
  // The block has exactly the file's size and no terminator, so a read past the end leaves the
  // allocation. An empty file still gets a block, with size 0; null means that the name is
  // unknown.
  char* copy = new char[bytes.empty() ? 1 : bytes.size()];
  std::memcpy(copy, bytes.data(), bytes.size());
  if (size != nullptr) *size = static_cast<DWORD>(bytes.size());
  ++openResources;
  return copy;
}

void FontTestEngine::Resource_Free(void* res) {
  if (res == nullptr) return;
  --openResources;
  delete[] static_cast<char*>(res);
}

HTEXTURE FontTestEngine::Add(int width, int height) {
  const HTEXTURE tex = next_++;
  Texture& t = textures[tex];
  t.width = width;
  t.height = height;
  t.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kFreshPixel);
  return tex;
}

HTEXTURE FontTestEngine::Texture_Create(int width, int height) {
  ++creates;
  if (failCreate || width <= 0 || height <= 0) return 0;
  // With extraWidth set, the texture is wider than asked, so a caller must take its row step from
  // Texture_GetWidth.
  return Add(width + extraWidth, height);
}

HTEXTURE FontTestEngine::Texture_Load(const wchar_t* filename, DWORD, bool bMipmap) {
  loadedNames.emplace_back(filename != nullptr ? filename : L"(null)");
  loadedMipmaps.push_back(bMipmap);
  const auto it = pictures.find(filename != nullptr ? filename : L"");
  if (it == pictures.end()) return 0;
  return Add(it->second.first, it->second.second);
}

void FontTestEngine::Texture_Free(HTEXTURE tex) {
  freed.push_back(tex);
  // Erasing nothing means an unknown handle or a second free; freed lists the handle either way.
  if (textures.erase(tex) != 1) ++badFrees;
}

int FontTestEngine::Texture_GetWidth(HTEXTURE tex, bool) {
  const auto it = textures.find(tex);
  return it == textures.end() ? 0 : it->second.width;
}

int FontTestEngine::Texture_GetHeight(HTEXTURE tex, bool) {
  const auto it = textures.find(tex);
  return it == textures.end() ? 0 : it->second.height;
}

DWORD* FontTestEngine::Texture_Lock(HTEXTURE tex, bool, int left, int top, int width, int height) {
  const auto it = textures.find(tex);
  if (it == textures.end()) return nullptr;
  Texture& t = it->second;
  ++locks;
  if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > t.width || top + height > t.height) return nullptr;
  // Rows lie t.width apart, not the locked width: in a texture 16 wide, left 3 and top 2 give
  // index 2 * 16 + 3 = 35.
  return t.pixels.data() + static_cast<size_t>(top) * t.width + left;
}
