// Values shared by the game object, the frames, the menus and the controls.
#pragma once

// Game state (CLinkGame::m_nGameState).
constexpr int GAME_IDLE = 0;     // menus, help page, or a level chosen and no game started
constexpr int GAME_PLAYING = 1;  // a game runs
constexpr int GAME_PAUSED = 2;   // the game is paused
constexpr int GAME_OVER = 3;     // won or lost: m_bWin / m_bLose tell how

// Frame hand-shake (CLinkGame::m_nFrameState).
constexpr int FRAME_IDLE = 0;      // the game thread is between frames
constexpr int FRAME_RUNNING = 1;   // the game thread is in a pass that may run a frame
constexpr int FRAME_RESIZING = 2;  // a layout has begun; no frame until the engine is not busy

// Stop hand-shake (CLinkGame::m_nStop).
constexpr int STOP_RUN = 0;         // the game thread runs
constexpr int STOP_REQUESTED = 1;   // ShutdownGame asks it to stop
constexpr int STOP_FINISHED = -1;   // the game thread has left its loop

// Modes (CLinkGame::m_nMode) and levels (CLinkGame::m_nLevel).
constexpr int MODE_PINYIN = 1;
constexpr int MODE_EXPLANATION = 2;
constexpr int MODE_PHRASE = 3;
constexpr int LEVEL_EASY = 0;
constexpr int LEVEL_MIDDLING = 1;
constexpr int LEVEL_DIFFICULT = 2;

// GUI control ids.
constexpr int ID_BTN_START = 1;
constexpr int ID_BTN_PAUSE = 2;
constexpr int ID_BTN_HINT = 3;
constexpr int ID_BTN_RESORT = 4;
constexpr int ID_BTN_BACK = 5;
constexpr int ID_TOGGLE_MUSIC = 6;
constexpr int ID_TOGGLE_SOUND = 7;
constexpr int ID_MENU_PINYIN = 21;
constexpr int ID_MENU_EXPLANATION = 22;
constexpr int ID_MENU_PHRASE = 23;
constexpr int ID_MENU_HELP = 24;
constexpr int ID_MENU_ABOUT = 25;
constexpr int ID_MENU_EXIT = 26;
constexpr int ID_LEVEL_EASY = 27;
constexpr int ID_LEVEL_MIDDLING = 28;
constexpr int ID_LEVEL_DIFFICULT = 29;
constexpr int ID_LEVEL_BACK = 30;
constexpr int ID_TILE_BASE = 50;  // plus the cell index

