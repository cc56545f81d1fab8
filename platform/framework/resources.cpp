/*
 * Keeps process-wide tables of resources, icons and cursors, from which the handles given out are
 * plain addresses. Registration fills the tables, and lookups turn a type or name into a key that
 * ignores case. Icons and cursors share one structure: an icon has images, a cursor an SDL cursor.
 * Those loaded by name belong to the tables, while copies are listed separately and can be
 * destroyed. One mutex guards all of it and is not recursive, so the helpers expect it to be held
 * already.
 */
#include "framework/resources.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct HRSRC__ {
  const void* data;
  std::size_t size;
};

struct HICON__ {
  struct Image {
    int width;
    int height;
    std::vector<std::uint32_t> argb;
  };
  std::vector<Image> images;                // icons
  // Shared ownership lets copies use one SDL cursor, which is freed with its last holder.
  std::shared_ptr<SDL_Cursor> cursor;       // cursors
  bool shared = false;                      // loaded by name: never destroyed
};

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// A name is a number or a string compared without regard to case.
std::wstring Key(LPCWSTR name) {
  if (!name) return L"";
  // The number 5 becomes "#5", so the string "#5" finds the same entry.
  if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
  std::wstring key(name);
  for (auto& c : key) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return key;
}

// The records are held by pointer, so a handle stays valid while other entries are added.
// Registering the same type and name again replaces the record and ends the old handle.
std::map<std::pair<std::wstring, std::wstring>, std::unique_ptr<HRSRC__>>& Resources() {
  static std::map<std::pair<std::wstring, std::wstring>, std::unique_ptr<HRSRC__>> table;
  return table;
}

std::map<std::wstring, std::unique_ptr<HICON__>>& Icons() {
  static std::map<std::wstring, std::unique_ptr<HICON__>> table;
  return table;
}

std::map<std::wstring, std::unique_ptr<HICON__>>& Cursors() {
  static std::map<std::wstring, std::unique_ptr<HICON__>> table;
  return table;
}

std::set<HICON>& Owned() {  // copies, destroyed by their owners
  static std::set<HICON> owned;
  return owned;
}

// Compares addresses only and never reads through `icon`, so a stale handle can be passed in.
bool IsLive(HICON icon) {  // lock held
  if (!icon) return false;
  if (Owned().count(icon)) return true;
  for (auto& [k, v] : Icons()) {
    if (v.get() == icon) return true;
  }
  for (auto& [k, v] : Cursors()) {
    if (v.get() == icon) return true;
  }
  return false;
}

HCURSOR g_current = nullptr;

}  // namespace

void RegisterResource(LPCWSTR type, LPCWSTR name, const void* data, std::size_t size) {
  std::lock_guard<std::mutex> hold(Lock());
  Resources()[{Key(type), Key(name)}] = std::make_unique<HRSRC__>(HRSRC__{data, size});
}

void RegisterIconImage(LPCWSTR name, int width, int height, const std::uint32_t* argb) {
  if (!argb || width <= 0 || height <= 0) return;
  std::lock_guard<std::mutex> hold(Lock());
  // Later calls with the same name add further sizes to the same group.
  auto& icon = Icons()[Key(name)];
  if (!icon) {
    icon = std::make_unique<HICON__>();
    icon->shared = true;
  }
  icon->images.push_back({width, height, std::vector<std::uint32_t>(argb, argb + static_cast<std::size_t>(width) * height)});
}

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
  std::lock_guard<std::mutex> hold(Lock());
  auto it = Resources().find({Key(type), Key(name)});
  return it == Resources().end() ? nullptr : it->second.get();
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  // The handle is the data address itself, not a GlobalAlloc block, which is why LockResource can
  // return it unchanged.
  return resource ? const_cast<void*>(resource->data) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) { return resource ? static_cast<DWORD>(resource->size) : 0; }

LPVOID LockResource(HGLOBAL loaded) { return loaded; }

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
  std::lock_guard<std::mutex> hold(Lock());
  auto it = Icons().find(Key(name));
  return it == Icons().end() ? nullptr : it->second.get();
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  SDL_SystemCursor kind;
  switch (reinterpret_cast<ULONG_PTR>(name)) {
    case 32512: kind = SDL_SYSTEM_CURSOR_ARROW; break;
    case 32513: kind = SDL_SYSTEM_CURSOR_IBEAM; break;
    case 32514: kind = SDL_SYSTEM_CURSOR_WAIT; break;
    case 32515: kind = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
    case 32649: kind = SDL_SYSTEM_CURSOR_HAND; break;
    default: return nullptr;
  }
  std::lock_guard<std::mutex> hold(Lock());
  auto& slot = Cursors()[Key(name)];
  // A slot left empty by a failed attempt is tried again on the next call, for instance once SDL's
  // video part has been started.
  if (!slot) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    SDL_Cursor* cursor = SDL_CreateSystemCursor(kind);
    if (!cursor) return nullptr;
    slot = std::make_unique<HICON__>();
    slot->shared = true;
    slot->cursor.reset(cursor, SDL_FreeCursor);
  }
  return slot.get();
}

HCURSOR SetCursor(HCURSOR cursor) {
  std::lock_guard<std::mutex> hold(Lock());
  HCURSOR previous = g_current;
  // A null, dead or image-only handle changes nothing, yet the current cursor is still returned.
  if (cursor && IsLive(cursor) && cursor->cursor) {
    SDL_SetCursor(cursor->cursor.get());
    g_current = cursor;
  }
  return previous;
}

HCURSOR GetCursor() {
  std::lock_guard<std::mutex> hold(Lock());
  return g_current;
}

HICON CopyIcon(HICON icon) {
  std::lock_guard<std::mutex> hold(Lock());
  if (!IsLive(icon)) return nullptr;
  // Copies the pixels but shares the SDL cursor; the copy is then marked as destroyable by
  // entering it in Owned.
  auto* copy = new HICON__(*icon);
  copy->shared = false;
  Owned().insert(copy);
  return copy;
}

BOOL DestroyIcon(HICON icon) {
  std::lock_guard<std::mutex> hold(Lock());
  if (!Owned().erase(icon)) return FALSE;  // shared icons and unknown handles stay
  // Forgotten before the delete, so SetCursor and GetCursor do not give out a dead handle.
  if (g_current == icon) g_current = nullptr;
  delete icon;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    default: return 0;
  }
}

bool IconImageNear(HICON icon, int size, IconImage& out) {
  std::lock_guard<std::mutex> hold(Lock());
  if (!IsLive(icon) || icon->images.empty()) return false;
  const HICON__::Image* best = &icon->images.front();
  for (const auto& image : icon->images) {
    // Only a strictly closer width wins, so ties go to the image registered first: for size 32,
    // widths 16 and 48 are both 16 away.
    if (std::abs(image.width - size) < std::abs(best->width - size)) best = &image;
  }
  // The pixels are not copied; the pointer is good only as long as the icon itself.
  out = IconImage{best->width, best->height, best->argb.data()};
  return true;
}
