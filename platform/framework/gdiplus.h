// The picture calls of GDI+ that the About box uses: start-up and shutdown, a picture decoded
// from a stream, and drawing it scaled on a device context.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/hglobal_stream.h"
#include "win32/windows.h"

namespace Gdiplus {

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  UnknownImageFormat = 13,
  GdiplusNotInitialized = 18,
};

struct GdiplusStartupInput {
  std::uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// Pictures decode only between start-up and the matching shutdown.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

class Image {
 public:
  // The picture in the stream from its current position (PNG, JPEG ...); never null: a picture
  // that cannot be decoded has a status other than Ok and no pixels.
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image() = default;
  Status GetLastStatus() const { return status_; }
  UINT GetWidth() const { return static_cast<UINT>(width_); }
  UINT GetHeight() const { return static_cast<UINT>(height_); }
  const std::uint32_t* pixels() const { return argb_.data(); }

 private:
  Status status_ = GenericError;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> argb_;
};

class Graphics {
 public:
  explicit Graphics(HDC hdc) : hdc_(hdc), status_(hdc ? Ok : InvalidParameter) {}
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status GetLastStatus() const { return status_; }

 private:
  HDC hdc_;
  Status status_;
};

}  // namespace Gdiplus
