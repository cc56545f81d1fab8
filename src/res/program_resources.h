// The program's own resources: the main dialog and About box templates, the application icon
// (16, 32, 48 and 64 pixels), the About box's logo (type "PNG") and the version record.
#pragma once

#include "win32/windows.h"

constexpr UINT IDD_MAIN_DIALOG = 102;
constexpr UINT IDD_ABOUT_DIALOG = 103;
constexpr UINT IDI_APP_ICON = 128;
constexpr UINT IDB_ABOUT_LOGO = 129;

constexpr int IDC_ABOUT_PRODUCT = 1000;
constexpr int IDC_ABOUT_RIGHTS = 1001;
constexpr int IDC_ABOUT_RESERVED = 1002;
constexpr int IDC_ABOUT_HOMEPAGE = 1003;
constexpr int IDC_ABOUT_EMAIL = 1004;

// The home page and the contact address that the About box shows and opens.
inline constexpr wchar_t kHomePageUrl[] = L"https://zindelo.example.org/";
inline constexpr wchar_t kContactEmail[] = L"contact@zindelo.example.org";

// The version record.
struct VersionRecord {
  WORD fileVersion[4];
  WORD productVersion[4];
  const wchar_t* productName;
  const wchar_t* internalName;
  const wchar_t* originalFilename;
};
inline constexpr VersionRecord kVersionRecord{{1, 2, 0, 1}, {1, 2, 0, 1}, L"Zindelo", L"Zindelo.exe", L"Zindelo.exe"};

// Registers every resource once; later calls do nothing.
void RegisterProgramResources();
