// What the staged program costs on a desktop, as a player meets it: how long it takes from the
// start of the process to the first picture of the main menu on the screen, and how much CPU,
// memory and how many threads the whole process takes on the idle main menu and during a dealt
// game that nobody touches. The program runs on the X display of DISPLAY (bench/desktop_probe.sh
// starts a private Xvfb); the screen is read back from the X server and the menus are driven with
// real pointer events (xdotool, through XTEST).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

void Pause(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  in >> a >> b >> c;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", a, b, c);
  return text;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// ---- The screen

struct Rgb {
  int r, g, b;
};

class ScreenImage {
 public:
  ScreenImage(int width, int height, std::vector<Rgb> pixels) : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const Rgb& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
  void WritePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width_ << " " << height_ << "\n255\n";
    for (const Rgb& p : pixels_) out << static_cast<char>(p.r) << static_cast<char>(p.g) << static_cast<char>(p.b);
  }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const unsigned long bits = mask >> shift;
  return static_cast<int>(((pixel >> shift) & bits) * 255 / bits);
}

struct Area {
  Window id = 0;
  int left = 0, top = 0, width = 0, height = 0;
};

long WindowPid(Display* dpy, Window window) {
  long pid = -1;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success && data != nullptr) {
    if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// The largest viewable top-level window that the process made: the main dialog.
std::optional<Area> MainWindowOf(Display* dpy, pid_t pid) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<Area> found;
  if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) == 0) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
    if (WindowPid(dpy, children[i]) != pid) continue;
    if (found && attributes.width * attributes.height <= found->width * found->height) continue;
    Area area;
    Window child = 0;
    area.id = children[i];
    if (XTranslateCoordinates(dpy, children[i], root, 0, 0, &area.left, &area.top, &child) == 0) continue;
    area.width = attributes.width;
    area.height = attributes.height;
    found = area;
  }
  if (children != nullptr) XFree(children);
  return found;
}

// What the screen shows in the area, read from the root window as the player sees it.
std::optional<ScreenImage> Shot(Display* dpy, const Area& area) {
  XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), area.left, area.top, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  std::vector<Rgb> pixels(static_cast<size_t>(area.width) * area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels[static_cast<size_t>(y) * area.width + x] = {Channel(p, image->red_mask), Channel(p, image->green_mask),
                                                         Channel(p, image->blue_mask)};
    }
  XDestroyImage(image);
  return ScreenImage(area.width, area.height, std::move(pixels));
}

// ---- What the game's screens look like

// The menu screen's first frame: the background picture over the whole window, with the
// "Timer" label and the empty time bar at the top left. The titles of the menu are not drawn
// yet: they fade in during the first half second of frames.
bool MenuScreenDrawn(const ScreenImage& s) {
  const int lit = s.Count(0, 0, s.width(), s.height(), [](const Rgb& p) { return p.r + p.g + p.b > 60; });
  if (lit < s.width() * s.height() * 9 / 10) return false;
  // The "Timer" label, black glyphs at (10, 13) on the lighter background.
  return s.Count(10, 13, 55, 30, [](const Rgb& p) { return p.r + p.g + p.b < 90; }) > 20;
}

// The menu font's gold glyph face.
bool MenuGlyph(const Rgb& p) { return p.r > 235 && p.g > 200 && p.g < 240 && p.b < 140; }

// The menus stand centred on the width, from a third of the height down, one item every 40 px.
int TitleInk(const ScreenImage& s, int item) {
  const int cx = s.width() / 2, top = s.height() / 3 + 40 * item;
  return s.Count(cx - 120, top, cx + 120, top + 30, MenuGlyph);
}

bool TitleAt(const ScreenImage& s, int item) {
  const int cx = s.width() / 2, top = s.height() / 3 + 40 * item;
  return s.Count(cx - 60, top, cx, top + 30, MenuGlyph) > 10 && s.Count(cx, top, cx + 60, top + 30, MenuGlyph) > 10;
}

bool MainMenuTitlesDrawn(const ScreenImage& s) {
  for (int item = 0; item < 6; ++item)
    if (!TitleAt(s, item)) return false;
  return true;
}

bool LevelMenuTitlesDrawn(const ScreenImage& s) {
  for (int item = 0; item < 4; ++item)
    if (!TitleAt(s, item)) return false;
  return TitleInk(s, 4) == 0 && TitleInk(s, 5) == 0;
}

bool NoTitles(const ScreenImage& s) {
  for (int item = 0; item < 6; ++item)
    if (TitleInk(s, item) > 0) return false;
  return true;
}

// ---- The process

struct ProcessFigures {
  long ticks = 0;  // user and system time of all threads, in clock ticks
  double rssMb = 0;
  int threads = 0;
};

std::optional<ProcessFigures> ReadProcess(pid_t pid) {
  ProcessFigures f;
  {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The command name is in brackets and may hold spaces: fields are counted after it.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::atol(field.c_str());
      if (i == 15) stime = std::atol(field.c_str());
    }
    f.ticks = utime + stime;
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      f.rssMb = kb / 1024.0;
    } else if (key == "Threads:") {
      status >> f.threads;
    }
    status.ignore(1 << 16, '\n');
  }
  return f;
}

// CPU time per thread ("<tid> <name>", "main" for the first thread), in clock ticks.
std::map<std::string, long> ThreadTicks(pid_t pid) {
  std::map<std::string, long> ticks;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    const std::string tid = task.path().filename().string();
    std::ifstream in(task.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    const size_t open = line.find('('), close = line.rfind(')');
    std::string name = std::atol(tid.c_str()) == pid ? "main" : line.substr(open + 1, close - open - 1);
    // Numbered worker threads of one pool count as one name.
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    long sum = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
      if (i == 14 || i == 15) sum += std::atol(field.c_str());
    ticks[tid + " " + name] = sum;
  }
  return ticks;
}

// The mappings of the process that hold most of its resident memory: "name size_mb, ...".
std::string LargestMappings(pid_t pid, size_t count) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::map<std::string, long> kb;
  std::string line, name;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first == "Rss:") {
      long value = 0;
      fields >> value;
      kb[name] += value;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      // "start-end perms offset dev inode [path]"
      std::string perms, offset, dev, inode, path;
      fields >> perms >> offset >> dev >> inode;
      std::getline(fields, path);
      path.erase(0, path.find_first_not_of(' '));
      name = path.empty() ? "[anonymous]" : path.substr(path.rfind('/') + 1);
    }
  }
  std::vector<std::pair<long, std::string>> ranked;
  for (const auto& [n, v] : kb) ranked.emplace_back(v, n);
  std::sort(ranked.rbegin(), ranked.rend());
  std::string text;
  for (size_t i = 0; i < ranked.size() && i < count; ++i) {
    char part[160];
    std::snprintf(part, sizeof part, "%s%s %.1f", i ? ", " : "", ranked[i].second.c_str(), ranked[i].first / 1024.0);
    text += part;
  }
  return text;
}

class Probe {
 public:
  Probe(std::string stage, std::string dump) : stage_(std::move(stage)), dump_(std::move(dump)) {
    XSetErrorHandler(IgnoreXError);
    // A server that has just started may not take connections yet.
    for (int i = 0; i < 50 && dpy_ == nullptr; ++i) {
      dpy_ = XOpenDisplay(nullptr);
      if (dpy_ == nullptr) Pause(100ms);
    }
  }
  ~Probe() {
    Stop();
    if (dpy_ != nullptr) XCloseDisplay(dpy_);
  }
  bool connected() const { return dpy_ != nullptr; }

  // Starts the program in its folder as a player does: no settings of its own in the environment.
  bool Start() {
    // The pointer rests outside the program's window, so that no menu item takes the focus.
    Xdotool("mousemove " + std::to_string(DisplayWidth(dpy_, 0) - 5) + " " + std::to_string(DisplayHeight(dpy_, 0) - 5));
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      if (chdir(stage_.c_str()) != 0) _exit(126);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      execl("./zindelo", "zindelo", static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid_ > 0;
  }

  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    return true;
  }

  // Ends the program: a termination request first (it closes its windows and ends cleanly),
  // then the whole process group.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100 && Running(); ++i) Pause(50ms);
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

  // Milliseconds from the start of the process until the screen passes the test; none when it
  // never does within the timeout. The window is looked for afresh before each look.
  std::optional<double> WaitFor(const std::function<bool(const ScreenImage&)>& test, std::chrono::milliseconds timeout,
                                const char* what) {
    const auto deadline = Clock::now() + timeout;
    std::optional<ScreenImage> last;
    while (Clock::now() < deadline && Running()) {
      if (std::optional<Area> area = MainWindowOf(dpy_, pid_)) {
        area_ = *area;
        if (!window_ms_) window_ms_ = MsSince(started_);
        last = Shot(dpy_, *area);
        if (last && test(*last)) {
          if (!dump_.empty()) last->WritePpm(dump_ + "/" + what + ".ppm");
          return MsSince(started_);
        }
      }
      Pause(5ms);
    }
    std::fprintf(stderr, "desktop_probe: %s not seen (%s)\n", what, Running() ? "the program still runs" : "the program ended");
    if (last && !dump_.empty()) last->WritePpm(dump_ + "/" + what + "_missed.ppm");
    return std::nullopt;
  }

  // A player's click on a point of the window: the pointer rests there before the button goes
  // down and while it is down, so that the game sees the hover, the press and the release; then
  // it leaves for a spot below the board.
  void Click(int x, int y) {
    MoveTo(x, y);
    Pause(200ms);
    Xdotool("mousedown 1");
    Pause(200ms);
    Xdotool("mouseup 1");
    Pause(100ms);
    MoveTo(area_.width / 2, area_.height - 12);
  }
  void ClickTitle(int item) { Click(area_.width / 2, area_.height / 3 + 40 * item + 12); }

  void MoveTo(int x, int y) { Xdotool("mousemove " + std::to_string(area_.left + x) + " " + std::to_string(area_.top + y)); }

  std::optional<double> window_ms() const { return window_ms_; }
  pid_t pid() const { return pid_; }
  int width() const { return area_.width; }
  std::optional<ScreenImage> ShotNow() { return Shot(dpy_, area_); }

 private:
  static void Xdotool(const std::string& args) {
    const std::string command = "xdotool " + args + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "desktop_probe: failed: %s\n", command.c_str());
  }

  std::string stage_, dump_;
  Display* dpy_ = nullptr;
  pid_t pid_ = -1;
  Clock::time_point started_;
  Area area_;
  std::optional<double> window_ms_;
};

struct Load {
  double cpuPct = 0;
  ProcessFigures end;
  std::string busiest;  // the threads that took most of the time
};

// The process's CPU share of one core over the period, and its figures at the end of it.
std::optional<Load> Measure(pid_t pid, std::chrono::seconds period) {
  std::optional<ProcessFigures> before = ReadProcess(pid);
  std::map<std::string, long> threadsBefore = ThreadTicks(pid);
  const auto t0 = Clock::now();
  Pause(period);
  std::optional<ProcessFigures> after = ReadProcess(pid);
  std::map<std::string, long> threadsAfter = ThreadTicks(pid);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  if (!before || !after) return std::nullopt;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  Load load;
  load.cpuPct = 100.0 * static_cast<double>(after->ticks - before->ticks) / tick / seconds;
  load.end = *after;
  std::map<std::string, long> byName;
  for (const auto& [key, ticks] : threadsAfter) {
    auto it = threadsBefore.find(key);
    byName[key.substr(key.find(' ') + 1)] += ticks - (it == threadsBefore.end() ? 0 : it->second);
  }
  std::vector<std::pair<long, std::string>> ranked;
  for (const auto& [name, ticks] : byName) ranked.emplace_back(ticks, name);
  std::sort(ranked.rbegin(), ranked.rend());
  for (size_t i = 0; i < ranked.size() && i < 4 && ranked[i].first > 0; ++i) {
    char part[96];
    std::snprintf(part, sizeof part, "%s%s %.1f", i ? ", " : "", ranked[i].second.c_str(),
                  100.0 * static_cast<double>(ranked[i].first) / tick / seconds);
    load.busiest += part;
  }
  return load;
}

int Threads(pid_t pid, const char* prefix) {
  int n = 0;
  for (const auto& [key, ticks] : ThreadTicks(pid))
    if (key.find(std::string(" ") + prefix) != std::string::npos) ++n;
  return n;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string List(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : " ") + std::to_string(static_cast<long>(v + 0.5));
  return text;
}

int Usage() {
  std::fprintf(stderr,
               "usage: desktop_probe [--stage DIR] [--starts N] [--seconds S] [--dump DIR]\n"
               "  Runs the staged program on the X display of DISPLAY (see bench/desktop_probe.sh).\n"
               "  --dump DIR writes the screens it waited for as PPM pictures into DIR.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string stage = ZINDELO_STAGE_DIR, dump;
  int starts = 5, seconds = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--stage") stage = argv[++i];
    else if (arg == "--starts") starts = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--seconds") seconds = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--dump") dump = argv[++i];
    else return Usage();
  }
  if (access((stage + "/zindelo").c_str(), X_OK) != 0) {
    std::fprintf(stderr, "desktop_probe: no program at %s/zindelo\n", stage.c_str());
    return 1;
  }
  std::printf("load_average_start %s\n", LoadAverage().c_str());
  std::fflush(stdout);

  // Starts: the time to the first menu frame, to the window, and to the menu's titles.
  std::vector<double> first, window, titles;
  std::optional<Probe> kept;
  for (int run = 0; run < starts; ++run) {
    std::optional<Probe>& probe = kept;
    probe.emplace(stage, dump);
    if (!probe->connected()) {
      std::fprintf(stderr, "desktop_probe: no X display (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
      return 1;
    }
    if (!probe->Start()) return 1;
    std::optional<double> menu = probe->WaitFor(MenuScreenDrawn, 30s, "menu_first_frame");
    std::optional<double> ready = menu ? probe->WaitFor(MainMenuTitlesDrawn, 10s, "menu_titles") : std::nullopt;
    if (!menu || !ready) return 1;
    first.push_back(*menu);
    window.push_back(probe->window_ms().value_or(*menu));
    titles.push_back(*ready);
    if (run + 1 < starts) probe.reset();
  }
  std::printf("startup_ms %.0f (starts: %s)\n", Median(first), List(first).c_str());
  std::printf("window_ms %.0f (the window on the screen)\n", Median(window));
  std::printf("menu_titles_ms %.0f (the six titles faded in)\n", Median(titles));
  std::fflush(stdout);

  // The last start goes on: the idle main menu, then a dealt board of PinYin, Easy.
  Probe& probe = *kept;
  const pid_t pid = probe.pid();
  Pause(2s);
  std::optional<Load> menu = Measure(pid, std::chrono::seconds(seconds));
  if (!menu) return 1;
  const int llvmpipe = Threads(pid, "llvmpipe");
  std::printf("menu_cpu_pct %.1f (threads: %s)\n", menu->cpuPct, menu->busiest.c_str());
  std::printf("menu_rss_mb %.1f (largest: %s)\n", menu->end.rssMb, LargestMappings(pid, 6).c_str());
  std::printf("threads %d (llvmpipe: %d)\n", menu->end.threads, llvmpipe);
  std::fflush(stdout);

  probe.ClickTitle(0);  // PinYin
  if (!probe.WaitFor(LevelMenuTitlesDrawn, 10s, "level_menu")) return 1;
  Pause(900ms);  // the menu takes no input until its titles have faded in
  probe.ClickTitle(0);  // Easy
  if (!probe.WaitFor(NoTitles, 10s, "level_menu_gone")) return 1;
  std::optional<ScreenImage> before = probe.ShotNow();
  if (!before) return 1;
  probe.Click(probe.width() - 320, 22);  // Start, the leftmost toolbar button
  // The tiles cover a good share of the board area below the toolbar.
  auto dealt = [&](const ScreenImage& s) {
    int changed = 0;
    for (int y = 60; y < std::min(500, s.height()); ++y)
      for (int x = 0; x < s.width(); ++x) {
        const Rgb &a = before->at(x, y), &b = s.at(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
      }
    return changed > (500 - 60) * s.width() / 4;
  };
  if (!probe.WaitFor(dealt, 10s, "board")) return 1;
  Pause(2s);
  std::optional<Load> game = Measure(pid, std::chrono::seconds(seconds));
  if (!game) return 1;
  std::printf("game_cpu_pct %.1f (threads: %s)\n", game->cpuPct, game->busiest.c_str());
  std::printf("game_rss_mb %.1f (largest: %s)\n", game->end.rssMb, LargestMappings(pid, 6).c_str());
  std::printf("game_threads %d\n", game->end.threads);
  std::printf("load_average_end %s\n", LoadAverage().c_str());
  return 0;
}
