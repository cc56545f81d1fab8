// IStream over a global memory block (CreateStreamOnHGlobal): what the picture decoder reads.
#pragma once

#include <cstdint>

#include "speechapi/com_base.h"

struct LARGE_INTEGER {
  std::int64_t QuadPart;
};
struct ULARGE_INTEGER {
  std::uint64_t QuadPart;
};

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001);

class IStream : public IUnknown {
 public:
  virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;

 protected:
  ~IStream() = default;
};

inline constexpr IID IID_IStream = {0x5a1d0000, 0x7e3c, 0x4b21, {0x9a, 0x11, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x01}};

// A stream on `block` (a new empty block when null), at position 0. With `deleteOnRelease`
// the block is freed with the stream's last reference.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
