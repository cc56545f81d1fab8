// Device contexts: state saving, object selection, brushes, and the surfaces that window
// contexts draw into.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_test_support.h"
#include "win32/window_frames.h"
#include "win32/windows.h"

namespace {

using gdi_test::Canvas;
using gdi_test::MakeFont;

// SaveDC returns the new depth of the stack of saved states. RestoreDC takes either a level
// counted from 1 or a negative number counted back from the top, and drops the restored level with
// those above it.
TEST(DeviceContext, SaveAndRestoreState) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT a = MakeFont(L"DejaVu Sans", 12);
  HFONT b = MakeFont(L"DejaVu Sans", 30);
  SelectObject(dc, a);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkMode(dc, TRANSPARENT);
  const int first = SaveDC(dc);
  EXPECT_EQ(first, 1);
  SelectObject(dc, b);
  SetTextColor(dc, RGB(9, 9, 9));
  SetBkColor(dc, RGB(7, 7, 7));
  SetBkMode(dc, OPAQUE);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(5, 5, 5));

  // Two levels are saved here; this takes off the second, whose text colour was 9, 9, 9, and
  // leaves the first.
  EXPECT_TRUE(RestoreDC(dc, -1));  // the last saved state
  EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
  EXPECT_TRUE(RestoreDC(dc, first));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  // White is the background colour of a new context; it was first changed after level 1 had been
  // saved.
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // SelectObject returns the object it replaces, which shows that the restore selected font a
  // again.
  EXPECT_EQ(SelectObject(dc, b), static_cast<HGDIOBJ>(a));
  // Nothing is left to restore; bad levels change nothing.
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_FALSE(RestoreDC(dc, 5));
  // Level 1 again: the stack was empty and the refused calls added nothing to it. With one state
  // saved, both -2 and 2 are out of range.
  EXPECT_EQ(SaveDC(dc), 1);
  EXPECT_FALSE(RestoreDC(dc, -2));
  EXPECT_FALSE(RestoreDC(dc, 2));
  DeleteDC(dc);
  DeleteObject(a);
  DeleteObject(b);
}

TEST(DeviceContext, ModesColoursAndBadHandles) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  // An unsupported mode returns 0 and leaves the old one in force, as the next check shows.
  EXPECT_EQ(SetMapMode(dc, 2 /* tenths of millimetres */), 0);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  // The setters return the previous value, so these two lines read the defaults of a new context:
  // black text on white.
  EXPECT_EQ(SetTextColor(dc, 0xFFFFFF), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(dc, 0), RGB(255, 255, 255));
  DeleteDC(dc);
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);  // deleted
  EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
  EXPECT_EQ(SaveDC(dc), 0);
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(NULL_BRUSH)), nullptr);
  int garbage = 0;
  // The address of an ordinary variable stands for a handle that was never issued; it must be
  // refused as a context and as an object.
  EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(&garbage)), nullptr);
  EXPECT_FALSE(DeleteObject(&garbage));
}

TEST(DeviceContext, BitmapBelongsToOneContextAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(first, 8, 4);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(info.bmHeight, 4);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // The bitmap that a new context starts with is kept, because selecting it again is what frees
  // the test's bitmap for another context.
  HGDIOBJ original = SelectObject(first, bitmap);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_EQ(SelectObject(first, original), static_cast<HGDIOBJ>(bitmap));
  // The replaced object equals the one from the first context, so both contexts start with the
  // same default bitmap.
  EXPECT_EQ(SelectObject(second, bitmap), original);
  EXPECT_EQ(CreateCompatibleBitmap(first, 0, 4), nullptr);
  // At four bytes a pixel this would need 40 billion bytes; the call must return null.
  EXPECT_EQ(CreateCompatibleBitmap(first, 100000, 100000), nullptr);
  DeleteDC(second);  // lets the bitmap go
  EXPECT_NE(SelectObject(first, bitmap), nullptr);
  DeleteDC(first);
  EXPECT_TRUE(DeleteObject(bitmap));
}

// Deleting a selected font ends its handle at once, but the context goes on measuring and drawing
// with it.
TEST(DeviceContext, DeletedFontStaysUsableWhileSelected) {
  Canvas canvas(80, 30);
  HFONT font = MakeFont(L"DejaVu Sans", 20);
  SelectObject(canvas.dc(), font);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(GetObjectW(font, 0, nullptr), 0);  // the handle is gone
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
  EXPECT_GE(tm.tmHeight, 20);
  EXPECT_TRUE(TextOutW(canvas.dc(), 2, 2, L"ok", 2));
  EXPECT_NE(canvas.Ink().right, 0);
}

TEST(DeviceContext, FillRectWithBrushes) {
  Canvas canvas(10, 10);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Covers x 2 to 4 in row 3 only, three pixels in all.
  RECT part{2, 3, 5, 4};
  EXPECT_TRUE(FillRect(canvas.dc(), &part, red));
  EXPECT_EQ(canvas.At(2, 3), 0xFFFF0000u);
  EXPECT_EQ(canvas.At(4, 3), 0xFFFF0000u);
  EXPECT_EQ(canvas.At(5, 3), 0xFFFFFFFFu);  // right and bottom edges are outside
  EXPECT_EQ(canvas.At(2, 4), 0xFFFFFFFFu);
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectW(red, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(255, 0, 0));

  RECT all{-5, -5, 50, 50};  // clipped to the bitmap
  // The null brush counts as success but paints nothing, so the canvas stays white.
  EXPECT_TRUE(FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFFFu);
  // A system colour can be given in place of a brush as its index plus one; the added one keeps
  // index 0 apart from a null handle.
  EXPECT_TRUE(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1))));
  DWORD face = GetSysColor(COLOR_3DFACE);
  // GDI colours hold red in the lowest byte while the pixels hold blue there, so the three parts
  // are put together anew under a full alpha byte.
  EXPECT_EQ(canvas.At(9, 9), 0xFF000000u | GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), face);
  EXPECT_NE(GetSysColor(COLOR_BTNTEXT), face);
  EXPECT_NE(GetSysColor(COLOR_WINDOW), face);
  DeleteObject(red);
  EXPECT_FALSE(FillRect(canvas.dc(), &all, red));
}

TEST(DeviceContext, PixelContextDrawsAtItsOriginWithinItsClip) {
  std::vector<std::uint32_t> pixels(20 * 10, 0);
  // Logical (0, 0) at pixel (5, 2); only pixels 5..14 x 2..7 may change.
  HDC dc = GdiCreatePixelDC(pixels.data(), 20, 10, 20, POINT{5, 2}, RECT{5, 2, 15, 8});
  ASSERT_NE(dc, nullptr);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // Goes far beyond the bitmap on every side, so only the clip rectangle can limit what is
  // painted.
  RECT everything{-100, -100, 100, 100};
  FillRect(dc, &everything, blue);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      bool inside = x >= 5 && x < 15 && y >= 2 && y < 8;
      ASSERT_EQ(pixels[y * 20 + x], inside ? 0xFF0000FFu : 0u) << x << "," << y;
    }
  }
  RECT corner{0, 0, 1, 1};
  FillRect(dc, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Logical (0, 0) lands at x 5, y 2, which is index 2 * 20 + 5 = 45.
  EXPECT_EQ(pixels[2 * 20 + 5], 0xFF000000u);
  EXPECT_EQ(GdiCreatePixelDC(nullptr, 20, 10, 20, POINT{0, 0}, RECT{0, 0, 20, 10}), nullptr);
  // A row length of 19 is shorter than the width of 20, so the rows would overlap.
  EXPECT_EQ(GdiCreatePixelDC(pixels.data(), 20, 10, 19, POINT{0, 0}, RECT{0, 0, 20, 10}), nullptr);
  DeleteDC(dc);
  DeleteObject(blue);
}

TEST(DeviceContext, WindowContextsComeFromTheProvider) {
  HWND window = reinterpret_cast<HWND>(0x1234);
  std::vector<std::uint32_t> surface(4 * 4, 0);
  int released = 0;
  // The provider is a pair of functions, one that makes a context for a window and one that takes
  // it back. The window handle here is made up, as neither function looks at it.
  GdiSetWindowDCProvider({[&](HWND) { return GdiCreatePixelDC(surface.data(), 4, 4, 4, POINT{0, 0}, RECT{0, 0, 4, 4}); },
                          [&](HWND, HDC dc) {
                            ++released;
                            return DeleteDC(dc) ? 1 : 0;
                          }});
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  RECT all{0, 0, 4, 4};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(surface[15], 0xFFFFFFFFu);
  // The refused release must not reach the provider; otherwise the count checked below would be 2.
  EXPECT_EQ(ReleaseDC(reinterpret_cast<HWND>(0x9999), dc), 0);  // not that window's context
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_EQ(released, 1);

  // The functions hold references to this test's local variables, so they must be removed before
  // it ends.
  GdiSetWindowDCProvider({});
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;

  // The screen context measures text; memory contexts made from it start without pixels.
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(screen, L"abc", 3, &size));
  EXPECT_GT(size.cx, 0);
  HDC memory = CreateCompatibleDC(screen);
  // No bitmap has been selected into this context, so there is nothing to read; text output still
  // reports success.
  EXPECT_FALSE(GdiReadPixels(memory, pixels, w, h));
  EXPECT_TRUE(TextOutW(memory, 0, 0, L"abc", 3));
  DeleteDC(memory);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

// Paints the background through the context passed in wParam and returns 1 to say that it is done,
// which is why BeginPaint later reports fErase as false. The rectangle is simply larger than the
// test window and gets clipped.
LRESULT CALLBACK PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT all{0, 0, 1000, 1000};
    FillRect(reinterpret_cast<HDC>(wParam), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return 1;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(DeviceContext, WindowContextHandsItsPictureToTheWindow) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PaintProc;
  wc.lpszClassName = L"GdiPaintTest";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  // A plain popup has no frame, so its client area is the full 40 x 30 that the paint rectangle is
  // checked against.
  HWND hwnd = CreateWindowExW(0, L"GdiPaintTest", L"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(ps.fErase);  // the window erased its background itself
  EXPECT_EQ(ps.rcPaint.right, 40);
  EXPECT_EQ(ps.rcPaint.bottom, 30);
  RECT spot{10, 5, 12, 6};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &spot, red);
  // The frame is read only after EndPaint, which hands over what was drawn.
  EXPECT_TRUE(EndPaint(hwnd, &ps));
  std::vector<std::uint32_t> frame;
  int w = 0, h = 0;
  ASSERT_TRUE(Win32ReadPresentedFrame(hwnd, frame, w, h));
  ASSERT_EQ(w, 40);
  ASSERT_EQ(h, 30);
  EXPECT_EQ(frame[5 * 40 + 10], 0xFFFF0000u);
  // x 12 is the right edge of the spot and so outside it; the pixel still has the black of the
  // erased background.
  EXPECT_EQ(frame[5 * 40 + 12], 0xFF000000u);
  // A later context starts from that picture.
  dc = GetDC(hwnd);
  std::vector<std::uint32_t> start;
  ASSERT_TRUE(GdiReadPixels(dc, start, w, h));
  EXPECT_EQ(start, frame);
  ReleaseDC(hwnd, dc);
  DeleteObject(red);
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  DestroyWindow(hwnd);
  UnregisterClassW(L"GdiPaintTest", nullptr);
}

TEST(MessageBeep, PlaysOnTheAudioOutput) {
  // The tests run with SDL's dummy audio driver, which takes the tone like a real device.
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  // Follows the first beep without waiting; only the return value is checked, not what was played.
  EXPECT_TRUE(MessageBeep(MB_OK));
}

}  // namespace
