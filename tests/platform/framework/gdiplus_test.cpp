// Pictures decoded from a stream over global memory and drawn scaled on a device context.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/framework.h"
#include "win32/gdi_surface.h"

namespace {

// A 2 x 1 PNG: an opaque red pixel and a half-transparent blue one.
const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00, 0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x42, 0x0D, 0x00, 0x0F, 0x7A, 0x03, 0x7E, 0x77, 0xE9, 0x7F, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Copies the bytes into a global block and opens a stream on it. The stream does not own the block
// (FALSE), so the caller frees it with GlobalFree after the stream is done.
IStream* StreamOf(const void* bytes, std::size_t size, HGLOBAL& block) {
  block = GlobalAlloc(GMEM_MOVEABLE, size);
  // A moveable block has an address just while it is locked.
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  return stream;
}

TEST(Gdiplus, DecodesAndDrawsScaled) {
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  HGLOBAL block = nullptr;
  IStream* stream = StreamOf(kPng, sizeof kPng, block);
  Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
  // The image stays usable after the caller gives up its own reference to the stream.
  stream->Release();
  ASSERT_EQ(image->GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(image->GetWidth(), 2u);
  EXPECT_EQ(image->GetHeight(), 1u);

  // An opaque white canvas 8 pixels wide and 4 high; pixel (x, y) is at y * 8 + x.
  std::vector<std::uint32_t> pixels(8 * 4, 0xFFFFFFFF);
  HDC dc = GdiCreatePixelDC(pixels.data(), 8, 4, 8, POINT{0, 0}, RECT{0, 0, 8, 4});
  {
    // The inner block ends the Graphics object before the pixels are read and its device context
    // is deleted.
    Gdiplus::Graphics graphics(dc);
    // Two pixels are stretched to 4 x 2, so each covers a 2 x 2 square: red in columns 1 and 2,
    // blue in columns 3 and 4, on rows 1 and 2.
    EXPECT_EQ(graphics.DrawImage(image, 1, 1, 4, 2), Gdiplus::Ok);
  }
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[1 * 8 + 1], 0xFFFF0000u);
  EXPECT_EQ(pixels[2 * 8 + 2], 0xFFFF0000u);
  // Half blue over white.
  std::uint32_t mixed = pixels[1 * 8 + 3];
  EXPECT_EQ(mixed >> 24, 0xFFu);
  // Blue over white keeps full blue, while red falls to about half of 255. The tolerances allow
  // for rounding in the blend.
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 255, 1);
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 127, 2);
  EXPECT_EQ(pixels[2 * 8 + 4], mixed);
  EXPECT_EQ(pixels[1 * 8 + 5], 0xFFFFFFFFu);
  DeleteDC(dc);
  // GDI+ objects have to be gone before GdiplusShutdown.
  delete image;
  // GlobalFree returns null on success, which shows that the block outlived the stream.
  EXPECT_EQ(GlobalFree(block), nullptr);
  Gdiplus::GdiplusShutdown(token);
}

TEST(Gdiplus, NothingDecodesWithoutStartUpOrFromBadBytes) {
  HGLOBAL block = nullptr;
  IStream* stream = StreamOf(kPng, sizeof kPng, block);
  // A failed load still gives an object, which carries the error in its status and has to be
  // deleted.
  Gdiplus::Image* before = Gdiplus::Image::FromStream(stream);
  EXPECT_EQ(before->GetLastStatus(), Gdiplus::GdiplusNotInitialized);
  delete before;
  stream->Release();
  GlobalFree(block);

  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  const unsigned char junk[] = {1, 2, 3, 4, 5};
  stream = StreamOf(junk, sizeof junk, block);
  Gdiplus::Image* bad = Gdiplus::Image::FromStream(stream);
  EXPECT_NE(bad->GetLastStatus(), Gdiplus::Ok);
  Gdiplus::Graphics graphics(nullptr);
  EXPECT_NE(graphics.DrawImage(bad, 0, 0, 2, 2), Gdiplus::Ok);
  delete bad;
  stream->Release();
  GlobalFree(block);
  Gdiplus::GdiplusShutdown(token);
}

TEST(HGlobalStream, ReadsSeeksAndFreesItsBlockWhenAsked) {
  HGLOBAL block = GlobalAlloc(GHND, 6);
  std::memcpy(GlobalLock(block), "abcdef", 6);
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, so the test does not free it itself.
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  char buffer[8] = {};
  ULONG got = 0;
  EXPECT_EQ(stream->Read(buffer, 4, &got), S_OK);
  EXPECT_EQ(got, 4u);
  // A short read reports S_FALSE and the count; bytes of the buffer past that count are left from
  // the read before.
  EXPECT_EQ(stream->Read(buffer, 4, &got), S_FALSE);  // only two were left
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(std::memcmp(buffer, "ef", 2), 0);
  ULARGE_INTEGER at{};
  // Three back from the end of six bytes is position 3.
  EXPECT_EQ(stream->Seek(LARGE_INTEGER{-3}, STREAM_SEEK_END, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 3u);
  // A position before the start is refused.
  EXPECT_NE(stream->Seek(LARGE_INTEGER{-1}, STREAM_SEEK_SET, &at), S_OK);
  EXPECT_EQ(GlobalSize(block), 6u);
  stream->Release();
  EXPECT_EQ(GlobalSize(block), 0u) << "freed with the stream";
  // On failure GlobalFree returns the handle it was given.
  EXPECT_EQ(GlobalFree(block), block) << "not a block any more";
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
}

}  // namespace
