// The staged program's data damaged one thing at a time: the main dialog runs modally with the
// real game and engine (headless) on a copy of the staged folder, a player's clicks choose
// PinYin and Easy, and every damage ends in the message that names it, the level menu or the
// set-up failing as it should, and a program that still closes at once.
#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_testing.h"
#include "engine/hge.h"
#include "game/link_game.h"
#include "pack_password.h"
#include "res/program_resources.h"
#include "shell/app_messages.h"
#include "shell/tandu_single_app_dlg.h"
#include "speechapi/speechapi_testing.h"
#include "win32/message_box_hook.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr UINT WM_TICK = WM_APP + 2;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A copy of the staged folder (the dictionary is shared, it is only read).
class StageCopy {
 public:
  StageCopy() {
    char folder[] = "/tmp/zindelo-damaged-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    path_ = folder;
    const fs::path stage = ZINDELO_STAGE_DIR;
    for (const auto& item : fs::directory_iterator(stage)) {
      const fs::path to = path_ / item.path().filename();
      if (item.path().filename() == "dictionary") {
        fs::create_directory_symlink(item.path(), to);
      } else {
        fs::copy(item.path(), to, fs::copy_options::recursive);
      }
    }
  }
  ~StageCopy() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

  // Gives every pack entry whose name starts with `prefix` new bytes, encrypted as the packs
  // are; or, without bytes, takes the entries out. True when at least one entry was changed.
  bool ChangePackEntries(const std::string& prefix, const std::string* bytes) {
    int changed = 0;
    std::string password;
    for (const wchar_t* p = kPackPassword; *p != 0; ++p) password.push_back(static_cast<char>(*p));
    for (const auto& item : fs::directory_iterator(path_ / "gameres")) {
      int error = 0;
      zip_t* archive = zip_open(item.path().c_str(), 0, &error);
      if (archive == nullptr) return false;
      const zip_int64_t count = zip_get_num_entries(archive, 0);
      for (zip_int64_t i = 0; i < count; ++i) {
        const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (name.rfind(prefix, 0) != 0) continue;
        const auto index = static_cast<zip_uint64_t>(i);
        if (bytes == nullptr) {
          if (zip_delete(archive, index) != 0) return false;
        } else {
          zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
          if (zip_file_replace(archive, index, source, 0) != 0 ||
              zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password.c_str()) != 0) {
            return false;
          }
        }
        ++changed;
      }
      if (zip_close(archive) != 0) return false;
    }
    return changed > 0;
  }

 private:
  fs::path path_;
};

struct Box {
  HWND owner;
  std::wstring text;
  std::wstring caption;
};

// The main dialog with a tick: each tick moves the pointer over the first menu item of the
// engine window and presses or releases the left button there, until the test says stop.
class ClickingDlg : public CTanduSingleAppDlg {
 public:
  std::function<bool()> stop;  // true: close the dialog
  double destroySeconds = -1;
  int ticks = 0;

  BOOL OnInitDialog() override {
    BOOL result = CTanduSingleAppDlg::OnInitDialog();
    const HWND self = m_hWnd;
    ticker_ = std::thread([this, self] {
      while (!done_.load()) {
        PostMessageW(self, WM_TICK, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
    });
    return result;
  }
  BOOL DestroyWindow() override {
    done_.store(true);
    if (ticker_.joinable()) ticker_.join();
    const auto start = Clock::now();
    BOOL result = CTanduSingleAppDlg::DestroyWindow();
    destroySeconds = SecondsSince(start);
    return result;
  }

 protected:
  LRESULT OnTick(WPARAM, LPARAM) {
    if (closing_) return 0;
    if (stop()) {
      closing_ = true;
      PostMessage(WM_CLOSE);
      return 0;
    }
    HWND engine = g_pGame && g_pGame->m_pHGE ? g_pGame->m_pHGE->System_GetStateHwnd(HGE_HWND) : nullptr;
    if (engine == nullptr) return 0;
    // PinYin tops the main menu and Easy the level menu, both a third of the way down.
    RECT rc{};
    ::GetClientRect(engine, &rc);
    const LPARAM at = MAKELPARAM(rc.right / 2, rc.bottom / 3 + 12);
    if (++ticks % 2 == 1) {
      PostMessageW(engine, WM_MOUSEMOVE, 0, at);
      PostMessageW(engine, WM_LBUTTONDOWN, MK_LBUTTON, at);
    } else {
      PostMessageW(engine, WM_LBUTTONUP, 0, at);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::thread ticker_;
  std::atomic<bool> done_{false};
  bool closing_ = false;
};

BEGIN_MESSAGE_MAP(ClickingDlg, CTanduSingleAppDlg)
  ON_MESSAGE(WM_TICK, ClickingDlg::OnTick)
END_MESSAGE_MAP()

std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 700; ++i) bytes.push_back(static_cast<char>(0x80 + (i * 37) % 128));
  return bytes;
}

struct Damage {
  const char* name;
  std::function<bool(StageCopy&)> apply;
  // The text of the one box that tells the player; a word list drawn at random is named by
  // the text around its number.
  std::wstring before;
  std::wstring after;
  bool setUpFails;  // the box comes from the set-up, without owner, and no level is chosen
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::vector<Damage> Damages() {
  static const std::string garbage = Garbage();
  static const std::string mark("\xFF\xFE", 2);
  const std::wstring list = L"The word list LevelChar_1_0_";
  const std::wstring unread = L".txt cannot be read. Please reinstall this program.";
  return {
      {"GarbageWordLists", [](StageCopy& s) { return s.ChangePackEntries("LevelChar_1_0_", &garbage); }, list, unread,
       false},
      {"WordListsOfOnlyTheMark", [](StageCopy& s) { return s.ChangePackEntries("LevelChar_1_0_", &mark); }, list,
       unread, false},
      {"MissingWordLists", [](StageCopy& s) { return s.ChangePackEntries("LevelChar_1_0_", nullptr); }, list, unread,
       false},
      {"MissingGameCfg", [](StageCopy& s) { return fs::remove(s.path() / "GameCfg.ini"); },
       L"No word list is set for this level: GameCfg.ini lacks MaxChar0 or gives 0.", L"", false},
      {"MissingTileAtlas", [](StageCopy& s) { return s.ChangePackEntries("VorrelElement.png", nullptr); },
       L"The tile picture VorrelElement.png cannot be loaded. Please reinstall this program.", L"", false},
      {"DamagedMenuFont", [](StageCopy& s) { return s.ChangePackEntries("english.fnt", &garbage); },
       L"Load resource failed！please reinstall this program！", L"", true},
  };
}

class DamagedStage : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(copy_.path().empty());
    ASSERT_TRUE(GetParam().apply(copy_));
    RegisterProgramResources();
    engine_testing::SetProgramFolder(copy_.path().string());
    speechapi_testing::Reset();
    speechapi_testing::RecordSpeech(true);
    speechapi_testing::SetTokenFile(std::string(ZINDELO_STAGE_DIR) + "/SpeechVoices.ini");
    CoInitialize(nullptr);
    Win32SetMessageBoxHook([this](HWND owner, const wchar_t* text, const wchar_t* caption, UINT) {
      boxes_.push_back({owner, text, caption});
      return IDOK;
    });
  }
  void TearDown() override {
    Win32SetMessageBoxHook(nullptr);
    CoUninitialize();
    speechapi_testing::Reset();
    engine_testing::SetProgramFolder("");
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  StageCopy copy_;
  std::vector<Box> boxes_;
};

TEST_P(DamagedStage, TellsThePlayerWhatIsMissingAndStillClosesAtOnce) {
  const Damage& d = GetParam();
  ClickingDlg dlg;
  const auto start = Clock::now();
  // Clicks go on until the player has been told twice (a failed level choice leaves the level
  // menu, so Easy is chosen again), or once by a failed set-up, or for 30 s at most.
  const size_t told = d.setUpFails ? 1 : 2;
  HWND hwnd = nullptr;
  dlg.stop = [&] {
    hwnd = dlg.m_hWnd;
    return boxes_.size() >= told || SecondsSince(start) > 30.0;
  };
  dlg.DoModal();

  ASSERT_GE(boxes_.size(), told) << "messages after " << dlg.ticks << " clicks";
  const Box& box = boxes_.front();
  EXPECT_EQ(box.caption, L"Error");
  ASSERT_GE(box.text.size(), d.before.size() + d.after.size());
  EXPECT_EQ(box.text.substr(0, d.before.size()), d.before) << std::string(box.text.begin(), box.text.end());
  EXPECT_EQ(box.text.substr(box.text.size() - d.after.size()), d.after);
  if (d.setUpFails) {
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(boxes_.size(), 1u);
  }
  for (const Box& b : boxes_) {
    EXPECT_EQ(b.text.substr(0, d.before.size()), d.before);
    if (!d.setUpFails) {
      EXPECT_EQ(b.owner, hwnd);
    }
  }
  // Closing stops the game thread (or, after a failed set-up, finds none to wait for): far
  // from the 101 waits (5 s), on a loaded machine too.
  EXPECT_GE(dlg.destroySeconds, 0.0);
  EXPECT_LT(dlg.destroySeconds, 2.5);
  EXPECT_EQ(g_pGame, nullptr);
}

INSTANTIATE_TEST_SUITE_P(OneDamageEach, DamagedStage, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
