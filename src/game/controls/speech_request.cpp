#include "game/controls/speech_request.h"

#include <mutex>

namespace {

std::mutex g_mutex;
// The buffer of the request that has been posted and not taken yet; null when none waits.
const wchar_t* g_pending = nullptr;

// Copies at most count - 1 characters and the terminator.
void CopyText(wchar_t* out, std::size_t count, const wchar_t* text) {
  std::size_t i = 0;
  for (; i + 1 < count && text[i] != 0; ++i) out[i] = text[i];
  out[i] = 0;
}

}  // namespace

bool PostSpeechRequest(HWND target, wchar_t* buffer, const wchar_t* text) {
  if (target == nullptr || buffer == nullptr || text == nullptr) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_pending != nullptr) return false;
  CopyText(buffer, kSpeechBufferChars, text);
  g_pending = buffer;
  if (!PostMessageW(target, WM_SPEAK_TEXT, reinterpret_cast<WPARAM>(buffer), 0)) {
    g_pending = nullptr;
    return false;
  }
  return true;
}

bool TakeSpeechText(WPARAM wParam, wchar_t* out, std::size_t count) {
  if (out == nullptr || count == 0) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_pending == nullptr || reinterpret_cast<WPARAM>(g_pending) != wParam) return false;
  CopyText(out, count, g_pending);
  g_pending = nullptr;
  return true;
}

void CancelSpeechRequest(const wchar_t* buffer) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (buffer != nullptr && g_pending == buffer) g_pending = nullptr;
}
