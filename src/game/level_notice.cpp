/*
 * A one-slot mailbox between two threads, with one mutex over slot state and text. The slot goes
 * from free to posted to shown and back, and takes a new text only while free.
 */
#include "game/level_notice.h"

#include <mutex>

namespace {

enum class Slot { kFree, kPosted, kShown };

std::mutex g_mutex;
Slot g_slot = Slot::kFree;
wchar_t g_text[kLevelNoticeChars] = {};

// Copies at most count - 1 characters and the terminator.
void CopyText(wchar_t* out, std::size_t count, const wchar_t* text) {
  std::size_t i = 0;
  for (; i + 1 < count && text[i] != 0; ++i) out[i] = text[i];
  out[i] = 0;
}

}  // namespace

bool PostLevelNotice(HWND target, const wchar_t* text) {
  if (target == nullptr || text == nullptr) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_slot != Slot::kFree) return false;
  CopyText(g_text, kLevelNoticeChars, text);
  // Marked before the post and under the lock, so a reader woken at once waits, then finds
  // kPosted.
  g_slot = Slot::kPosted;
  if (!PostMessageW(target, WM_LEVEL_NOTICE, 0, 0)) {
    g_slot = Slot::kFree;
    return false;
  }
  return true;
}

bool ReadLevelNotice(wchar_t* out, std::size_t count) {
  if (out == nullptr || count == 0) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_slot != Slot::kPosted) return false;
  CopyText(out, count, g_text);
  g_slot = Slot::kShown;
  return true;
}

void EndLevelNotice() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_slot = Slot::kFree;
}
