// The About box's links open their URLs with the desktop's handler, which runs on its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "res/program_resources.h"
#include "shell/about_dlg.h"

namespace {

class ProbeAbout : public CAboutDlg {
 public:
  // Called once the links are bound but before the modal loop handles the messages that the
  // callback posts.
  std::function<void(ProbeAbout&)> afterInit;
  BOOL OnInitDialog() override {
    BOOL result = CAboutDlg::OnInitDialog();
    if (afterInit) afterInit(*this);
    return result;
  }
};

class AboutLinks : public ::testing::Test {
 protected:
  void SetUp() override { RegisterProgramResources(); }
};

}  // namespace

TEST_F(AboutLinks, TheEmailLinkOpensAMailtoUrlWithTheDesktopsHandler) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("zindelo_about_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path args = dir / "args";
  // This script takes the place of the desktop's handler. It writes its arguments to args.tmp and
  // then renames that file, so once args exists its content is complete. The temporary stream
  // closes at the end of the statement, before anything can run the script.
  std::ofstream(dir / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << args.string() << ".tmp\"\n/bin/mv \""
                                << args.string() << ".tmp\" \"" << args.string() << "\"\n";
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  // Copied into a string, because setenv may change or move what getenv points to.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The folder goes first so that its xdg-open is found ahead of an installed one.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  ProbeAbout about;
  CRect home, email;
  // Each link's client area against the extent of its text in the underlined font.
  std::vector<std::pair<SIZE, SIZE>> fitted;
  about.afterInit = [&](ProbeAbout& a) {
    a.m_lnkHomePage.GetWindowRect(&home);
    a.m_lnkEmail.GetWindowRect(&email);
    for (CXHyperLink* link : {&a.m_lnkHomePage, &a.m_lnkEmail}) {
      CRect client;
      link->GetClientRect(&client);
      CString text;
      link->GetWindowText(text);
      SIZE extent{};
      HDC dc = ::GetDC(link->m_hWnd);
      // The extent depends on the font selected into the device context, so the link's underlined
      // font goes in for the measurement and the previous one comes back before the release.
      HGDIOBJ previous = ::SelectObject(dc, link->m_fontUnderline.GetSafeHandle());
      ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
      ::SelectObject(dc, previous);
      ::ReleaseDC(link->m_hWnd, dc);
      fitted.push_back({SIZE{client.Width(), client.Height()}, extent});
    }
    // Posted messages wait for the modal loop and come out in order: press, release, then
    // WM_CLOSE, which ends the dialog with IDCANCEL after the click has been handled.
    PostMessageW(a.m_lnkEmail.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(a.m_lnkEmail.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    a.PostMessage(WM_CLOSE);
  };
  EXPECT_EQ(about.DoModal(), IDCANCEL);
  setenv("PATH", oldPath.c_str(), 1);
  // The handler runs on its own: wait for what it was given.
  for (int i = 0; i < 200 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // If the handler wrote nothing within the wait of about 2 s (200 x 10 ms), the stream does not
  // open, line stays empty and the comparison fails.
  std::ifstream in(args);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "mailto:contact@zindelo.example.org");
  EXPECT_TRUE(about.m_lnkEmail.m_bVisited);
  EXPECT_EQ(about.m_lnkEmail.m_crVisited, RGB(0, 0, 255));
  EXPECT_FALSE(about.m_lnkEmail.m_bToolTip);
  EXPECT_EQ(std::wstring(about.m_lnkHomePage.m_strURL.GetString()), std::wstring(kHomePageUrl));
  EXPECT_GT(email.Width(), 0);
  EXPECT_GT(home.Width(), 0);
  ASSERT_EQ(fitted.size(), 2u);
  for (const auto& [client, extent] : fitted) {
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(client.cx, extent.cx);
    EXPECT_EQ(client.cy, extent.cy);
  }
  fs::remove_all(dir);
}
