/*
 * Gathers window messages into pending_ and the two queues, and hands them to the frame thread as
 * a copy in frame_. OnMessage writes the pending side and BeginFrame moves it over, both under
 * mutex_. The key queries read frame_ without the lock, so they belong on the thread that calls
 * BeginFrame.
 */
#include "engine/input_state.h"

namespace {
constexpr size_t kMaxQueued = 64;
}

// Called with mutex_ held. A key pressed and released between two frames leaves both down and up
// set and state false, so the short press is still seen.
void InputState::Press(int key, bool isDown) {
  if (key <= 0 || key > 255) return;
  if (isDown) {
    pending_.down[key] = true;
    pending_.state[key] = true;
  } else {
    pending_.up[key] = true;
    pending_.state[key] = false;
  }
}

void InputState::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, int clientWidth, int clientHeight) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto movePointer = [&] {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    pending_.x = static_cast<float>(x);
    pending_.y = static_cast<float>(y);
    pending_.over = x >= 0 && y >= 0 && x < clientWidth && y < clientHeight;
  };
  switch (message) {
    case WM_MOUSEMOVE: movePointer(); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: movePointer(); Press(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: movePointer(); Press(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: movePointer(); Press(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: movePointer(); Press(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: movePointer(); Press(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: movePointer(); Press(VK_MBUTTON, false); break;
    // The high word is signed: -120 adds -1, and several turns within one frame add up.
    case WM_MOUSEWHEEL: pending_.wheel += static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA; break;
    case WM_MOUSELEAVE: pending_.over = false; break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Press(static_cast<int>(wParam), true);
      // Held keys repeat this message and are queued again; once the queue is full, new presses
      // are dropped from it.
      if (wParam > 0 && wParam < 256 && keys_.size() < kMaxQueued) keys_.push_back(static_cast<int>(wParam));
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP: Press(static_cast<int>(wParam), false); break;
    case WM_CHAR:
      if (wParam != 0 && chars_.size() < kMaxQueued) chars_.push_back(static_cast<int>(wParam & 0xFFFF));
      break;
    // The release of a held key goes to another window once focus is lost, so the key would
    // otherwise seem held.
    case WM_KILLFOCUS: pending_.state.fill(false); break;
    default: break;
  }
}

void InputState::BeginFrame() {
  std::lock_guard<std::mutex> lock(mutex_);
  frame_ = pending_;
  frame_.key = 0;
  frame_.chr = 0;
  if (!keys_.empty()) {
    frame_.key = keys_.front();
    keys_.pop_front();
  }
  if (!chars_.empty()) {
    frame_.chr = chars_.front();
    chars_.pop_front();
  }
  // Only the events of a frame are cleared; position, over and state carry on until a message
  // changes them.
  pending_.down.fill(false);
  pending_.up.fill(false);
  pending_.wheel = 0;
}

void InputState::MousePos(float* x, float* y) const {
  if (x) *x = frame_.x;
  if (y) *y = frame_.y;
}

void InputState::SetMousePos(float x, float y) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Both copies are set: this frame sees the new position, and the next BeginFrame does not bring
  // back the old one.
  pending_.x = frame_.x = x;
  pending_.y = frame_.y = y;
}

bool InputState::KeyDown(int key) const { return key > 0 && key < 256 && frame_.down[key]; }
bool InputState::KeyUp(int key) const { return key > 0 && key < 256 && frame_.up[key]; }
bool InputState::KeyState(int key) const { return key > 0 && key < 256 && frame_.state[key]; }
