// The program's own resources, icons and cursors.
#include <gtest/gtest.h>

#include <cstring>

#include "dialog_support.h"

namespace {

TEST(Resources, FoundByTypeAndName) {
  static const unsigned char logo[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  // The array has no terminator, so the size registered is exactly its 7 bytes, zero or not.
  RegisterResource(L"PNG", MAKEINTRESOURCEW(129), logo, sizeof logo);
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(129), L"png");  // type names ignore case
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, found), sizeof logo);
  const void* bytes = LockResource(LoadResource(nullptr, found));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::memcmp(bytes, logo, sizeof logo), 0);
  // A resource is found by type and name together; one matching half is not enough, as this line
  // and the next show.
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(130), L"PNG"), nullptr);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(129), L"JPEG"), nullptr);
  // A failed lookup can be passed down the chain: null stays null and the size is 0.
  EXPECT_EQ(LockResource(LoadResource(nullptr, nullptr)), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(Icons, LoadedByNameCopiedAndDestroyed) {
  // Each size has a single colour, so the first pixel tells which image was picked.
  std::vector<std::uint32_t> small(16 * 16, 0xFF112233), big(48 * 48, 0xFF445566);
  RegisterIconImage(MAKEINTRESOURCEW(128), 16, 16, small.data());
  RegisterIconImage(MAKEINTRESOURCEW(128), 48, 48, big.data());
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(128));
  ASSERT_NE(icon, nullptr);
  // Loading the same name again gives the same handle, not a second icon.
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(128)), icon);
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(999)), nullptr);
  IconImage image;
  // 40 is 8 away from 48 but 24 away from 16, so the larger image is expected.
  ASSERT_TRUE(IconImageNear(icon, 40, image));
  EXPECT_EQ(image.width, 48);
  EXPECT_EQ(image.argb[0], 0xFF445566u);
  EXPECT_FALSE(DestroyIcon(icon));  // shared: it stays
  // The copy has a handle of its own and carries the images of both sizes. Unlike the shared icon
  // it can be destroyed, once; after that its handle gives no image.
  HICON copy = CopyIcon(icon);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(IconImageNear(copy, 16, image));
  EXPECT_EQ(image.argb[0], 0xFF112233u);
  EXPECT_TRUE(DestroyIcon(copy));
  EXPECT_FALSE(DestroyIcon(copy));
  EXPECT_FALSE(IconImageNear(copy, 16, image));
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
}

class CursorStatic : public CStatic {
 public:
  int asked = 0;

 protected:
  BOOL OnSetCursor(CWnd*, UINT hit, UINT message) {
    if (hit == HTCLIENT && message == WM_MOUSEMOVE) ++asked;
    // Ending the dialog here means that DoModal returns as soon as the control has been asked,
    // which also keeps `asked` at 1.
    static_cast<CDialog*>(GetParent())->EndDialog(IDOK);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CursorStatic, CStatic)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST(Cursors, TheWindowUnderThePointerChoosesTheCursor) {
  dialog_test::TestDialog dialog;
  CursorStatic link;
  // The exchange attaches `link` to the control. This has to happen before onInit, which uses its
  // window handle.
  dialog.exchange = [&](CDataExchange* dx) { DDX_Control(dx, dialog_test::kLinkId, link); };
  dialog.onInit = [&](dialog_test::TestDialog&) {
    // Posted, so the move is handled in the modal loop, after the initialisation is over.
    PostMessageW(link.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(link.asked, 1);
}

TEST(CommonControls, InitialisationChecksItsStructure) {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&init));
  // Any size too small for the structure will do; the call is expected to look at it before the
  // classes.
  init.dwSize = 3;
  EXPECT_FALSE(InitCommonControlsEx(&init));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

TEST(DialogIcons, SetIconKeepsBothSizes) {
  dialog_test::TestDialog dialog;
  std::vector<std::uint32_t> px(32 * 32, 0xFF000000);
  RegisterIconImage(L"TESTICON", 32, 32, px.data());
  // Registered in capitals and looked up in small letters: icon names ignore case.
  HICON icon = LoadIconW(nullptr, L"testicon");
  ASSERT_NE(icon, nullptr);
  HICON big = nullptr, small = nullptr;
  dialog.onInit = [&](dialog_test::TestDialog& d) {
    // SetIcon returns the icon that was set before for that size, here none.
    EXPECT_EQ(d.SetIcon(icon, TRUE), nullptr);
    d.SetIcon(icon, FALSE);
    // Asked while the window still exists and kept in locals, because after DoModal there is no
    // window to ask.
    big = reinterpret_cast<HICON>(d.SendMessage(WM_GETICON, ICON_BIG));
    small = reinterpret_cast<HICON>(d.SendMessage(WM_GETICON, ICON_SMALL));
    d.EndDialog(IDOK);
  };
  dialog.DoModal();
  EXPECT_EQ(big, icon);
  EXPECT_EQ(small, icon);
}

}  // namespace
