// The modal loop dispatches posted messages in the order each sender posted them, those of
// another thread included.
#include <gtest/gtest.h>

#include <thread>

#include "dialog_support.h"

namespace {

TEST(ModalDialog, DispatchesPostedMessagesInOrderFromAnyThread) {
  constexpr WPARAM kCount = 200;
  constexpr WPARAM kOtherBase = 100000;
  dialog_test::TestDialog dialog;
  dialog.endAfter = 2 * kCount;
  std::thread other;
  dialog.onInit = [&](dialog_test::TestDialog& d) {
    HWND hwnd = d.m_hWnd;
    other = std::thread([hwnd] {
      for (WPARAM i = 0; i < kCount; ++i) PostMessageW(hwnd, dialog_test::WM_RECORD, kOtherBase + i, 0);
    });
    for (WPARAM i = 0; i < kCount; ++i) PostMessageW(hwnd, dialog_test::WM_RECORD, i, 0);
  };
  EXPECT_EQ(dialog.DoModal(), 77);
  other.join();
  ASSERT_EQ(dialog.recorded.size(), 2 * kCount);
  WPARAM nextOwn = 0, nextOther = kOtherBase;
  for (WPARAM v : dialog.recorded) {
    if (v >= kOtherBase) {
      ASSERT_EQ(v, nextOther++);
    } else {
      ASSERT_EQ(v, nextOwn++);
    }
  }
}

}  // namespace
