/*
 * Hands out zero-filled heap blocks whose handle is the address of the block's own record. A map
 * of live handles, guarded by one mutex, is searched before a handle is followed, so an unknown or
 * freed one is recognised without being dereferenced. Locking keeps no count; it just yields the
 * data address.
 */
#include "framework/global_memory.h"

#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

struct Block {
  std::vector<unsigned char> bytes;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<HGLOBAL, Block*>& Blocks() {
  static std::unordered_map<HGLOBAL, Block*> blocks;
  return blocks;
}

Block* Find(HGLOBAL h) {  // lock held
  auto it = Blocks().find(h);
  return it == Blocks().end() ? nullptr : it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
  auto* block = new (std::nothrow) Block();
  if (!block) return nullptr;
  try {
    // Assigning at least one byte first leaves storage behind after the resize to 0, so GlobalLock
    // gives a non-null address even for an empty block.
    block->bytes.assign(bytes == 0 ? 1 : bytes, 0);  // contents start zeroed whatever the flags
    block->bytes.resize(bytes);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  std::lock_guard<std::mutex> hold(Lock());
  Blocks()[block] = block;
  return block;
}

LPVOID GlobalLock(HGLOBAL h) {
  std::lock_guard<std::mutex> hold(Lock());
  Block* b = Find(h);
  return b ? b->bytes.data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL h) {
  std::lock_guard<std::mutex> hold(Lock());
  return Find(h) ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL h) {
  std::lock_guard<std::mutex> hold(Lock());
  Block* b = Find(h);
  return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL h) {
  Block* b = nullptr;
  {
    std::lock_guard<std::mutex> hold(Lock());
    b = Find(h);
    if (!b) return h;
    // Erased under the lock, so of two calls on one handle just one reaches the delete.
    Blocks().erase(h);
  }
  delete b;
  return nullptr;
}
