// The hyperlink static on a dialog of the tests: binding, fitting to its text, hover, clicks
// and the browser fallback, with stand-in openers and browsers found first on PATH.
#include "shell/xhyperlink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "control_dialog_fixture.h"

namespace fs = std::filesystem;
using shell_test::ControlDialog;

namespace {

// Posts a left click to a window. Nothing happens until the message loop takes the two messages,
// and whatever the same thread posts afterwards is handled after them. The point (2, 2) lies near
// the top left corner, so it still hits a link that has shrunk to its text.
void Click(HWND hwnd) {
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Red, blue and purple pixels of a picture.
int Coloured(const std::vector<std::uint32_t>& argb, std::uint32_t rgb) {
  int n = 0;
  // The alpha byte is masked off and the match is exact: rgb is 0xRRGGBB, and a pixel blended at
  // the edge of a letter does not count.
  for (std::uint32_t p : argb) n += (p & 0xFFFFFF) == rgb;
  return n;
}

class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs at the same time apart. A folder left behind
    // under the same name is removed first, so that no old record is taken for a new one.
    dir_ = fs::temp_directory_path() / ("zindelo_links_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "home" / "applications");
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // Only the stand-ins are found: there is no desktop opener unless a test makes one.
    setenv("PATH", (dir_ / "bin").c_str(), 1);
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) setenv(v, (dir_ / "home").c_str(), 1);
    // This folder is never created, so the machine's own defaults and desktop entries stay out of
    // the lookup.
    setenv("XDG_CONFIG_DIRS", (dir_ / "none").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ / "none").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void StandIn(const std::string& name, int status) {
    const fs::path path = dir_ / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << Args(name)
                        << ".tmp\"\n/bin/mv \"" << Args(name) << ".tmp\" \"" << Args(name) << "\"\nexit " << status << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  // Registers web.desktop as the handler of the http scheme, with the given Exec line. The test's
  // browser URL is https, so the fallback must get to this entry through http.
  void DefaultBrowser(const std::string& exec) {
    std::ofstream(dir_ / "home" / "mimeapps.list") << "[Default Applications]\nx-scheme-handler/http=web.desktop\n";
    std::ofstream(dir_ / "home" / "applications" / "web.desktop") << "[Desktop Entry]\nExec=" << exec << "\n";
  }
  std::string Args(const std::string& name) const { return (dir_ / (name + ".args")).string(); }
  std::vector<std::string> Got(const std::string& name) const {
    // The program runs as a process of its own and may finish later than the dialog. The wait is
    // at most 200 times 10 ms, two seconds; after that a missing record reads as no arguments.
    for (int i = 0; i < 200 && !fs::exists(Args(name)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> out;
    std::ifstream in(Args(name));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  fs::path dir_;
  std::string oldPath_;
};

}  // namespace

TEST_F(Links, TakeTheirTextAsUrlOrShowTheirUrlAndFitTheirText) {
  ControlDialog dlg;
  CXHyperLink left, empty, right, centred;
  // Set before the object has a window: the URL must be kept and become the text once the empty
  // control is bound.
  empty.SetURL(L"https://example.org/shown");
  CRect leftBefore, rightBefore, centredBefore, leftAfter, rightAfter, centredAfter, leftRefitted;
  SIZE leftText{}, centredText{};
  CString emptyText;
  // In client coordinates of the dialog, so that the edges can be compared wherever the dialog
  // stands.
  auto rectOf = [&dlg](int id) {
    CRect r;
    dlg.GetDlgItem(id)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
  };
  // Measures the link's present text in its own underlined font, giving the size the control
  // should have been fitted to. The old font goes back into the device context before it is
  // released.
  auto extent = [](CXHyperLink& link) {
    CString text;
    link.GetWindowText(text);
    SIZE size{};
    HDC dc = GetDC(link.m_hWnd);
    HGDIOBJ old = SelectObject(dc, link.m_fontUnderline.GetSafeHandle());
    GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    SelectObject(dc, old);
    ReleaseDC(link.m_hWnd, dc);
    return size;
  };
  dlg.exchange = [&](CDataExchange* dx) {
    // The rectangles must be taken before DDX_Control, because binding a link already resizes it.
    leftBefore = rectOf(shell_test::kLinkId);
    rightBefore = rectOf(shell_test::kRightId);
    centredBefore = rectOf(shell_test::kCentredId);
    DDX_Control(dx, shell_test::kLinkId, left);
    DDX_Control(dx, shell_test::kEmptyLinkId, empty);
    DDX_Control(dx, shell_test::kRightId, right);
    DDX_Control(dx, shell_test::kCentredId, centred);
  };
  dlg.afterInit = [&](ControlDialog& d) {
    leftAfter = rectOf(shell_test::kLinkId);
    rightAfter = rectOf(shell_test::kRightId);
    centredAfter = rectOf(shell_test::kCentredId);
    leftText = extent(left);
    centredText = extent(centred);
    empty.GetWindowText(emptyText);
    // A new URL fits the control to its text again, whatever size it was given meanwhile.
    left.SetWindowPos(nullptr, 0, 0, leftAfter.Width() + 40, leftAfter.Height() + 6, SWP_NOMOVE | SWP_NOZORDER);
    // This is the URL the link already took from its text, so the refitted size must equal the
    // first one.
    left.SetURL(L"https://example.org/page");
    leftRefitted = rectOf(shell_test::kLinkId);
    d.EndDialog(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::wstring(left.m_strURL.GetString()), L"https://example.org/page");
  EXPECT_EQ(std::wstring(emptyText.GetString()), L"https://example.org/shown");
  ASSERT_GT(leftText.cx, 0);
  // Left-aligned: the left and top edges stay, the size becomes the text's.
  EXPECT_EQ(leftAfter.left, leftBefore.left);
  EXPECT_EQ(leftAfter.top, leftBefore.top);
  EXPECT_EQ(leftAfter.Width(), leftText.cx);
  EXPECT_EQ(leftAfter.Height(), leftText.cy);
  EXPECT_EQ(leftRefitted, leftAfter);
  // SS_RIGHT keeps the right edge.
  EXPECT_EQ(rightAfter.right, rightBefore.right);
  EXPECT_LT(rightAfter.Width(), rightBefore.Width());
  // SS_CENTER with SS_CENTERIMAGE keeps both centres (to a pixel, the halves truncating).
  EXPECT_NEAR(centredAfter.left + centredAfter.right, centredBefore.left + centredBefore.right, 1);
  // The sum of two opposite edges is twice the centre, so an odd remainder shows as 1: a text 14
  // high in a box from 20 to 41 would start at 20 + 7 / 2 = 23 and end at 37, a sum of 60 against
  // 61.
  EXPECT_NEAR(centredAfter.top + centredAfter.bottom, centredBefore.top + centredBefore.bottom, 1);
  EXPECT_NEAR(centredAfter.Width(), centredText.cx, 1);
}

TEST_F(Links, TurnRedAndUnderlinedUnderTheMouseAndBackAfterItLeaves) {
  ControlDialog dlg;
  CXHyperLink link;
  dlg.exchange = [&](CDataExchange* dx) { DDX_Control(dx, shell_test::kLinkId, link); };
  int blueBefore = 0, redHover = 0, blueAfter = 0;
  // The two later values start as true, so the test fails unless the probe really finds the hover
  // gone.
  bool hover = false, underlined = false, hoverLater = true, underlinedLater = true;
  std::atomic<bool> looked{false};
  std::thread later;
  dlg.afterInit = [&](ControlDialog& d) {
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    shell_test::OwnPicture(link, argb, w, h);
    blueBefore = Coloured(argb, 0x0000EE);
    // Sent, not posted: the link has handled the move before the next line reads its state.
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    hover = link.m_bHover;
    underlined = reinterpret_cast<HFONT>(link.SendMessage(WM_GETFONT)) == link.m_fontUnderline;
    shell_test::OwnPicture(link, argb, w, h);
    redHover = Coloured(argb, 0xFF0000);
    // The pointer is not over the link when the hover timer looks; look again until the timer
    // has seen it (a loaded machine may run the timer late), for nine seconds at most.
    HWND hwnd = d.m_hWnd;
    // The thread touches only the window handle and the atomic flag; the link itself is looked at
    // in the dialog's thread, by onProbe. Its 100 posts at 100 ms go on for ten seconds, past the
    // nine-second limit, so a probe still comes to end the dialog if the hover never goes.
    later = std::thread([hwnd, &looked] {
      for (int i = 0; i < 100 && !looked.load(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PostMessageW(hwnd, shell_test::WM_PROBE, 0, 0);
      }
    });
  };
  const auto start = std::chrono::steady_clock::now();
  dlg.onProbe = [&](ControlDialog& d) {
    // Probes still queued after the final look must not measure or end the dialog again.
    if (looked.load()) return;
    if (link.m_bHover && std::chrono::steady_clock::now() - start < std::chrono::seconds(9)) return;
    hoverLater = link.m_bHover;
    underlinedLater = reinterpret_cast<HFONT>(link.SendMessage(WM_GETFONT)) == link.m_fontUnderline;
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    shell_test::OwnPicture(link, argb, w, h);
    blueAfter = Coloured(argb, 0x0000EE);
    looked = true;
    d.EndDialog(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The flag is set by now, so the thread stops after one more sleep at most.
  later.join();
  ASSERT_TRUE(looked);
  EXPECT_GT(blueBefore, 0);
  EXPECT_TRUE(hover);
  EXPECT_TRUE(underlined);
  EXPECT_GT(redHover, 0);
  EXPECT_FALSE(hoverLater);
  EXPECT_FALSE(underlinedLater);
  EXPECT_GT(blueAfter, 0);
}

TEST_F(Links, AClickOpensTheUrlTurnsVisitedAndTellsTheParentOrFails) {
  // One click under one desktop set-up and what must come of it. The last URL holds a blank and a
  // quotation mark, which could break it into several arguments on a command line, so the browser
  // must not be started at all.
  struct Case {
    const char* what;
    bool opener;          // the desktop has an opener
    const char* browser;  // the default browser's Exec line, or null for none
    const wchar_t* url;
    bool visited;
    std::vector<std::string> openerArgs, browserArgs;
  } cases[] = {
      {"the desktop opens it", true, nullptr, L"https://example.org/a", true, {"https://example.org/a"}, {}},
      {"no opener and no browser", false, nullptr, L"https://example.org/a", false, {}, {}},
      {"the browser fallback", false, "web-browser --new %u", L"https://example.org/b", true, {},
       {"--new", "https://example.org/b"}},
      {"no fallback for a URL that would split", false, "web-browser %u", L"https://example.org/a \"b", false, {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the fixture's folder, so the records, the browser setting and the opener of
    // the case before are cleared first.
    fs::remove(Args("xdg-open"));
    fs::remove(Args("web-browser"));
    fs::remove(dir_ / "home" / "mimeapps.list");
    fs::remove(dir_ / "bin" / "xdg-open");
    if (c.opener) StandIn("xdg-open", 0);
    // The browser can be found on PATH in every case, so where none is set as default, its missing
    // record shows that it was not started merely for being there.
    StandIn("web-browser", 0);
    if (c.browser) DefaultBrowser(c.browser);

    ControlDialog dlg;
    CXHyperLink link;
    dlg.exchange = [&](CDataExchange* dx) { DDX_Control(dx, shell_test::kLinkId, link); };
    int visitedColour = 0;
    dlg.afterInit = [&](ControlDialog& d) {
      // The visited colour is pure blue, distinct from the 0x0000EE of an unvisited link, so that
      // counting its pixels tells the two states apart.
      link.SetColors(link.m_crLink, RGB(0, 0, 255), link.m_crHover);
      link.SetNotifyParent(TRUE);
      link.SetURL(c.url);
      Click(link.m_hWnd);
      // Queued behind the click, so the link has dealt with it when the probe looks.
      d.PostMessage(shell_test::WM_PROBE);
    };
    dlg.onProbe = [&](ControlDialog& d) {
      std::vector<std::uint32_t> argb;
      int w = 0, h = 0;
      shell_test::OwnPicture(link, argb, w, h);
      visitedColour = Coloured(argb, 0x0000FF);
      d.EndDialog(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(link.m_bVisited, c.visited ? TRUE : FALSE);
    EXPECT_EQ(visitedColour > 0, c.visited);
    // The parent hears of the click exactly once, with the control's id, even when nothing could
    // be opened.
    EXPECT_EQ(dlg.linkClicks, (std::vector<WPARAM>{static_cast<WPARAM>(shell_test::kLinkId)}));
    if (c.opener) {
      EXPECT_EQ(Got("xdg-open"), c.openerArgs);
    }
    if (c.browserArgs.empty()) {
      // Got cannot wait for something that must not happen, so a wrongly started browser is given
      // a short time to leave its record.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_FALSE(fs::exists(Args("web-browser")));
    } else {
      EXPECT_EQ(Got("web-browser"), c.browserArgs);
    }
  }
}

TEST_F(Links, WithTheTooltipDisabledTheUrlStillUpdatesItsText) {
  ControlDialog dlg;
  CXHyperLink link;
  dlg.exchange = [&](CDataExchange* dx) { DDX_Control(dx, shell_test::kLinkId, link); };
  CString before, after;
  bool tip = false;
  dlg.afterInit = [&](ControlDialog& d) {
    tip = link.m_toolTip.m_hWnd != nullptr;
    before = link.m_toolTip.GetToolText(&link, 1);
    // Turning the tooltip off must not cut it off from the URL: the text read next has to be the
    // new address, and SetURL must not turn the tooltip on again.
    link.EnableTooltip(FALSE);
    link.SetURL(L"mailto:someone@example.org");
    after = link.m_toolTip.GetToolText(&link, 1);
    d.EndDialog(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(tip);
  EXPECT_EQ(std::wstring(before.GetString()), L"https://example.org/page");
  EXPECT_EQ(std::wstring(after.GetString()), L"mailto:someone@example.org");
  EXPECT_FALSE(link.m_bToolTip);
}
