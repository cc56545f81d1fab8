// The engine's own window: a child of the host's window, whose procedure hands mouse, keyboard and
// size messages to the engine.
#pragma once

#include <string>

#include "win32/win_types.h"

class Engine;

class EngineWindow {
 public:
  // Null when the parent is not a window or the window cannot be made.
  static HWND Create(Engine* engine, HWND parent, int width, int height, const std::wstring& title);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
