// Tiles entered on the game thread while the dialog's thread reads the requests: every text
// that the dialog reads is whole, and every message it gets finds its text.
#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "controls_engine.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"
#include "game/controls/speech_request.h"
#include "game/link_game.h"

namespace {

TEST(SpeechHandOverThreaded, TextsReadByTheDialogAreNeverChangedUnderIt) {
  ControlsEngine engine;
  CLinkGame game(nullptr);
  wchar_t text[kSpeechBufferChars] = {};
  game.m_pHGE = &engine;
  game.m_pszText = text;
  hgeSprite face(0, 0, 0, 60, 60);
  CElemButton first(&face, 50, &game, &face, 0, nullptr, nullptr, 0, 0, 0, 0);
  CElemButton second(&face, 51, &game, &face, 0, nullptr, nullptr, 0, 0, 0, 0);
  // Two texts of the longest size, which differ in every character.
  const std::wstring a(31, L'\u4e00'), b(31, L'b');
  wcscpy(first.m_szSpeech, a.c_str());
  wcscpy(second.m_szSpeech, b.c_str());

  std::atomic<HWND> dialog{nullptr};
  std::atomic<bool> writerDone{false};
  std::atomic<int> received{0}, taken{0}, torn{0};
  std::thread reader([&] {
    HWND hwnd = MakeTestWindow(50, 50);
    dialog.store(hwnd);
    while (true) {
      MSG msg;
      if (!PeekMessageW(&msg, hwnd, WM_SPEAK_TEXT, WM_SPEAK_TEXT, PM_REMOVE)) {
        if (writerDone.load()) break;
        std::this_thread::yield();
        continue;
      }
      ++received;
      std::this_thread::yield();  // the dialog is slow to get to it
      wchar_t heard[kSpeechBufferChars] = {};
      if (!TakeSpeechText(msg.wParam, heard, kSpeechBufferChars)) continue;
      ++taken;
      if (heard != a && heard != b) ++torn;
    }
    DestroyWindow(hwnd);
  });
  while (dialog.load() == nullptr) std::this_thread::yield();
  engine.parentWindow = dialog.load();

  for (int i = 0; i < 20000; ++i) {
    CElemButton& tile = i % 2 == 0 ? first : second;
    tile.MouseOver(true);
    tile.MouseOver(false);
  }
  writerDone.store(true);
  reader.join();
  CancelSpeechRequest(text);

  EXPECT_GT(taken.load(), 0);
  EXPECT_EQ(torn.load(), 0);
  // Each message posted finds its request waiting: none was overwritten by a later one.
  EXPECT_EQ(taken.load(), received.load());
}

}  // namespace
