// The one game object: engine reference, GUI and controls, pictures, sounds and fonts, board
// layouts, word list, board, link finder, selection, clock, state, sound switches, the two
// hand-shake fields of the game thread and the text buffer for pronunciation.
#pragma once

#include <atomic>
#include <list>
#include <vector>

#include "board/board_records.h"
#include "board/link_path.h"
#include "engine/hge.h"
#include "game/game_constants.h"
#include "win32/win_types.h"

class hgeSprite;
class hgeAnimation;
class hgeParticleSystem;
class hgeGUI;
class GfxFont;
class CBitmapFont;
class CElemButton;
class CLinkFinder;

class CLinkGame {
 public:
  // Every field starts with the value that the release after a failed set-up and the first
  // frames expect; nothing of the engine is called here.
  explicit CLinkGame(HWND hwndParent) : m_hwndParent(hwndParent) {}
  // Only the word list and the trail queue are left to free here: ShutdownGame has given
  // everything else back through ReleaseResources.
  ~CLinkGame() = default;
  CLinkGame(const CLinkGame&) = delete;
  CLinkGame& operator=(const CLinkGame&) = delete;

  // Reads a UTF-16 LE word list into m_vecWords; false for a null name or a file that
  // cannot be loaded (the list is then left as it was, or empty).
  bool LoadWordList(const wchar_t* pszFile);
  // A new board: a random layout, its pairs and their places.
  void FillBoard();
  // Reads the sixteen board layouts Map1.txt .. Map16.txt into m_maps.
  bool LoadMaps();

  // Everything the game shows and plays, made once at start; false at the first file that a
  // game cannot do without. What was made stays in its field for ReleaseResources.
  bool LoadResources();
  // The four background images and the sprite that shows the current one.
  bool LoadBackgrounds();
  void FreeBackgrounds();
  // The selection frame and the ten tile faces, made when a level is chosen the first time.
  bool LoadElements();
  void FreeElements();
  // Gives back everything the game object holds, each once; empty fields are skipped.
  void ReleaseResources();

  // Lays the game out for a client area of w x h pixels.
  bool ResizeGame(int w, int h);
  // The menus and the toolbar for a client rectangle: the builders append the menu items to
  // the GUI and enter it; the repositions move the controls that exist; the leaves let the
  // items leave and delete them. Without a GUI (or a rectangle) nothing happens.
  void BuildMainMenu(const RECT* rc, HEFFECT snd);
  void BuildLevelMenu(const RECT* rc, HEFFECT snd);
  void RepositionMainMenu(const RECT& rc);
  void RepositionLevelMenu(const RECT& rc);
  void RepositionToolbar(const RECT& rc);
  void LeaveMainMenu();
  void LeaveLevelMenu();
  void RepositionTiles();

  // The course of a game: a new game on a new board; the old one cleared away; the tiles of
  // the board made, deleted and moved; a new link finder after every change of the board, with
  // reshuffles while no pair can be matched; a reshuffle.
  void StartGame();
  void ResetGame();
  void CreateTiles();
  void RemoveTiles();
  void RebuildLinks();
  void Resort();

  // The board in play: the hint, the match test of the two selected tiles, and the trail that
  // runs along every matched path.
  void SelectHint();
  void TryMatch();
  void AddTrailPoints(LinkPath path);
  void UpdateTrail(float dt);
  // Shows, hides, enables and disables the toolbar buttons for the game state.
  void UpdateToolbar();

  int m_nBackCount = 0;
  int m_nBackMusicCount = 0;
  HTEXTURE m_texBack[10] = {};
  hgeSprite* m_pSprBack = nullptr;
  int m_nCurBack = 0;
  HTEXTURE m_texStart = 0;
  HTEXTURE m_texElement = 0;
  HTEXTURE m_texSel = 0;
  HTEXTURE m_texHint = 0;
  HTEXTURE m_texReset = 0;
  HTEXTURE m_texTimeBar = 0;
  HTEXTURE m_texPause = 0;
  HTEXTURE m_texReturn = 0;
  HTEXTURE m_texLose = 0;
  HTEXTURE m_texWin = 0;
  HTEXTURE m_texGamePause = 0;
  HTEXTURE m_texMusic = 0;
  HTEXTURE m_texMuted = 0;
  HTEXTURE m_texSelectPy = 0;
  HTEXTURE m_texSelect = 0;
  hgeSprite* m_pSprSelectPy = nullptr;
  hgeSprite* m_pSprSelect = nullptr;
  hgeAnimation* m_pAniMusic = nullptr;
  hgeAnimation* m_pAniMuted = nullptr;
  hgeSprite* m_pSprLose = nullptr;
  hgeSprite* m_pSprWin = nullptr;
  hgeSprite* m_pSprGamePause = nullptr;
  HTEXTURE m_texParticles = 0;
  hgeSprite* m_pSprParticle = nullptr;
  hgeParticleSystem* m_pParTrail = nullptr;
  hgeGUI* m_pGUI = nullptr;
  hgeSprite* m_pSprElem[10] = {};
  hgeSprite* m_pSprSel = nullptr;
  hgeSprite* m_pSprTimeFill = nullptr;
  hgeSprite* m_pSprTimeLeft = nullptr;
  hgeSprite* m_pSprTimeRight = nullptr;
  hgeSprite* m_pSprTimeEmpty = nullptr;
  HEFFECT m_sndBackMusic[10] = {};
  HEFFECT m_sndStart = 0;
  HEFFECT m_sndSel = 0;
  HEFFECT m_sndLink = 0;
  HEFFECT m_sndGameOver = 0;
  HEFFECT m_sndTimeNotify = 0;
  HEFFECT m_sndHint = 0;
  HEFFECT m_sndResort = 0;
  HEFFECT m_sndMenu = 0;
  MapData m_maps[16] = {};
  RECT m_rcClient = {};
  int m_nMapIndex = -1;
  HCHANNEL m_chnMusic = 0;
  int m_nRemaining = 0;
  int m_nBoard[120] = {};
  int m_nBoardWord[120] = {};
  GfxFont* m_pGfxFontValue = nullptr;
  GfxFont* m_pGfxFontKey = nullptr;
  CBitmapFont* m_pFntMenu = nullptr;
  CBitmapFont* m_pFntButton = nullptr;
  CElemButton* m_pElem[300] = {};
  CLinkFinder* m_pLinkFinder = nullptr;
  float m_fElapsed = 0.0f;
  float m_fTimeLimit = 0.0f;
  std::list<TrailPoint> m_lstTrail;
  int m_bHelp = 0;
  int m_nMaxColor = 10;
  int m_nMode = 0;
  int m_nPrevMode = 0;
  int m_nLevel = 1;
  int m_nMaxChar[3] = {};
  int m_nMaxExplain[3] = {};
  int m_nMaxPhrase[3] = {};
  bool m_bElemLoaded = false;
  wchar_t* m_pszPrefix = nullptr;
  wchar_t m_szCharPrefix[48] = {};
  wchar_t m_szExplainPrefix[48] = {};
  wchar_t m_szPhrasePrefix[48] = {};
  std::vector<WordEntry> m_vecWords;
  HWND m_hwndParent = nullptr;
  HGE* m_pHGE = nullptr;
  int m_nGameState = GAME_IDLE;
  bool m_bLose = false;
  bool m_bWin = false;
  bool m_bTimeWarned = false;
  int m_nSel1 = -1;
  int m_nSel2 = -1;
  HANDLE m_hThread = nullptr;
  // The two fields through which the game thread and the user-interface thread hand over.
  std::atomic<int> m_nStop{STOP_RUN};
  std::atomic<int> m_nFrameState{FRAME_IDLE};
  wchar_t* m_pszText = nullptr;  // 255 characters, made by InitEngine
  int m_bMusic = 1;
  int m_bSound = 1;
};

// Destroys one of the two tile fonts; the caller empties its pointer.
void DeleteGfxFont(GfxFont* font);

// The one game object, set by the main dialog.
extern CLinkGame* g_pGame;
// Screen position of the board's top-left cell.
extern int g_nBoardX;
extern int g_nBoardY;
// Working tables of CLinkGame::Resort: the colours and words of the occupied cells.
extern int g_nShuffleColor[120];
extern int g_nShuffleWord[120];
