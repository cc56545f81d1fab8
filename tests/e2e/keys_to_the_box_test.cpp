// Keys typed as on the keyboard (XTEST, to whichever window the X server gives them) reach the
// box in front: the quit question and the error box of the speech set-up, on a bare X server and
// under a window manager (openbox), each on an X server of its own. Esc in the main window asks
// the quit question; Enter there does nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "player_session_fixture.h"

// Last: its macros (None, Bool) would clash with the test library's names.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kWindowTimeout = 60s;  // a loaded machine can take long to show the first window
constexpr auto kEndTimeout = 8s;
constexpr char kQuestion[] = "Information";

bool HaveCommand(const std::string& name) { return std::system(("command -v " + name + " >/dev/null").c_str()) == 0; }

// openbox on a display, from its start until the object goes.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
    // It is there once it names itself on the root window.
    Display* dpy = XOpenDisplay(display.c_str());
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (dpy != nullptr && !ready_ && std::chrono::steady_clock::now() < deadline) {
      const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                             &after, &data) == Success && data != nullptr) {
        ready_ = count == 1;
        XFree(data);
      }
      if (!ready_) std::this_thread::sleep_for(50ms);
    }
    if (dpy != nullptr) XCloseDisplay(dpy);
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

enum class Desktop { kBare, kOpenbox };

std::string NameOf(Desktop d) { return d == Desktop::kBare ? "BareX" : "Openbox"; }

// A copy of the staged folder whose voice list has no Chinese voice, so that the speech set-up
// fails and shows its error box.
std::string StageWithoutChineseVoice() {
  const fs::path stage = fs::path(PlayerSession::ProgramPath()).parent_path();
  const fs::path copy = fs::current_path() / "stage_without_chinese_voice";
  std::error_code ignored;
  fs::remove_all(copy, ignored);
  fs::create_directories(copy);
  // The program finds its data beside its own file: that file is linked (or copied), the rest
  // is reached through links.
  fs::create_hard_link(stage / "zindelo", copy / "zindelo", ignored);
  if (ignored) fs::copy_file(stage / "zindelo", copy / "zindelo");
  for (const char* part : {"GameCfg.ini", "gameres", "dictionary"}) fs::create_symlink(stage / part, copy / part);
  std::ofstream(copy / "SpeechVoices.ini") << "[Zindelo.Voice.English]\n@=eSpeak NG English\n409=eSpeak NG English\n"
                                              "Voice=en\n";
  return copy.string();
}

class KeysReachTheBox : public ::testing::Test {
 protected:
  void Prepare(Desktop desktop) {
    const std::string why = PlayerSession::WhyUnavailable();
    if (why.find("not built") != std::string::npos || why.find("xdotool") != std::string::npos) GTEST_SKIP() << why;
    if (desktop == Desktop::kOpenbox && !HaveCommand("openbox")) GTEST_SKIP() << "openbox is not installed";
    display_ = std::make_unique<PrivateDisplay>();
    if (display_->name().empty()) GTEST_SKIP() << "no private X server (Xvfb) could start";
    if (desktop == Desktop::kOpenbox) {
      wm_ = std::make_unique<WindowManager>(display_->name());
      ASSERT_TRUE(wm_->ready()) << "openbox did not come up";
    }
    session_ = std::make_unique<PlayerSession>(display_->name());
  }
  void SetUp() override {
    const char* stage = std::getenv("ZINDELO_STAGE");
    if (stage != nullptr) stage_ = stage;
  }
  void TearDown() override {
    session_.reset();
    wm_.reset();
    display_.reset();
    if (stage_) {
      setenv("ZINDELO_STAGE", stage_->c_str(), 1);
    } else {
      unsetenv("ZINDELO_STAGE");
    }
  }

  // Whether a window of the program titled so is on screen now.
  bool Shown(const std::string& title) { return session_->WaitForWindow(title, 1ms).has_value(); }
  bool GoneWithin(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = PlayerSession::Clock::now() + timeout;
    while (Shown(title) && PlayerSession::Clock::now() < deadline) std::this_thread::sleep_for(50ms);
    return !Shown(title);
  }
  // The key reaches the box found afresh just before it is typed.
  void TypeAt(const std::string& title, const std::string& key) {
    ASSERT_TRUE(session_->WaitForWindow(title, kEndTimeout).has_value()) << "no window titled \"" << title << "\"";
    session_->Type(key);
  }
  // The game has taken what came and goes on as it was.
  void ExpectStillPlaying(const std::string& after) {
    std::this_thread::sleep_for(700ms);
    EXPECT_TRUE(session_->Running()) << "the program ended after " << after;
    EXPECT_TRUE(Shown("Zindelo")) << "the main window is gone after " << after;
  }
  // Esc in the main window asks, Return answers Yes: the program ends with status 0. A click on
  // the main window while the question is up (a window manager gives that window the keyboard)
  // does not take the keys from the question.
  void QuitWithTheKeyboard(bool clickMainWindowFirst = false) {
    TypeAt("Zindelo", "Escape");
    if (HasFatalFailure()) return;
    if (clickMainWindowFirst) {
      ASSERT_TRUE(session_->WaitForWindow(kQuestion, kEndTimeout).has_value());
      const std::optional<PlayerSession::Area> main = session_->WaitForWindow("Zindelo", kEndTimeout);
      ASSERT_TRUE(main.has_value());
      session_->ClickScreen(main->left + 60, main->top + main->height - 60);
      std::this_thread::sleep_for(300ms);
    }
    TypeAt(kQuestion, "Return");
    if (HasFatalFailure()) return;
    const std::optional<int> status = session_->WaitForExit(kEndTimeout);
    ASSERT_TRUE(status.has_value()) << "still running " << kEndTimeout.count() << " s after Yes";
    EXPECT_EQ(*status, 0);
  }

  std::unique_ptr<PrivateDisplay> display_;
  std::unique_ptr<WindowManager> wm_;
  std::unique_ptr<PlayerSession> session_;
  std::optional<std::string> stage_;  // ZINDELO_STAGE as it was
};

class QuitQuestionKeys : public KeysReachTheBox, public ::testing::WithParamInterface<Desktop> {};

TEST_P(QuitQuestionKeys, EscAsksTheBoxTakesTheKeysAndEnterInTheGameDoesNothing) {
  Prepare(GetParam());
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(session_->Start(kWindowTimeout)) << "no main window came up";

  TypeAt("Zindelo", "Escape");
  const std::optional<PlayerSession::Area> box = session_->WaitForWindow(kQuestion, kEndTimeout);
  ASSERT_TRUE(box.has_value()) << "Esc in the main window asked nothing";
  // The question has Yes and No only: Esc leaves it there.
  TypeAt(kQuestion, "Escape");
  ExpectStillPlaying("Esc at the question");
  EXPECT_TRUE(Shown(kQuestion)) << "Esc answered the question";

  // No, the right one of the two buttons centred at the foot of the box.
  const std::optional<PlayerSession::Area> again = session_->WaitForWindow(kQuestion, kEndTimeout);
  ASSERT_TRUE(again.has_value());
  session_->ClickScreen(again->left + again->width / 2 + 40, again->top + again->height - 22);
  EXPECT_TRUE(GoneWithin(kQuestion, 5s)) << "No did not close the question";
  ExpectStillPlaying("No");

  TypeAt("Zindelo", "Return");
  ExpectStillPlaying("Enter in the main window");
  EXPECT_FALSE(Shown(kQuestion)) << "Enter asked the question";

  QuitWithTheKeyboard(true);
}

// A request from outside to end the program (a desktop's log-out sends SIGTERM) is not lost
// while the question, which has no Cancel, is up.
TEST_P(QuitQuestionKeys, ATerminationRequestEndsTheProgramWhileTheQuestionIsUp) {
  Prepare(GetParam());
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(session_->Start(kWindowTimeout)) << "no main window came up";
  TypeAt("Zindelo", "Escape");
  ASSERT_TRUE(session_->WaitForWindow(kQuestion, kEndTimeout).has_value()) << "Esc in the main window asked nothing";
  session_->Terminate();
  const std::optional<int> status = session_->WaitForExit(kEndTimeout);
  ASSERT_TRUE(status.has_value()) << "still running " << kEndTimeout.count() << " s after SIGTERM";
  EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, QuitQuestionKeys, ::testing::Values(Desktop::kBare, Desktop::kOpenbox),
                         [](const auto& info) { return NameOf(info.param); });

class SpeechErrorBoxKeys : public KeysReachTheBox,
                           public ::testing::WithParamInterface<std::tuple<Desktop, const char*>> {};

// The box comes before the main window; its key closes it and nothing else: the game starts and
// runs, and no key of it reaches the main window.
TEST_P(SpeechErrorBoxKeys, TheKeyClosesTheBoxAndTheGameStarts) {
  const auto [desktop, key] = GetParam();
  Prepare(desktop);
  if (IsSkipped() || HasFatalFailure()) return;
  setenv("ZINDELO_STAGE", StageWithoutChineseVoice().c_str(), 1);
  ASSERT_TRUE(session_->Launch());
  // The framework's message box bears the program's name.
  ASSERT_TRUE(session_->WaitForWindow("zindelo", kWindowTimeout).has_value()) << "no error box came up";
  EXPECT_FALSE(Shown("Zindelo")) << "the main window came before the box";

  TypeAt("zindelo", key);
  ASSERT_TRUE(session_->WaitForWindow("Zindelo", kWindowTimeout).has_value()) << "no main window after the box";
  EXPECT_FALSE(Shown("zindelo")) << "the box is still there";
  ExpectStillPlaying(std::string(key) + " at the error box");
  EXPECT_FALSE(Shown(kQuestion)) << "the box's key reached the main window";

  QuitWithTheKeyboard();
}

INSTANTIATE_TEST_SUITE_P(Desktops, SpeechErrorBoxKeys,
                         ::testing::Combine(::testing::Values(Desktop::kBare, Desktop::kOpenbox),
                                            ::testing::Values("Return", "Escape")),
                         [](const auto& info) {
                           return NameOf(std::get<0>(info.param)) + std::get<1>(info.param);
                         });

}  // namespace
