// The framework's message box: its buttons, its layout and how each kind of box is answered.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "framework/framework.h"
#include "win32/message_box_hook.h"

namespace {

// DoModal blocks until the box is answered, so a test can only act on the box from inside that
// call. This subclass runs the test's steps while the dialog is being initialised.
class ScriptedBox : public CMessageBoxDialog {
 public:
  using CMessageBoxDialog::CMessageBoxDialog;
  // Has to be set before DoModal. When it is empty the box behaves like a plain one and waits for
  // a user.
  std::function<void(ScriptedBox&)> act;
  BOOL OnInitDialog() override {
    CMessageBoxDialog::OnInitDialog();
    // Runs after the base class has finished its own initialisation, so that the script finds the
    // box and its buttons as the base leaves them.
    if (act) act(*this);
    return TRUE;
  }
};

// Reads at most 255 characters; anything longer would come back cut. The longest text compared
// here, the wrapped one, fits.
std::wstring TextOf(HWND hwnd) {
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  return text;
}

// Posts the key instead of sending it. A posted key waits in the queue until the modal loop runs
// and so passes through the dialog's key handling; a sent one would go straight to the window
// procedure of `hwnd`.
void Key(HWND hwnd, int vk) { PostMessageW(hwnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0); }

TEST(FrameworkMessageBox, EachKindIsAnsweredByItsButtonsAndKeys) {
  struct Case {
    UINT type;
    std::function<void(ScriptedBox&)> act;
    INT_PTR result;
  } cases[] = {
      {MB_OK, [](ScriptedBox& b) { Key(b.m_hWnd, VK_RETURN); }, IDOK},
      {MB_OK | MB_ICONERROR, [](ScriptedBox& b) { Key(b.GetDlgItem(IDOK)->m_hWnd, VK_ESCAPE); }, IDOK},
      {MB_OK, [](ScriptedBox& b) { PostMessageW(b.m_hWnd, WM_CLOSE, 0, 0); }, IDOK},
      {MB_OKCANCEL, [](ScriptedBox& b) { Key(b.m_hWnd, VK_ESCAPE); }, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, [](ScriptedBox& b) { Key(b.m_hWnd, VK_RETURN); }, IDCANCEL},
      {MB_YESNO, [](ScriptedBox& b) { Key(b.m_hWnd, VK_RETURN); }, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, [](ScriptedBox& b) { Key(b.m_hWnd, VK_RETURN); }, IDNO},
      // A Yes/No box has no way out but its buttons: Esc and the close box do nothing.
      {MB_YESNO,
       [](ScriptedBox& b) {
         // The order matters: Esc and the close request are queued ahead of the Yes click. If
         // either of them ended the box, DoModal would return something other than IDYES.
         Key(b.m_hWnd, VK_ESCAPE);
         PostMessageW(b.m_hWnd, WM_CLOSE, 0, 0);
         PostMessageW(b.m_hWnd, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
       },
       IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, [](ScriptedBox& b) { Key(b.m_hWnd, VK_RETURN); }, IDCANCEL},
      {MB_YESNOCANCEL, [](ScriptedBox& b) { PostMessageW(b.m_hWnd, WM_CLOSE, 0, 0); }, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, [](ScriptedBox& b) { Key(b.m_hWnd, VK_RETURN); }, IDIGNORE},
      {MB_ABORTRETRYIGNORE,
       [](ScriptedBox& b) {
         // Queued before the Retry click for the same reason: the result is IDRETRY only if Esc
         // left the box open.
         Key(b.m_hWnd, VK_ESCAPE);
         PostMessageW(b.m_hWnd, WM_COMMAND, MAKEWPARAM(IDRETRY, BN_CLICKED), 0);
       },
       IDRETRY},
      {MB_RETRYCANCEL, [](ScriptedBox& b) { Key(b.m_hWnd, VK_ESCAPE); }, IDCANCEL},
      // A button the box does not have is no answer.
      {MB_OK,
       [](ScriptedBox& b) {
         // Were this click accepted, DoModal would return IDYES. The Enter behind it then ends the
         // box with IDOK.
         PostMessageW(b.m_hWnd, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
         Key(b.m_hWnd, VK_RETURN);
       },
       IDOK},
  };
  for (const Case& c : cases) {
    ScriptedBox box(nullptr, L"Text", L"Caption", c.type);
    box.act = c.act;
    // The type is printed in hexadecimal because it is a set of flags: MB_YESNO | MB_DEFBUTTON2
    // shows as 104, the button set in the low digit and the default button in the third.
    EXPECT_EQ(box.DoModal(), c.result) << std::hex << c.type;
  }
}

TEST(FrameworkMessageBox, ShowsTheTextCaptionAndButtonsInARow) {
  const wchar_t* longText =
      L"A text long enough to be wrapped over several lines of the box, so that the box stays a "
      L"reasonable width on the screen and every word of it can still be read.";
  // One type with a single button and one with three, so that both the plain case and the row are
  // measured.
  for (UINT type : {MB_OK, MB_YESNOCANCEL}) {
    ScriptedBox box(nullptr, longText, L"Information", type);
    box.act = [&](ScriptedBox& b) {
      EXPECT_EQ(TextOf(b.m_hWnd), L"Information");
      RECT client{};
      GetClientRect(b.m_hWnd, &client);
      EXPECT_LT(client.right, 520);
      std::vector<int> ids = CMessageBoxDialog::ButtonsOf(type);
      // The labels of both types together. The loop below checks that a button has one of them,
      // not which label belongs to which id.
      const wchar_t* labels[] = {L"OK", L"Yes", L"No", L"Cancel"};
      // Right edge of the button before, in client coordinates. Starting from 0 makes the first
      // button keep some distance from the left edge of the box.
      LONG lastRight = 0;
      LONG textBottom = 0;
      // The text: the static above the buttons, wrapped to several lines.
      CWnd* item = b.GetDlgItem(0xFFFF);
      ASSERT_NE(item, nullptr);
      HWND text = item->m_hWnd;
      EXPECT_EQ(TextOf(text), longText);
      RECT r{};
      // GetWindowRect answers in screen coordinates. Its bottom edge is converted to client
      // coordinates, so that it can be compared with the buttons wherever the box stands on the
      // screen.
      GetWindowRect(text, &r);
      POINT p{r.left, r.bottom};
      ScreenToClient(b.m_hWnd, &p);
      textBottom = p.y;
      HDC dc = GetDC(text);
      // A fresh device context does not carry the font of the control. Without selecting that
      // font, tmHeight would describe another one and the line count below would mean nothing.
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      ReleaseDC(text, dc);
      // At least two line heights prove the wrapping: with a line of 16 pixels the static has to
      // be 32 or more high.
      EXPECT_GE(r.bottom - r.top, 2 * tm.tmHeight) << "wrapped";
      for (int id : ids) {
        CWnd* button = b.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        std::wstring label = TextOf(button->m_hWnd);
        EXPECT_NE(std::find(std::begin(labels), std::end(labels), label), std::end(labels)) << id;
        RECT br{};
        GetWindowRect(button->m_hWnd, &br);
        POINT tl{br.left, br.top};
        POINT rb{br.right, br.bottom};
        ScreenToClient(b.m_hWnd, &tl);
        ScreenToClient(b.m_hWnd, &rb);
        // Strictly greater, so neighbours neither overlap nor touch. This also requires ButtonsOf
        // to give the ids from left to right.
        EXPECT_GT(tl.x, lastRight) << id;
        EXPECT_GT(tl.y, textBottom) << id;
        EXPECT_LE(rb.x, client.right) << id;
        EXPECT_LE(rb.y, client.bottom) << id;
        lastRight = rb.x;
      }
      // Ends the box from within its initialisation, so no key or click is needed. The result is
      // the value passed here, which is why the Yes/No/Cancel box returns IDOK as well.
      b.EndDialog(IDOK);
    };
    EXPECT_EQ(box.DoModal(), IDOK);
  }
}

TEST(FrameworkMessageBox, TheHookIsTakenFirst) {
  // The application object registers the framework's box; a hook still answers before it.
  CWinApp app(L"Box test");
  int hooked = 0;
  Win32SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
    ++hooked;
    EXPECT_STREQ(text, L"Question");
    // AfxMessageBox is given no caption, so the application's name is expected in its place.
    EXPECT_STREQ(caption, L"Box test");
    EXPECT_EQ(type, static_cast<UINT>(MB_YESNO));
    return IDNO;
  });
  EXPECT_EQ(AfxMessageBox(L"Question", MB_YESNO), IDNO);
  EXPECT_EQ(hooked, 1);
  // The hook outlives this test unless it is removed, and it refers to the local `hooked`.
  Win32SetMessageBoxHook(nullptr);
}

}  // namespace
