// A dialog on a real X display: a bold static, a wrapped static, a link-like static that turns
// red under the pointer, and an OK button; read back from the screen and answered with keys
// that xdotool types. Skipped without a display.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "framework/framework.h"
#include "win32/window_frames.h"

// Handed to xdotool so that it inherits DISPLAY and reaches the same screen.
extern char** environ;

namespace {

constexpr UINT kTemplate = 9101;
constexpr int kBold = 100, kNormal = 101, kWrapped = 102, kLink = 103;
constexpr COLORREF kLinkColour = RGB(0, 0, 238);
constexpr COLORREF kHoverColour = RGB(255, 0, 0);

void RegisterTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = 220;
  t.cy = 120;
  t.caption = L"On screen";
  // kBold and kNormal have the same text and size, so a difference in ink between them comes from
  // the font weight.
  t.items = {
      {kBold, L"Static", L"Bold text", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 10, 8, 90, 10},
      {kNormal, L"Static", L"Bold text", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 110, 8, 90, 10},
      {kWrapped, L"Static", L"This sentence is too long for one line of its narrow static control.",
       WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 10, 24, 90, 40},
      {kLink, L"Static", L"www.example.org", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0, 110, 24, 90, 10},
      {IDOK, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 85, 98, 50, 14},
  };
  RegisterDialogTemplate(kTemplate, t);
}

// Starts xdotool with the arguments; the dialog's steps wait for it to end.
pid_t Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  // The pointers lead into args, so the strings must not change or move from here until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // -1 means no process: Waiting() then returns false and the ticks go on.
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

class LinkStatic : public CStatic {
 public:
  bool hover = false;
  void OnMouseMove(UINT, CPoint) {
    // The flag is never cleared, so only the first move repaints; that repaint sends
    // WM_CTLCOLORSTATIC, where OnColour picks the red.
    if (!hover) {
      hover = true;
      Invalidate();
    }
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LinkStatic, CStatic)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

struct Shot {
  std::vector<std::uint32_t> argb;
  int width = 0, height = 0;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// Pixels of a control's area that are drawn in text ink: dark, or of the given colour.
int Ink(const Shot& shot, const RECT& r, std::function<bool(int, int, int)> isInk) {
  int n = 0;
  // Clipped to the picture, because At() does not check its arguments.
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, shot.height); ++y) {
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, shot.width); ++x) {
      std::uint32_t p = shot.At(x, y);
      if (isInk((p >> 16) & 255, (p >> 8) & 255, p & 255)) ++n;
    }
  }
  return n;
}

// The sum limit of 300 also takes in the link's colours (0 + 0 + 238 and 255 + 0 + 0), so Dark is
// used only for the plain statics.
bool Dark(int r, int g, int b) { return r + g + b < 300; }
bool Blue(int r, int g, int b) { return b > 150 && r < 120 && g < 120; }
bool Red(int r, int g, int b) { return r > 150 && g < 110 && b < 110; }

class ScreenDialog : public CDialog {
 public:
  ScreenDialog() : CDialog(kTemplate) { RegisterTemplate(); }
  int key = VK_RETURN;
  std::vector<Shot> shots;  // before the hover, with the pointer on the link
  RECT bold{}, normal{}, wrapped{}, link{};
  std::string failure;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Starts from the dialog's own font and changes only the weight, so face and height stay
    // comparable. m_bold is a member because the control goes on using the font after this method
    // returns.
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    m_bold.CreateFontIndirect(&lf);
    GetDlgItem(kBold)->SetFont(&m_bold);
    SetTimer(1, 100, nullptr);
    return TRUE;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kLink, m_link); }
  LRESULT OnColour(WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    // Default handling comes first since it may set colours of its own; the link's colour must be
    // the last one set.
    LRESULT brush = Default();
    if (reinterpret_cast<HWND>(lParam) == m_link.m_hWnd) SetTextColor(dc, m_link.hover ? kHoverColour : kLinkColour);
    return brush;
  }
  // Client coordinates, as the test uses these rectangles directly as pixel positions in the
  // shots.
  RECT ClientRectOf(int id) {
    RECT r{};
    HWND item = GetDlgItem(id)->m_hWnd;
    ::GetWindowRect(item, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ::ScreenToClient(m_hWnd, &a);
    ::ScreenToClient(m_hWnd, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  bool Capture() {
    Shot s;
    if (!Win32ReadComposedWindow(m_hWnd, s.argb, s.width, s.height)) return false;
    shots.push_back(std::move(s));
    return true;
  }
  bool Waiting() {
    if (m_pid <= 0) return false;
    int status = 0;
    // 0 means still running. Any other result, an error included, counts as ended, and m_pid is
    // cleared so that a collected process is not asked for again.
    if (waitpid(m_pid, &status, WNOHANG) == 0) return true;
    m_pid = -1;
    return false;
  }
  // Runs the scenario by ticks of about 100 ms, which stand still while xdotool runs. Tick 3 takes
  // the rectangles and the first shot and moves the pointer to the link; ticks 4 and 5 leave time
  // for the repaint; tick 6 takes the second shot and types the key that should end the dialog.
  void OnTimer(UINT_PTR) {
    if (Waiting()) return;
    ++m_tick;
    if (m_tick > 80) {
      failure = "the dialog did not end on its key";
      EndDialog(-2);
      return;
    }
    if (m_tick == 3) {
      bold = ClientRectOf(kBold);
      normal = ClientRectOf(kNormal);
      wrapped = ClientRectOf(kWrapped);
      link = ClientRectOf(kLink);
      if (!Capture()) failure = "no picture of the window";
      POINT centre{(link.left + link.right) / 2, (link.top + link.bottom) / 2};
      ::ClientToScreen(m_hWnd, &centre);
      m_pid = Xdotool({"mousemove", std::to_string(centre.x), std::to_string(centre.y)});
    } else if (m_tick == 6) {
      Capture();
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      POINT inside{client.right / 2, client.bottom / 2};
      ::ClientToScreen(m_hWnd, &inside);
      // One xdotool run does both in order: where keyboard focus follows the pointer, the key
      // reaches the dialog only with the pointer inside it.
      m_pid = Xdotool({"mousemove", std::to_string(inside.x), std::to_string(inside.y), "key",
                       key == VK_RETURN ? "Return" : "Escape"});
    }
  }

  CFont m_bold;
  LinkStatic m_link;
  pid_t m_pid = -1;
  int m_tick = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ScreenDialog, CDialog)
  ON_WM_TIMER()
  ON_MESSAGE(WM_CTLCOLORSTATIC, ScreenDialog::OnColour)
END_MESSAGE_MAP()

void WritePpm(const Shot& s, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << s.width << " " << s.height << "\n255\n";
  for (std::uint32_t p : s.argb) {
    // 0xFFFF0000 is written as FF 00 00: red, green, blue, with the alpha byte dropped.
    char rgb[3] = {static_cast<char>((p >> 16) & 255), static_cast<char>((p >> 8) & 255), static_cast<char>(p & 255)};
    out.write(rgb, 3);
  }
}

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != '\0';
}

TEST(DialogOnScreen, ShowsItsControlsAndEndsOnEnterAndEsc) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  struct Case {
    int key;
    INT_PTR result;
  } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
  for (const Case& c : cases) {
    ScreenDialog dialog;
    dialog.key = c.key;
    EXPECT_EQ(dialog.DoModal(), c.result) << dialog.failure;
    // Must stop here on a miscount, as the next lines index both shots.
    ASSERT_EQ(dialog.shots.size(), 2u) << dialog.failure;
    const Shot& before = dialog.shots[0];
    const Shot& hovered = dialog.shots[1];
    if (c.key == VK_RETURN) {
      WritePpm(before, "dialog_on_screen.ppm");
      WritePpm(hovered, "dialog_on_screen_hover.ppm");
    }
    // Bold ink is heavier than the same text in the normal weight.
    int boldInk = Ink(before, dialog.bold, Dark);
    int normalInk = Ink(before, dialog.normal, Dark);
    EXPECT_GT(normalInk, 20);
    // Integer arithmetic: with 100 normal pixels the limit is 125, so bold needs at least 126.
    EXPECT_GT(boldInk, normalInk * 5 / 4);
    // The wrapped text fills more than one line: ink in its upper and lower halves.
    RECT w = dialog.wrapped;
    // With top 40 and bottom 100, middle is 70 and the two bands are rows 40 to 51 and 54 to 79.
    LONG middle = (w.top + w.bottom) / 2;
    EXPECT_GT(Ink(before, RECT{w.left, w.top, w.right, w.top + 12}, Dark), 20);
    EXPECT_GT(Ink(before, RECT{w.left, w.top + 14, w.right, middle + 10}, Dark), 20);
    // The link: blue, then red under the pointer.
    EXPECT_GT(Ink(before, dialog.link, Blue), 20);
    EXPECT_EQ(Ink(before, dialog.link, Red), 0);
    EXPECT_GT(Ink(hovered, dialog.link, Red), 20);
    EXPECT_EQ(Ink(hovered, dialog.link, Blue), 0);
  }
}

}  // namespace
