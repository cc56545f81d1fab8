// MessageBoxW: through the hook when one is set, else the registered box on the user-interface
// thread, else SDL's message box.
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>

#include "win32/message_box_hook.h"
#include "win32/sdl_host.h"
#include "win32/sdl_windows.h"
#include "win32/thread_state.h"
#include "win32/win_base.h"
#include "win32/win_user.h"

namespace {

std::mutex g_hookMutex;
MessageBoxHook& Hook() {
  static auto* hook = new MessageBoxHook;
  return *hook;
}
MessageBoxHook& DefaultBox() {
  static auto* box = new MessageBoxHook;
  return *box;
}

// Whether a box of the program's own windows can be seen and answered: SDL runs on a real
// display (the dummy driver has no user to press a button).
bool CanShowOwnBox() {
  if (!win32_internal::IsMainThread() || !win32_internal::EnsureVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string(driver) != "dummy";
}

std::string ToUtf8(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0') return {};
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(bytes - 1));
  return out;
}

struct Button {
  int id;
  const char* label;
};

// The buttons of a box kind, left to right, and which of them Enter and Esc press.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

int ShowSdlBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
  // SDL's box opens its own connection to the display, so other threads may show one too.
  if (win32_internal::IsMainThread() && !win32_internal::EnsureVideo()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  std::string body = ToUtf8(text);
  std::string title = caption != nullptr ? ToUtf8(caption) : std::string("Error");
  std::vector<Button> buttons = ButtonsOf(type);
  int defaultIndex = (type & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
  bool hasCancel = false;
  for (const Button& b : buttons) hasCancel |= b.id == IDCANCEL;
  std::vector<SDL_MessageBoxButtonData> data;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    if (static_cast<int>(i) == defaultIndex) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons[i].id == IDCANCEL || buttons.size() == 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, buttons[i].id, buttons[i].label});
  }
  Uint32 boxFlags = SDL_MESSAGEBOX_INFORMATION;
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: boxFlags = SDL_MESSAGEBOX_ERROR; break;
    case MB_ICONWARNING: boxFlags = SDL_MESSAGEBOX_WARNING; break;
    default: break;
  }
  SDL_MessageBoxData box{};
  box.flags = boxFlags;
  box.window = win32_internal::IsMainThread() ? win32_internal::SdlWindowOf(owner) : nullptr;
  box.title = title.c_str();
  box.message = body.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  // Closed without a button: Cancel where there is one, the only button of a one-button box, and
  // the last button (No, Ignore) otherwise.
  if (pressed < 0) pressed = hasCancel ? IDCANCEL : buttons.back().id;
  return pressed;
}

}  // namespace

void Win32SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard lock(g_hookMutex);
  Hook() = std::move(hook);
}

void Win32SetDefaultMessageBox(MessageBoxHook box) {
  std::lock_guard lock(g_hookMutex);
  DefaultBox() = std::move(box);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxHook hook;
  MessageBoxHook box;
  {
    std::lock_guard lock(g_hookMutex);
    hook = Hook();
    box = DefaultBox();
  }
  if (!text) text = L"";
  if (!caption) caption = L"Error";
  if (hook) return hook(owner, text, caption, type);
  if (box && CanShowOwnBox()) return box(owner, text, caption, type);
  return ShowSdlBox(owner, text, caption, type);
}
