// Mouse and keyboard as the engine window's messages report them. Messages arrive on the thread
// that owns the window; the thread that runs frames takes what has come since the last frame at
// the start of each frame and asks only that copy.
#pragma once

#include <array>
#include <deque>
#include <mutex>

#include "win32/win_types.h"

class InputState {
 public:
  // clientWidth/clientHeight tell whether the mouse is over the window.
  void OnMessage(UINT message, WPARAM wParam, LPARAM lParam, int clientWidth, int clientHeight);
  void BeginFrame();

  void MousePos(float* x, float* y) const;
  void SetMousePos(float x, float y);
  int MouseWheel() const { return frame_.wheel; }
  bool MouseOver() const { return frame_.over; }
  bool KeyDown(int key) const;
  bool KeyUp(int key) const;
  bool KeyState(int key) const;
  // One key press and one character per frame, in the order they came.
  int Key() const { return frame_.key; }
  int Char() const { return frame_.chr; }

 private:
  struct Snapshot {
    float x = 0, y = 0;
    int wheel = 0;
    bool over = false;
    std::array<bool, 256> down{}, up{}, state{};
    int key = 0, chr = 0;
  };
  void Press(int key, bool isDown);

  std::mutex mutex_;
  Snapshot pending_;  // guarded by mutex_
  std::deque<int> keys_, chars_;
  Snapshot frame_;    // the frame thread's own
};
