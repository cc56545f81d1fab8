// The engine host: set-up on the user-interface thread, the game thread with its frame loop,
// the two callbacks handed to the engine, and the shutdown.
#pragma once

#include "win32/win_types.h"

// Configures and initiates the engine for g_pGame, loads the resources, runs the first frame,
// lays the game out, reads "GameCfg.ini" and starts the game thread.
void InitEngine();
// Stops the game thread, gives every resource back and shuts the engine down. Always true.
bool ShutdownGame();

// The game thread: one pass per frame, with a 50 ms sleep after it. Its argument is the game
// object; its result is 1.
DWORD WINAPI GameThreadProc(LPVOID lpParameter);

// The frame and render callbacks handed to the engine.
bool FrameFunc();
bool RenderFunc();

// What one frame does and draws, on g_pGame.
bool GameFrame();
bool GameRender();
