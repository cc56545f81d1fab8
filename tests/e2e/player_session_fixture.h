// A player's session with the staged program: it is started in its folder, its window found
// by title afresh before each action, its screen read from the X server and its input given as
// real pointer and key events. Every wait has a deadline, and a program still running at the end
// is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A picture of the program window's area as the screen shows it.
class Screenshot {
 public:
  Screenshot() = default;
  Screenshot(int width, int height, std::vector<Rgb> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // Pixels of the rectangle [x0, x1) x [y0, y1), clipped to the picture, that pass the test.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const;
  bool WritePpm(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgb> pixels_;
};

// An X server of a test's own (Xvfb on the first free display), so that its windows meet no
// other test's pointer or screen and the test can run beside them.
class PrivateDisplay {
 public:
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  // ":N", or empty when the server could not start.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class PlayerSession {
 public:
  using Clock = std::chrono::steady_clock;

  // On the display named (":N"), else on $DISPLAY.
  explicit PlayerSession(const std::string& display = {});
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  static std::string ProgramPath();
  // Why the session cannot run here (no display, no program, no xdotool), or empty.
  static std::string WhyUnavailable();

  // Starts the program of a program folder (the staged one when none is given) and waits until
  // its window titled "Zindelo" is on screen.
  bool Start(std::chrono::milliseconds timeout, const std::string& folder = {});
  // Starts the program with the X server's mapping of top-level windows watched from before
  // it runs; NextMap then gives each window of the program as the server maps it (the moment
  // it first becomes viewable), or none once the deadline passes or the program has ended.
  bool Launch(const std::string& folder = {});
  struct Mapped {
    unsigned long id = 0;
    Clock::duration sinceLaunch{};
  };
  std::optional<Mapped> NextMap(Clock::time_point deadline);
  bool Running();
  // The exit status once the program has ended within the timeout; none while it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

  // Client coordinates of the program window.
  void MoveTo(int x, int y);
  void Click(int x, int y);
  void Key(const std::string& name);
  void KeyTo(unsigned long window, const std::string& name);
  // A key pressed and released through XTEST, as on the keyboard: it goes to whichever window
  // the X server gives the keyboard.
  void Type(const std::string& name);
  // Asks the window to close, as the close box of its frame does.
  void CloseWindow();
  void CloseWindow(unsigned long window);
  // Asks the program to end from outside, as a desktop's log-out does (SIGTERM).
  void Terminate();
  // Destroys the window as another client can (xdotool windowclose does).
  void DestroyWindowFromOutside();

  // Another top-level window of the program (a message box), found by its title.
  struct Area {
    unsigned long id = 0;
    int left = 0, top = 0, width = 0, height = 0;
  };
  std::optional<Area> WaitForWindow(const std::string& title, std::chrono::milliseconds timeout);
  Screenshot ShotOf(const Area& area);
  // A click at a point of the screen.
  void ClickScreen(int x, int y);

  Screenshot Shot();
  // Shots until one passes the test or the timeout ends; the last shot taken.
  Screenshot WaitForScreen(std::chrono::milliseconds timeout,
                           const std::function<bool(const Screenshot&)>& test, bool* passed);

  unsigned long window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool FindWindow(Clock::time_point deadline);
  bool Refind();
  std::optional<Area> Locate(const std::string& title);
  void Xdotool(const std::string& args);

  void* display_ = nullptr;  // the X connection, a Display*
  std::string displayName_;
  pid_t pid_ = -1;
  Clock::time_point launched_{};
  std::optional<int> status_;
  unsigned long window_ = 0;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};
