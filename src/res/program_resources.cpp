/*
 * Builds the two dialog templates in memory and registers them, the icon images and the logo under
 * the ids of the header, where dialogs and resource calls look them up by number. Registration has
 * to come before the first lookup: main runs it before FrameworkMain, and the dialogs are
 * constructed after that.
 */
#include "res/program_resources.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "framework/dialog_template.h"
#include "framework/program_images.h"
#include "framework/resources.h"

// Each image comes as a byte array with a separate size, because sizeof cannot be applied to an
// array declared without its bound.
extern const std::uint8_t kProgramImage_zindelo_16[];
extern const std::size_t kProgramImage_zindelo_16_size;
extern const std::uint8_t kProgramImage_zindelo_32[];
extern const std::size_t kProgramImage_zindelo_32_size;
extern const std::uint8_t kProgramImage_zindelo_48[];
extern const std::size_t kProgramImage_zindelo_48_size;
extern const std::uint8_t kProgramImage_zindelo_64[];
extern const std::size_t kProgramImage_zindelo_64_size;
extern const std::uint8_t kProgramImage_about_logo[];
extern const std::size_t kProgramImage_about_logo_size;

namespace {

DialogTemplate MainDialog() {
  DialogTemplate t;
  t.style = 0x90CA00C8;  // WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS
  t.exStyle = WS_EX_APPWINDOW;
  // These are dialog units, not pixels; CTanduSingleAppDlg::OnInitDialog replaces the size with
  // 896 x 600 pixels.
  t.cx = 320;
  t.cy = 201;
  t.caption = L"TanduSingleApp";
  t.pointSize = 8;
  t.faceName = L"MS Shell Dlg";
  return t;
}

// Position and size are in dialog units, relative to the dialog's client area.
DialogItem Item(int id, const wchar_t* cls, const wchar_t* text, DWORD style, short x, short y, short cx, short cy) {
  DialogItem item;
  item.id = id;
  item.className = cls;
  item.text = text;
  item.style = style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

DialogTemplate AboutDialog() {
  DialogTemplate t;
  t.style = 0x80C800C8;  // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS
  t.cx = 224;
  t.cy = 166;
  t.caption = L"Dialog";
  t.pointSize = 8;
  t.faceName = L"MS Shell Dlg";
  constexpr DWORD kText = 0x50020000;  // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT
  // The button ends at 168 + 50 = 218 of 224 units across and 145 + 14 = 159 of 166 down, so
  // moving it or shrinking the box has little room.
  t.items.push_back(Item(IDOK, L"Button", L"OK", 0x50010001, 168, 145, 50, 14));
  t.items.push_back(Item(IDC_ABOUT_PRODUCT, L"Static", L"Zindelo 1.2, 2026", kText, 29, 70, 82, 8));
  t.items.push_back(
      Item(IDC_ABOUT_RIGHTS, L"Static", L"Copyright (C) 2026 The Zindelo developers", kText, 29, 82, 145, 11));
  // This is display text. The link opens kHomePageUrl, set in CAboutDlg::OnInitDialog, so a new
  // address has to be entered in both places; the e-mail line below pairs with kContactEmail in
  // the same way.
  t.items.push_back(Item(IDC_ABOUT_HOMEPAGE, L"Static", L"Home Page: https://zindelo.example.org/", kText, 29,
                         109, 144, 8));
  t.items.push_back(Item(IDC_ABOUT_EMAIL, L"Static", L"Email: contact@zindelo.example.org", kText, 29, 121, 115, 8));
  return t;
}

}  // namespace

void RegisterProgramResources() {
  static std::once_flag once;
  // Concurrent callers wait until the first has finished. If registration threw, the flag would
  // stay unset and the next call would try again.
  std::call_once(once, [] {
    RegisterDialogTemplate(IDD_MAIN_DIALOG, MainDialog());
    RegisterDialogTemplate(IDD_ABOUT_DIALOG, AboutDialog());
    const LPCWSTR icon = MAKEINTRESOURCEW(IDI_APP_ICON);
    // All four sizes go under one icon id; the images differ in size, not in name.
    RegisterIconPng(icon, kProgramImage_zindelo_16, kProgramImage_zindelo_16_size);
    RegisterIconPng(icon, kProgramImage_zindelo_32, kProgramImage_zindelo_32_size);
    RegisterIconPng(icon, kProgramImage_zindelo_48, kProgramImage_zindelo_48_size);
    RegisterIconPng(icon, kProgramImage_zindelo_64, kProgramImage_zindelo_64_size);
    // Type and id must match the FindResourceW call in CAboutDlg::OnPaint, or no logo is drawn.
    RegisterResource(L"PNG", MAKEINTRESOURCEW(IDB_ABOUT_LOGO), kProgramImage_about_logo,
                     kProgramImage_about_logo_size);
  });
}
