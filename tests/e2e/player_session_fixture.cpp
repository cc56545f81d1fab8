#include "player_session_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

std::string RunCapture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Channel value of a pixel of an XImage under the visual's masks.
int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const unsigned long bits = mask >> shift;
  return static_cast<int>(((pixel >> shift) & bits) * 255 / bits);
}

}  // namespace

int Screenshot::Count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
      if (test(at(x, y))) ++n;
  return n;
}

bool Screenshot::WritePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width_ << " " << height_ << "\n255\n";
  for (const Rgb& p : pixels_) {
    const char rgb[3] = {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
    out.write(rgb, 3);
  }
  return static_cast<bool>(out);
}

// Windows come and go while the program starts and ends: a request about one that has just
// gone fails, and the search goes on with the next window instead of ending the test.
static int IgnoreXError(Display*, XErrorEvent*) { return 0; }

PrivateDisplay::PrivateDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  // The server writes its display number once it takes connections.
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

PlayerSession::PlayerSession(const std::string& display) : displayName_(display) {
  XSetErrorHandler(IgnoreXError);
  // An X server whose last client has just left resets itself and refuses connections for a
  // moment.
  for (int attempt = 0; attempt < 100 && display_ == nullptr; ++attempt) {
    display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (display_ == nullptr) Pause(50);
  }
}

PlayerSession::~PlayerSession() {
  if (pid_ > 0) {
    kill(-pid_, SIGKILL);
    if (!status_) {
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  if (display_ != nullptr) XCloseDisplay(Dpy(display_));
}

// The build's staged folder, unless ZINDELO_STAGE names another.
static std::string StageDir() {
  const char* other = std::getenv("ZINDELO_STAGE");
  return other != nullptr && *other != '\0' ? other : ZINDELO_STAGE_DIR;
}

std::string PlayerSession::ProgramPath() { return StageDir() + "/zindelo"; }

std::string PlayerSession::WhyUnavailable() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "no X display (DISPLAY is unset)";
  if (access(ProgramPath().c_str(), X_OK) != 0) return "the program is not built: " + ProgramPath();
  if (RunCapture("command -v xdotool").empty()) return "xdotool is not installed";
  return {};
}

bool PlayerSession::Start(std::chrono::milliseconds timeout, const std::string& folder) {
  const auto deadline = Clock::now() + timeout;
  return Launch(folder) && FindWindow(deadline);
}

bool PlayerSession::Launch(const std::string& folder) {
  if (display_ == nullptr) return false;
  Display* dpy = Dpy(display_);
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);
  const std::string stage = folder.empty() ? StageDir() : folder;
  const std::string log = std::filesystem::current_path().string() + "/zindelo_e2e.log";
  pid_ = fork();
  if (pid_ == 0) {
    // A group of its own, so that the end of a test also ends the processes that the program
    // forks (its message boxes run in one).
    setpgid(0, 0);
    if (chdir(stage.c_str()) != 0) _exit(126);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    // The test machines have no sound card; SDL's silent output stands in for one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!displayName_.empty()) setenv("DISPLAY", displayName_.c_str(), 1);
    execl("./zindelo", "zindelo", static_cast<char*>(nullptr));
    _exit(127);
  }
  launched_ = Clock::now();
  return pid_ > 0;
}

// The title as the window manager reads it: _NET_WM_NAME, else WM_NAME. (xdotool's search
// does not read the UTF-8 WM_NAME that the program's windows carry in a C locale.)
static std::string WindowTitle(Display* dpy, Window window) {
  std::string title;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom net_name = XInternAtom(dpy, "_NET_WM_NAME", False);
  if (XGetWindowProperty(dpy, window, net_name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) == Success && data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  if (title.empty()) {
    XTextProperty text{};
    if (XGetWMName(dpy, window, &text) != 0 && text.value != nullptr) {
      title.assign(reinterpret_cast<char*>(text.value), text.nitems);
      XFree(text.value);
    }
  }
  return title;
}

// The process that made the window, as it declares itself (_NET_WM_PID); -1 when unknown.
static long WindowPid(Display* dpy, Window window) {
  long pid = -1;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success && data != nullptr) {
    if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

std::optional<PlayerSession::Mapped> PlayerSession::NextMap(Clock::time_point deadline) {
  Display* dpy = Dpy(display_);
  const int fd = ConnectionNumber(dpy);
  while (Clock::now() < deadline && Running()) {
    while (XPending(dpy) > 0) {
      XEvent event{};
      XNextEvent(dpy, &event);
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      const long owner = WindowPid(dpy, event.xmap.window);
      if (owner != pid_ && (owner == -1 || getpgid(static_cast<pid_t>(owner)) != pid_)) continue;
      return Mapped{event.xmap.window, Clock::now() - launched_};
    }
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(fd, &ready);
    timeval wait{0, 20 * 1000};
    select(fd + 1, &ready, nullptr, nullptr, &wait);
  }
  return std::nullopt;
}

// The viewable window titled so: the window itself or, under a window manager's frame, one
// of the windows inside it.
static Window Titled(Display* dpy, Window window, const std::string& title, int depth) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(dpy, window, &attributes) == 0 || attributes.map_state != IsViewable) return 0;
  if (WindowTitle(dpy, window) == title) return window;
  Window root = 0, parent = 0, found = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (depth > 0 && XQueryTree(dpy, window, &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count && found == 0; ++i) found = Titled(dpy, children[i], title, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<PlayerSession::Area> PlayerSession::Locate(const std::string& title) {
  Display* dpy = Dpy(display_);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<Area> found;
  if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) == 0) return found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    const Window window = Titled(dpy, children[i], title, 2);
    XWindowAttributes attributes{};
    if (window == 0 || XGetWindowAttributes(dpy, window, &attributes) == 0) continue;
    // Windows of this program only: made by it or by a process of its group.
    const long owner = WindowPid(dpy, window);
    if (owner != -1 && owner != pid_ && getpgid(static_cast<pid_t>(owner)) != pid_) continue;
    Area area;
    Window child = 0;
    area.id = window;
    if (XTranslateCoordinates(dpy, window, root, 0, 0, &area.left, &area.top, &child) == 0) continue;
    area.width = attributes.width;
    area.height = attributes.height;
    found = area;
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The program's window can be made anew while it runs (its id then changes), so every action
// looks for it again; the last one found stays when it is gone for good.
bool PlayerSession::Refind() {
  return FindWindow(Clock::now() + std::chrono::seconds(2));
}

bool PlayerSession::FindWindow(Clock::time_point deadline) {
  while (Clock::now() < deadline && Running()) {
    if (std::optional<Area> area = Locate("Zindelo")) {
      window_ = area->id;
      left_ = area->left;
      top_ = area->top;
      width_ = area->width;
      height_ = area->height;
      return true;
    }
    Pause(50);
  }
  return false;
}

std::optional<PlayerSession::Area> PlayerSession::WaitForWindow(const std::string& title,
                                                                std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline && Running()) {
    if (std::optional<Area> area = Locate(title)) return area;
    Pause(50);
  }
  return std::nullopt;
}

bool PlayerSession::Running() {
  if (pid_ <= 0 || status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

std::optional<int> PlayerSession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Running() && Clock::now() < deadline) Pause(20);
  Running();
  return status_;
}

void PlayerSession::Xdotool(const std::string& args) {
  const std::string display = displayName_.empty() ? "" : "DISPLAY=" + displayName_ + " ";
  RunCapture(display + "xdotool " + args + " 2>/dev/null");
}

void PlayerSession::MoveTo(int x, int y) {
  Refind();
  Xdotool("mousemove " + std::to_string(left_ + x) + " " + std::to_string(top_ + y));
}

// A player's click: the pointer rests on the spot for a few frames before the button goes down
// and stays down for a few frames, so that the game sees the hover, the press and the release.
void PlayerSession::Click(int x, int y) {
  MoveTo(x, y);
  Pause(200);
  Xdotool("mousedown 1");
  Pause(200);
  Xdotool("mouseup 1");
  // Off the menus and the tiles again, so that no hover changes what the next look sees.
  Pause(100);
  MoveTo(width_ / 2, height_ - 12);
}

void PlayerSession::Key(const std::string& name) {
  Refind();
  Xdotool("key --window " + std::to_string(window_) + " " + name);
}

void PlayerSession::Type(const std::string& name) { Xdotool("key " + name); }

void PlayerSession::KeyTo(unsigned long window, const std::string& name) {
  Xdotool("mousemove --window " + std::to_string(window) + " 20 20");
  Pause(100);
  Xdotool("key --window " + std::to_string(window) + " " + name);
}

void PlayerSession::CloseWindow() {
  Refind();
  CloseWindow(window_);
}

void PlayerSession::Terminate() {
  if (pid_ > 0) kill(pid_, SIGTERM);
}

void PlayerSession::DestroyWindowFromOutside() {
  Refind();
  XDestroyWindow(Dpy(display_), window_);
  XFlush(Dpy(display_));
}

void PlayerSession::CloseWindow(unsigned long window) {
  Display* dpy = Dpy(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, window, False, NoEventMask, &event);
  XFlush(dpy);
}

Screenshot PlayerSession::Shot() {
  Refind();
  return ShotOf({window_, left_, top_, width_, height_});
}

// What the screen shows in the area: read from the root window, as the player sees it.
Screenshot PlayerSession::ShotOf(const Area& area) {
  Display* dpy = Dpy(display_);
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), area.left, area.top, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<Rgb> pixels(static_cast<std::size_t>(area.width) * area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels[static_cast<std::size_t>(y) * area.width + x] = {Channel(p, image->red_mask),
                                                              Channel(p, image->green_mask),
                                                              Channel(p, image->blue_mask)};
    }
  XDestroyImage(image);
  return Screenshot(area.width, area.height, std::move(pixels));
}

void PlayerSession::ClickScreen(int x, int y) {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
  Pause(150);
  Xdotool("mousedown 1");
  Pause(150);
  Xdotool("mouseup 1");
}

Screenshot PlayerSession::WaitForScreen(std::chrono::milliseconds timeout,
                                        const std::function<bool(const Screenshot&)>& test, bool* passed) {
  const auto deadline = Clock::now() + timeout;
  Screenshot shot;
  *passed = false;
  do {
    shot = Shot();
    if (test(shot)) {
      *passed = true;
      break;
    }
    Pause(100);
  } while (Clock::now() < deadline && Running());
  return shot;
}
