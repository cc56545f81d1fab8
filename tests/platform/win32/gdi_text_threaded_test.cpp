// Fonts are shared between threads (the stock fonts, the game thread's tile fonts next to the
// user-interface thread's dialog text): drawing on two threads at once gives the same pixels
// as drawing alone.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gdi_test_support.h"

namespace {

std::vector<std::uint32_t> Draw(HFONT font, const wchar_t* text) {
  gdi_test::Canvas canvas(160, 40);
  SelectObject(canvas.dc(), font);
  RECT r{0, 0, 160, 40};
  DrawTextW(canvas.dc(), text, -1, &r, DT_WORDBREAK | DT_CENTER);
  return canvas.Pixels();
}

TEST(GdiThreads, SharedFontDrawsTheSameOnTwoThreads) {
  HFONT shared = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const wchar_t* text = L"Mixed \x5B66\x4E60 text that wraps";
  const std::vector<std::uint32_t> alone = Draw(shared, text);
  std::vector<std::uint32_t> results[2];
  std::thread workers[2];
  for (int t = 0; t < 2; ++t) {
    workers[t] = std::thread([&, t] {
      HFONT own = gdi_test::MakeFont(L"SimSun", 18 + t, FW_BOLD);
      for (int i = 0; i < 20; ++i) {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, own);
        GLYPHMETRICS gm{};
        GetGlyphOutlineW(dc, 0x4E00 + static_cast<UINT>(i * 7 + t), GGO_GRAY8_BITMAP, &gm, 0, nullptr,
                         &gdi_test::kIdentity);
        DeleteDC(dc);
        results[t] = Draw(shared, text);
      }
      DeleteObject(own);
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(results[0], alone);
  EXPECT_EQ(results[1], alone);
}

}  // namespace
