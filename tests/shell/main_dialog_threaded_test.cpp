// The main dialog run modally with the real game, engine and speech voices (headless): its
// start-up, the three requests of the game thread and the ways it ends.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/zevoda_zira_rudazu.h"
#include "engine/engine_testing.h"
#include "game/controls/speech_request.h"
#include "game/link_game.h"
#include "res/program_resources.h"
#include "shell/app_messages.h"
#include "shell/tandu_single_app_dlg.h"
#include "speechapi/speechapi_testing.h"
#include "win32/message_box_hook.h"

namespace {

constexpr UINT WM_PROBE = WM_APP + 1;

struct Box {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
  bool dialogVisible;
};

// The main dialog with probes: a step run after its initialisation, a step run when the probe
// message arrives, and a record of the About box being open.
class ProbeDlg : public CTanduSingleAppDlg {
 public:
  std::function<void(ProbeDlg&)> afterInit;
  std::function<void(ProbeDlg&)> onProbe;
  bool inAbout = false;
  int aboutShown = 0;
  bool destroyedWithGame = false;

  BOOL OnInitDialog() override {
    BOOL result = CTanduSingleAppDlg::OnInitDialog();
    if (afterInit) afterInit(*this);
    return result;
  }
  BOOL DestroyWindow() override {
    if (m_hWnd) destroyedWithGame = g_pGame != nullptr;
    return CTanduSingleAppDlg::DestroyWindow();
  }

 protected:
  LRESULT OnProbe(WPARAM, LPARAM) {
    if (onProbe) onProbe(*this);
    return 0;
  }
  LRESULT OnAbout(WPARAM wParam, LPARAM lParam) {
    inAbout = true;
    ++aboutShown;
    LRESULT result = OnShowAbout(wParam, lParam);
    inAbout = false;
    return result;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeDlg, CTanduSingleAppDlg)
  ON_MESSAGE(WM_PROBE, ProbeDlg::OnProbe)
  ON_MESSAGE(WM_SHOW_ABOUT, ProbeDlg::OnAbout)
END_MESSAGE_MAP()

class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProgramResources();
    engine_testing::SetProgramFolder(ZINDELO_STAGE_DIR);
    speechapi_testing::Reset();
    speechapi_testing::RecordSpeech(true);
    speechapi_testing::SetTokenFile(std::string(ZINDELO_STAGE_DIR) + "/SpeechVoices.ini");
    CoInitialize(nullptr);
    Win32SetMessageBoxHook([this](HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
      boxes_.push_back({owner, text, caption, type, dlg_ && dlg_->m_hWnd && IsWindowVisible(dlg_->m_hWnd)});
      int answer = IDOK;
      if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
      }
      return answer;
    });
  }
  void TearDown() override {
    Win32SetMessageBoxHook(nullptr);
    dlg_ = nullptr;
    CoUninitialize();
    speechapi_testing::Reset();
    engine_testing::SetProgramFolder("");
    // A quit confirmed in the dialog stays posted for the loops outside it.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  std::vector<Box> QuitBoxes() const {
    std::vector<Box> out;
    for (const Box& b : boxes_) {
      if (b.caption == L"Information") out.push_back(b);
    }
    return out;
  }

  ProbeDlg* dlg_ = nullptr;
  std::vector<Box> boxes_;
  std::deque<int> answers_;
};

}  // namespace

TEST_F(MainDialog, StartsTheGameAtTheTopLeftAndQuitsOnlyWhenConfirmed) {
  ProbeDlg dlg;
  dlg_ = &dlg;
  RECT rect{};
  std::wstring caption;
  HWND hwnd = nullptr;
  bool gameForDialog = false, gameAfterNo = false;
  dlg.afterInit = [&](ProbeDlg& d) {
    hwnd = d.m_hWnd;
    d.GetWindowRect(&rect);
    CString text;
    d.GetWindowText(text);
    caption = text.GetString();
    gameForDialog = g_pGame != nullptr && g_pGame->m_hwndParent == d.m_hWnd;
    d.PostMessage(WM_QUIT_GAME);
    d.PostMessage(WM_PROBE);
    d.PostMessage(WM_QUIT_GAME);
  };
  dlg.onProbe = [&](ProbeDlg&) { gameAfterNo = g_pGame != nullptr && IsWindowVisible(hwnd); };
  answers_ = {IDNO, IDYES};

  EXPECT_EQ(dlg.DoModal(), -1);  // the loop ended on the quit message

  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right - rect.left, 896);
  EXPECT_EQ(rect.bottom - rect.top, 600);
  EXPECT_EQ(caption, L"Zindelo");
  EXPECT_TRUE(gameForDialog);
  EXPECT_TRUE(gameAfterNo) << "No leaves the game running";
  std::vector<Box> quit = QuitBoxes();
  ASSERT_EQ(quit.size(), 2u);
  for (const Box& b : quit) {
    EXPECT_EQ(b.owner, hwnd);
    EXPECT_EQ(b.text, L"Are you sure want to quit?");
    EXPECT_EQ(b.type, static_cast<UINT>(MB_YESNO));
  }
  // The shutdown order of DestroyWindow ran with the game still there.
  EXPECT_TRUE(dlg.destroyedWithGame);
  EXPECT_EQ(g_pGame, nullptr);
  EXPECT_EQ(dlg.m_pDicManager, nullptr);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Esc asks the question of the game's Exit and Enter is no command of the dialog, whether the
// key reaches the dialog or the engine's window in it; the close box ends the dialog at once.
TEST_F(MainDialog, EscAsksBeforeQuittingEnterDoesNothingAndTheCloseBoxEndsAtOnce) {
  constexpr LPARAM kRepeat = 1 << 30;
  struct Case {
    const char* what;
    WPARAM key;  // 0: none
    bool toEngine;
    LPARAM flags;
    int answer;
    std::size_t questions;
    INT_PTR result;  // after the key, then the close box unless the program quit
  } cases[] = {
      {"Esc answered No", VK_ESCAPE, false, 1, IDNO, 1, IDCANCEL},
      {"Esc in the engine window answered Yes", VK_ESCAPE, true, 1, IDYES, 1, -1},
      {"Esc held down", VK_ESCAPE, true, 1 | kRepeat, IDYES, 0, IDCANCEL},
      {"Enter", VK_RETURN, false, 1, IDYES, 0, IDCANCEL},
      {"Enter in the engine window", VK_RETURN, true, 1, IDYES, 0, IDCANCEL},
      {"close box", 0, false, 0, IDYES, 0, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    answers_ = {c.answer};
    ProbeDlg dlg;
    dlg_ = &dlg;
    bool runningAfterKey = false;
    dlg.afterInit = [&](ProbeDlg& d) {
      HWND target = c.toEngine ? g_pGame->m_pHGE->System_GetStateHwnd(HGE_HWND) : d.m_hWnd;
      ASSERT_NE(target, nullptr);
      if (c.key) PostMessageW(target, WM_KEYDOWN, c.key, c.flags);
      d.PostMessage(WM_PROBE);
    };
    dlg.onProbe = [&](ProbeDlg& d) {
      runningAfterKey = g_pGame != nullptr && IsWindowVisible(d.m_hWnd);
      // A quit, once posted, is taken after the messages before it.
      if (c.result != -1) d.PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(dlg.DoModal(), c.result);
    std::vector<Box> quit = QuitBoxes();
    ASSERT_EQ(quit.size(), c.questions);
    if (!quit.empty()) {
      EXPECT_EQ(quit[0].text, L"Are you sure want to quit?");
      EXPECT_EQ(quit[0].type, static_cast<UINT>(MB_YESNO));
    }
    MSG msg;
    EXPECT_EQ(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.result == -1);
    if (c.result != -1) {
      EXPECT_TRUE(runningAfterKey) << "the game goes on";
    }
    EXPECT_TRUE(dlg.destroyedWithGame);
    EXPECT_EQ(g_pGame, nullptr);
    EXPECT_EQ(dlg.m_pDicManager, nullptr);
    dlg_ = nullptr;
  }
}

TEST_F(MainDialog, SpeaksTheTextsHandedOverByTheTilesAndAnswersOne) {
  ProbeDlg dlg;
  dlg_ = &dlg;
  wchar_t shared[kSpeechBufferChars] = {};
  wchar_t stray[kSpeechBufferChars] = L"\x4F60";
  LRESULT nullResult = 0, strayResult = 0;
  bool ready = false, secondPosted = false;
  dlg.afterInit = [&](ProbeDlg& d) {
    ready = d.m_tts.m_bReady;
    nullResult = d.SendMessage(WM_SPEAK_TEXT, 0, 0);
    EXPECT_TRUE(PostSpeechRequest(d.m_hWnd, shared, L"\x8C22\x8C22"));
    d.PostMessage(WM_PROBE);
  };
  dlg.onProbe = [&](ProbeDlg& d) {
    // The first text has been taken, so the buffer is free for the next tile.
    secondPosted = PostSpeechRequest(d.m_hWnd, shared, L"\x5B66\x4E60");
    // A text that was not handed over is not read.
    strayResult = d.SendMessage(WM_SPEAK_TEXT, reinterpret_cast<WPARAM>(stray), 0);
    d.PostMessage(WM_CLOSE);
  };
  // Without data beside the test program the dictionary finds nothing: the voices speak.
  dlg.DoModal();
  ASSERT_TRUE(ready) << "the staged voice tokens";
  EXPECT_EQ(nullResult, 1);
  EXPECT_EQ(strayResult, 1);
  EXPECT_TRUE(secondPosted);
  ASSERT_TRUE(speechapi_testing::WaitUntilDone(dlg.m_tts.m_pVoice, 10000));
  std::vector<std::wstring> spoken;
  for (const auto& s : speechapi_testing::TakeSpokenTexts()) spoken.push_back(s.text);
  EXPECT_EQ(spoken, (std::vector<std::wstring>{L"\x8C22\x8C22", L"\x5B66\x4E60"}));
}

TEST_F(MainDialog, AFailedSpeechSetUpShowsItsTextOnceBeforeTheWindowAndTheGameStillStarts) {
  speechapi_testing::SetTokenFile("/nonexistent/zindelo/SpeechVoices.ini");
  ProbeDlg dlg;
  dlg_ = &dlg;
  bool game = false;
  std::wstring error;
  dlg.afterInit = [&](ProbeDlg& d) {
    game = g_pGame != nullptr;
    error = d.m_tts.m_szError;
    d.PostMessage(WM_CLOSE);
  };
  dlg.DoModal();
  ASSERT_FALSE(error.empty());
  int shown = 0;
  for (const Box& b : boxes_) {
    if (b.text == error) {
      ++shown;
      EXPECT_FALSE(b.dialogVisible);
      EXPECT_EQ(b.type, static_cast<UINT>(MB_OK));
    }
  }
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(game);
}

namespace {
ProbeDlg* g_aboutProbe = nullptr;
bool g_aboutOpenAtTimer = false;
void CALLBACK EndAbout(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  g_aboutOpenAtTimer = g_aboutProbe && g_aboutProbe->inAbout;
  PostQuitMessage(0);
}
}  // namespace

TEST_F(MainDialog, ShowsTheAboutBoxModallyWhileTheDialogGoesOnDispatching) {
  ProbeDlg dlg;
  dlg_ = &dlg;
  g_aboutProbe = &dlg;
  g_aboutOpenAtTimer = false;
  dlg.afterInit = [&](ProbeDlg& d) {
    d.PostMessage(WM_SHOW_ABOUT);
    ::SetTimer(d.m_hWnd, 7, 50, &EndAbout);
  };
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.aboutShown, 1);
  EXPECT_TRUE(g_aboutOpenAtTimer) << "the timer ran inside the About box's loop";
  EXPECT_FALSE(dlg.inAbout);
  g_aboutProbe = nullptr;
}

// With the staged dictionary, a word tile's text plays that word's own recording; no voice is
// asked.
TEST_F(MainDialog, AWordTilePlaysTheWordsRecordingFromTheStagedDictionary) {
  ProbeDlg dlg;
  dlg_ = &dlg;
  wchar_t shared[kSpeechBufferChars] = {};
  std::wstring stage = L"";
  for (const char* p = ZINDELO_STAGE_DIR; *p; ++p) stage.push_back(static_cast<wchar_t>(*p));
  std::string played, expected;
  dlg.afterInit = [&](ProbeDlg& d) {
    // The dialog looks beside the test program; the staged folder holds the built data.
    d.m_pDicManager->SetCurrentPath(stage.data());
    const int sounds = d.m_pDicManager->LoadAllSoundFile();
    const int characters = d.m_pDicManager->LoadAllCharacterInfo();
    EXPECT_GT(sounds, 6000);
    EXPECT_GT(characters, 6000);
    if (sounds <= 6000 || characters <= 6000) {
      d.PostMessage(WM_CLOSE);  // end the dialog: a failure here must not leave it running
      return;
    }
    EXPECT_TRUE(PostSpeechRequest(d.m_hWnd, shared, L"\x94F6\x884C"));  // 银行, as the tile posts it
    d.PostMessage(WM_PROBE);
  };
  dlg.onProbe = [&](ProbeDlg& d) {
    std::string key = "\xD2\xF8\xD0\xD0";  // 银行 in code page 936
    _Sound_Item* item = nullptr;
    _Sound_Info* info = d.m_pDicManager->FindSound(key.data(), &item);
    unsigned char* buffer = nullptr;
    int length = info ? d.m_pDicManager->LoadSoundBuf(&buffer, info, item) : -1;
    if (length > 0 && d.m_pSoundBuf) {
      expected.assign(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(length));
      played.assign(reinterpret_cast<char*>(d.m_pSoundBuf), expected.size());
      EXPECT_STREQ(item->szName, "yin2_hang2.ogg");
    }
    d.m_pDicManager->FreeSoundFile(buffer);
    d.PostMessage(WM_CLOSE);
  };
  dlg.DoModal();
  ASSERT_FALSE(expected.empty()) << "the word's recording was loaded for the player";
  EXPECT_EQ(played, expected);
  EXPECT_TRUE(speechapi_testing::TakeSpokenTexts().empty()) << "no speech voice was asked";
}
