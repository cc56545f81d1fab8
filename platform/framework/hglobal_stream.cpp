/*
 * Presents a global memory block as a reference-counted, read-only stream. CreateStreamOnHGlobal
 * checks or allocates the block and hands the caller the first reference. Read and Seek share one
 * position and ask for the block's size on each use that needs it, while Write is refused. The
 * last Release frees the block if the stream owns it.
 */
#include "framework/hglobal_stream.h"

#include <atomic>
#include <cstring>
#include <new>

#include "framework/global_memory.h"

namespace {

class HGlobalStream final : public IStream {
 public:
  HGlobalStream(HGLOBAL block, bool owns) : block_(block), owns_(owns) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IStream) {
      AddRef();
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // Kept in a local because the members are gone after `delete this`.
    ULONG left = --refs_;
    if (left == 0) {
      if (owns_) GlobalFree(block_);
      delete this;
    }
    return left;
  }
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    std::size_t size = GlobalSize(block_);
    // Clamped to what is left: with 10 bytes, position 8 and a count of 4, n is 2 and the result
    // S_FALSE. A position at or past the end reads nothing, which also keeps the subtraction from
    // wrapping.
    std::size_t n = position_ >= size ? 0 : std::min<std::size_t>(count, size - position_);
    if (n && !buffer) return E_POINTER;
    if (n) std::memcpy(buffer, static_cast<unsigned char*>(GlobalLock(block_)) + position_, n);
    position_ += n;
    if (read) *read = static_cast<ULONG>(n);
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT Write(const void*, ULONG, ULONG* written) override {
    if (written) *written = 0;
    return STG_E_INVALIDFUNCTION;  // the blocks are read here, never grown
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    std::int64_t base = origin == STREAM_SEEK_SET ? 0
                        : origin == STREAM_SEEK_CUR ? static_cast<std::int64_t>(position_)
                        : origin == STREAM_SEEK_END ? static_cast<std::int64_t>(GlobalSize(block_))
                                                    : -1;
    // An unknown origin arrives as -1 and fails here, as does a target before the start; the
    // position is then unchanged. Moving -4 from the end of 10 bytes gives 6.
    if (base < 0 || base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::size_t>(base + move.QuadPart);
    if (position) position->QuadPart = position_;
    return S_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
  HGLOBAL block_;
  bool owns_;
  std::size_t position_ = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  if (!block) {
    block = GlobalAlloc(GHND, 0);
    if (!block) return E_OUTOFMEMORY;
  } else if (!GlobalLock(block)) {
    return E_INVALIDARG;
  }
  auto* made = new (std::nothrow) HGlobalStream(block, deleteOnRelease != FALSE);
  if (!made) return E_OUTOFMEMORY;
  *stream = made;
  return S_OK;
}
