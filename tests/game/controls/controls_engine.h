// The stand-in engine of the controls' tests. While one lives, hgeCreate (wrapped by the linker)
// gives it to the controls, the helper classes and the fonts. Textures, resources and the rest
// go on to the real engine; it records the sounds played and the quads drawn, names the engine
// and parent windows, and replays the mouse and keys that a test sets for the next GUI update.
#pragma once

#include <vector>

#include "fake_engine.h"
#include "win32/windows.h"

class ControlsEngine : public FakeEngine {
 public:
  ControlsEngine() : FakeEngine(Behind::kRealEngine) {
    scriptInput = true;
    StandIn(kEveryCreate);
  }
};

// A top-level window of this client size made on the calling thread, standing in for the main
// dialog; it handles nothing itself.
HWND MakeTestWindow(int width, int height);
// The WM_SPEAK_TEXT messages waiting in the calling thread's queue for that window, taken out.
int TakeSpeakMessages(HWND hwnd, std::vector<WPARAM>* wParams = nullptr);
