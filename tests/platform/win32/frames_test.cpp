// Frames handed to windows reach the screen of their top-level window.
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "win32/sdl_windows.h"
#include "win32/window_frames.h"
#include "window_fixture.h"

namespace {

Uint32 PixelAt(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  Uint32 pixel = 0;
  SDL_ConvertPixels(1, 1, surface->format->format,
                    static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
                    surface->pitch, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel | 0xFF000000;
}

TEST(Frames, ChildFramesAreComposedIntoTheTopLevelWindow) {
  MessageLog topLog, childLog;
  HWND top = MakeTopLevel(&topLog, 206, 130);  // client 200 x 100
  HWND child = MakeChild(&childLog, top, 1, 20, 10, 50, 40);
  SDL_Window* sdl = win32_internal::SdlWindowOf(top);
  ASSERT_NE(sdl, nullptr);

  std::vector<std::uint32_t> back(200 * 100, 0xFF0000FF);
  ASSERT_TRUE(Win32PresentFrame(top, back.data(), 200, 100));
  // Larger than the child: cut to its client area.
  std::vector<std::uint32_t> front(80 * 80, 0xFF00FF00);
  front[0] = 0xFFFF0000;
  ASSERT_TRUE(Win32PresentFrame(child, front.data(), 80, 80));
  PumpPending();
  EXPECT_EQ(PixelAt(sdl, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(sdl, 20, 10), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(sdl, 69, 49), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(sdl, 70, 49), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(sdl, 69, 50), 0xFF0000FFu);

  // A moved child shows its frame at its new place.
  MoveWindow(child, 100, 50, 50, 40, TRUE);
  PumpPending();
  EXPECT_EQ(PixelAt(sdl, 20, 10), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(sdl, 100, 50), 0xFFFF0000u);

  std::vector<std::uint32_t> read;
  int w = 0, h = 0;
  ASSERT_TRUE(Win32ReadPresentedFrame(child, read, w, h));
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 80);
  EXPECT_EQ(read, front);
  DestroyWindow(top);
}

void MarkPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_Rect spot{x, y, 1, 1};
  SDL_FillRect(surface, &spot, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
}

// The screen is drawn again only where a new frame differs from the last one: a mark put on
// the screen elsewhere stays until the whole window is composed again.
TEST(Frames, OnlyWhatAFrameChangesIsDrawnAgain) {
  MessageLog log;
  HWND top = MakeTopLevel(&log, 206, 130);  // client 200 x 100
  HWND child = MakeChild(&log, top, 1, 20, 10, 50, 40);
  SDL_Window* sdl = win32_internal::SdlWindowOf(top);
  ASSERT_NE(sdl, nullptr);
  std::vector<std::uint32_t> frame(50 * 40, 0xFF0000FF);
  ASSERT_TRUE(Win32PresentFrame(child, frame.data(), 50, 40));
  PumpPending();
  ASSERT_EQ(PixelAt(sdl, 25, 15), 0xFF0000FFu);

  MarkPixel(sdl, 25, 15);
  ASSERT_TRUE(Win32PresentFrame(child, frame.data(), 50, 40));  // the same picture
  PumpPending();
  EXPECT_EQ(PixelAt(sdl, 25, 15), 0xFF123456u);

  frame[30 * 50 + 40] = 0xFF00FF00;  // one pixel, at (40, 30) of the child
  ASSERT_TRUE(Win32PresentFrame(child, frame.data(), 50, 40));
  PumpPending();
  EXPECT_EQ(PixelAt(sdl, 60, 40), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(sdl, 25, 15), 0xFF123456u);

  // A change of layout draws everything again.
  MoveWindow(child, 30, 10, 50, 40, TRUE);
  PumpPending();
  EXPECT_EQ(PixelAt(sdl, 25, 15), 0xFF000000u);
  EXPECT_EQ(PixelAt(sdl, 70, 40), 0xFF00FF00u);
  DestroyWindow(top);
}

TEST(Frames, BadFramesAreRefused) {
  MessageLog log;
  HWND top = MakeTopLevel(&log, 50, 50);
  std::vector<std::uint32_t> read;
  int w = 0, h = 0;
  EXPECT_FALSE(Win32ReadPresentedFrame(top, read, w, h));
  std::uint32_t pixel = 0;
  EXPECT_FALSE(Win32PresentFrame(top, nullptr, 1, 1));
  EXPECT_FALSE(Win32PresentFrame(top, &pixel, 0, 1));
  EXPECT_FALSE(Win32PresentFrame(top, &pixel, 1, -1));
  EXPECT_FALSE(Win32PresentFrame(reinterpret_cast<HWND>(0x12345), &pixel, 1, 1));
  DestroyWindow(top);
  EXPECT_FALSE(Win32PresentFrame(top, &pixel, 1, 1));
  EXPECT_FALSE(Win32ReadPresentedFrame(top, read, w, h));
}

}  // namespace
