// Modal dialogs: how they end, what they dispatch, and the binding of their controls.
#include <gtest/gtest.h>

#include <string>

#include "dialog_support.h"
#include "win32/window_frames.h"

namespace {

using dialog_test::TestDialog;

// The messages are posted, so they wait until the modal loop runs. Press and release fall on the
// same point of the control, which makes them a click.
void Click(HWND hwnd) {
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

TEST(ModalDialog, EndsOnEachWayOut) {
  struct Case {
    const char* name;
    // Runs inside OnInitDialog, before the loop starts. The actions therefore post their messages,
    // except the last, which shows that an EndDialog this early still decides the result.
    std::function<void(TestDialog&)> act;
    INT_PTR result;
  } cases[] = {
      {"Enter", [](TestDialog& d) { PostMessageW(d.m_hWnd, WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
      {"Enter in a control",
       [](TestDialog& d) { PostMessageW(d.GetDlgItem(dialog_test::kTextId)->m_hWnd, WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
      {"Esc", [](TestDialog& d) { PostMessageW(d.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
      {"close box", [](TestDialog& d) { PostMessageW(d.m_hWnd, WM_CLOSE, 0, 0); }, IDCANCEL},
      {"OK button", [](TestDialog& d) { Click(d.GetDlgItem(IDOK)->m_hWnd); }, IDOK},
      {"EndDialog", [](TestDialog& d) { PostMessageW(d.m_hWnd, dialog_test::WM_RECORD, 1, 0); }, 77},
      {"EndDialog during set-up", [](TestDialog& d) { d.EndDialog(5); }, 5},
  };
  for (const auto& c : cases) {
    TestDialog dialog;
    HWND seen = nullptr;
    dialog.onInit = [&](TestDialog& d) {
      // Kept apart because the dialog's own m_hWnd is null again once DoModal returns.
      seen = d.m_hWnd;
      c.act(d);
    };
    EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
    EXPECT_NE(seen, nullptr) << c.name;
    EXPECT_FALSE(IsWindow(seen)) << c.name << ": the window goes with the loop";
    EXPECT_EQ(dialog.m_hWnd, nullptr) << c.name;
  }
}

TEST(ModalDialog, QuitEndsTheLoopAndStaysQueued) {
  TestDialog dialog;
  dialog.onInit = [](TestDialog&) { PostQuitMessage(3); };
  // The modal loop gives up with -1 and leaves WM_QUIT for the loop outside it.
  EXPECT_EQ(dialog.DoModal(), -1);
  MSG msg{};
  // Taking the message out also keeps it from ending the dialog of a later test.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST(ModalDialog, OtherWindowsOfTheThreadAreServedButTakeNoInput) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Static because the window procedure captures nothing.
  static std::vector<UINT> otherSeen;
  otherSeen.clear();
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Messages the system sends while creating the window are left out, so the list can be
    // compared exactly.
    if (m >= WM_APP || m == WM_KEYDOWN) otherSeen.push_back(m);
    return DefWindowProcW(h, m, w, l);
  };
  wc.lpszClassName = L"DialogTestOther";
  RegisterClassExW(&wc);
  HWND other = CreateWindowExW(0, L"DialogTestOther", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  TestDialog dialog;
  dialog.onInit = [&](TestDialog& d) {
    PostMessageW(other, WM_APP + 7, 0, 0);
    PostMessageW(other, WM_KEYDOWN, VK_RETURN, 0);  // not the dialog's: dropped, and no OK
    // Posted last: when it ends the dialog, the two messages before it have already been dealt
    // with. The result 77 shows that the Enter key did not count as OK.
    PostMessageW(d.m_hWnd, dialog_test::WM_RECORD, 1, 0);
  };
  EXPECT_EQ(dialog.DoModal(), 77);
  EXPECT_EQ(otherSeen, std::vector<UINT>{WM_APP + 7});
  // The window goes first, since a class cannot be unregistered while it has windows.
  DestroyWindow(other);
  UnregisterClassW(L"DialogTestOther", nullptr);
}

// What the owner of a modal dialog sees while the dialog is open.
struct WhileOpen {
  HWND dialog = nullptr;
  BOOL ownerEnabled = TRUE;
  HWND active = nullptr;
  HWND focus = nullptr;
};
// OwnerProc is a plain callback, so it passes its findings to the test through this global, which
// is reset for each case.
WhileOpen g_whileOpen;
constexpr UINT WM_LOOK = WM_APP + 3;

// Looks at the owner's state from inside the dialog's loop, then presses the dialog's OK.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LOOK) {
    g_whileOpen.dialog = reinterpret_cast<HWND>(wParam);
    g_whileOpen.ownerEnabled = IsWindowEnabled(hwnd);
    g_whileOpen.active = GetActiveWindow();
    g_whileOpen.focus = GetFocus();
    // Without this press nothing would end the dialog and DoModal would not return.
    PostMessageW(g_whileOpen.dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class LookingBox : public CMessageBoxDialog {
 public:
  LookingBox(HWND owner) : CMessageBoxDialog(owner, L"Text", L"Caption", MB_OK), owner_(owner) {}
  BOOL OnInitDialog() override {
    CMessageBoxDialog::OnInitDialog();
    // Posted rather than sent, so that the owner looks once the loop is running and not in the
    // middle of set-up.
    PostMessageW(owner_, WM_LOOK, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return TRUE;
  }

 private:
  HWND owner_;
};

// A dialog and a message box alike: the owner takes no input while they are open and the
// keyboard is theirs; afterwards the owner is as enabled as it was before and has the keyboard
// back where it had it.
TEST(ModalDialog, DisablesItsOwnerWhileOpenAndGivesTheKeyboardBack) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = L"DialogTestOwner";
  RegisterClassExW(&wc);
  HWND owner = CreateWindowExW(0, L"DialogTestOwner", L"owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 600,
                               400, nullptr, nullptr, nullptr, nullptr);
  // The focus starts in a child, so the test can tell focus given back to its old place from focus
  // merely given to the owner.
  HWND inner = CreateWindowExW(0, L"DialogTestOwner", L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, owner,
                               reinterpret_cast<HMENU>(5), nullptr, nullptr);
  ASSERT_NE(inner, nullptr);
  struct Case {
    const char* what;
    bool box;
    bool disabledBefore;
  } cases[] = {{"dialog", false, false}, {"message box", true, false}, {"dialog over a disabled owner", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_whileOpen = {};
    SetActiveWindow(owner);
    SetFocus(inner);
    if (c.disabledBefore) EnableWindow(owner, FALSE);
    INT_PTR result = 0;
    if (c.box) {
      LookingBox box(owner);
      result = box.DoModal();
    } else {
      TestDialog dialog(CWnd::FromHandle(owner));
      dialog.onInit = [&](TestDialog& d) { PostMessageW(owner, WM_LOOK, reinterpret_cast<WPARAM>(d.m_hWnd), 0); };
      result = dialog.DoModal();
    }
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(g_whileOpen.dialog, nullptr);
    EXPECT_FALSE(g_whileOpen.ownerEnabled);
    EXPECT_EQ(g_whileOpen.active, g_whileOpen.dialog);
    EXPECT_EQ(g_whileOpen.focus, g_whileOpen.dialog);
    // The dialog restores the earlier state instead of always enabling: an owner that was disabled
    // before stays disabled.
    EXPECT_EQ(IsWindowEnabled(owner) != FALSE, !c.disabledBefore);
    // A disabled owner takes no keyboard input, so there is nothing to give back in that case.
    if (!c.disabledBefore) {
      EXPECT_EQ(GetActiveWindow(), owner);
      EXPECT_EQ(GetFocus(), inner);
    }
    EnableWindow(owner, TRUE);
  }
  // This destroys the child as well, leaving no window of the class.
  DestroyWindow(owner);
  UnregisterClassW(L"DialogTestOwner", nullptr);
}

// A static control that notes when it is bound and handles its own clicks and colours. Its parent
// must be a CDialog, because a click casts the parent to one and ends it with 55.
class RecordingStatic : public CStatic {
 public:
  HWND boundTo = nullptr;
  CString textWhenBound;
  int clicks = 0;
  COLORREF color = RGB(255, 0, 0);

 protected:
  void PreSubclassWindow() override {
    // The handle is already attached at this point, so the window's text can be read.
    boundTo = m_hWnd;
    GetWindowText(textWhenBound);
  }
  void OnClicked() {
    ++clicks;
    static_cast<CDialog*>(GetParent())->EndDialog(55);
  }
  HBRUSH CtlColor(CDC* dc, UINT) {
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    // The text colour travels in the device context; the hollow brush leaves the background
    // unpainted.
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  DECLARE_MESSAGE_MAP()
};

// Windows sends clicks and colour requests of a control to its parent. The reflecting entries let
// the control answer them itself.
BEGIN_MESSAGE_MAP(RecordingStatic, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
  ON_CONTROL_REFLECT(STN_CLICKED, RecordingStatic::OnClicked)
END_MESSAGE_MAP()

TEST(DataExchange, BindingRunsPreSubclassWindowOnce) {
  TestDialog dialog;
  RecordingStatic text;
  int exchanges = 0;
  dialog.exchange = [&](CDataExchange* dx) {
    ++exchanges;
    DDX_Control(dx, dialog_test::kTextId, text);
  };
  dialog.onInit = [](TestDialog& d) {
    d.UpdateData(TRUE);  // a second exchange binds nothing again
    d.EndDialog(IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // One exchange comes from the dialog's set-up and one from UpdateData.
  EXPECT_EQ(exchanges, 2);
  EXPECT_NE(text.boundTo, nullptr);
  EXPECT_EQ(text.textWhenBound, L"Some text");
  EXPECT_EQ(text.m_hWnd, nullptr);  // let go with the dialog's window
}

TEST(Reflection, ClicksAndColoursReachTheControl) {
  TestDialog dialog;
  RecordingStatic link;
  // The link's template entry has SS_NOTIFY; without that style a static control reports no
  // clicks.
  dialog.exchange = [&](CDataExchange* dx) { DDX_Control(dx, dialog_test::kLinkId, link); };
  std::vector<std::uint32_t> frame;
  int w = 0, h = 0;
  dialog.onInit = [&](TestDialog&) {
    link.UpdateWindow();  // paints now, asking the parent (and so the control) for colours
    // The picture is read here because the window no longer exists after DoModal.
    Win32ReadPresentedFrame(link.m_hWnd, frame, w, h);
    Click(link.m_hWnd);
  };
  EXPECT_EQ(dialog.DoModal(), 55);
  EXPECT_EQ(link.clicks, 1);
  ASSERT_GT(w * h, 0);
  int red = 0;
  // A frame pixel holds red in bits 16 to 23, whereas a COLORREF holds it in the low byte. The
  // mask drops the top byte.
  for (auto p : frame) red += (p & 0xFFFFFF) == 0xFF0000;
  EXPECT_GT(red, 5) << "the reflected colour draws the text";
}

TEST(DialogLayout, ControlsArePlacedInDialogUnits) {
  TestDialog dialog;
  RECT ok{}, client{};
  SIZE base{};
  dialog.onInit = [&](TestDialog& d) {
    CFont* font = d.GetFont();
    ASSERT_NE(font, nullptr);
    // Measured from the dialog's own font, so the expected pixels hold whatever font was chosen.
    base = DialogBaseUnits(*font);
    d.GetDlgItem(IDOK)->GetWindowRect(&ok);
    // GetWindowRect answers in screen coordinates, while the template counts from the client area.
    d.ScreenToClient(&ok);
    d.GetClientRect(&client);
    d.EndDialog(IDOK);
  };
  dialog.DoModal();
  // The template puts OK at (140, 80) with size 50 x 14, so its far corner is (190, 94).
  RECT expected = DialogUnitsToPixels(RECT{140, 80, 190, 94}, base);
  EXPECT_EQ(ok.left, expected.left);
  EXPECT_EQ(ok.top, expected.top);
  EXPECT_EQ(ok.right, expected.right);
  EXPECT_EQ(ok.bottom, expected.bottom);
  // The template's size is that of the client area; caption and frame come on top of it.
  RECT size = DialogUnitsToPixels(RECT{0, 0, 200, 100}, base);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
}

TEST(ModalDialog, MissingTemplateFails) {
  // No template is registered under this id, so DoModal returns -1, the same value as for a loop
  // ended by WM_QUIT.
  CDialog dialog(424242);
  EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace
