// A board in play for the tests of the course of a game, the match test and the frame: a game
// object on a recording engine, with a GUI, tile faces, a word list and layouts of the test's
// own, and a random source that takes scripted values first.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_testing.h"
#include "game/link_game.h"
#include "test_engine_fixture.h"

class CElemButton;
class hgeSprite;

// One call that reached the random source.
struct RandomCall {
  bool seed;
  int min;
  int max;
  int result;
};

class ScriptedRandom : public engine_testing::RandomSource {
 public:
  std::vector<RandomCall> calls;
  std::deque<int> script;
  void Seed(int seed) override { calls.push_back({true, seed, seed, 0}); }
  int Int(int min, int max) override;
  float Float(float min, float) override { return min; }
  int Seeds() const;

 private:
  std::mt19937 rng_{4711};
};

// Records the sounds, the music channel's calls and the log; gives the scripted mouse to the
// GUI. Channels given by Effect_PlayEx count from 100.
class CourseEngine : public TestEngine {
 public:
  CourseEngine() { scriptInput = true; }

  struct Music {
    HEFFECT effect;
    int volume, pan;
    float pitch;
    bool loop;
  };
  std::vector<Music> music;
  std::vector<std::string> channelCalls;  // "Stop 100", "Pause 100", "Resume 100"
  std::map<HCHANNEL, bool> playing;
  std::vector<std::string> logged;

  void System_Log(const wchar_t* format, ...) override;
  HWND System_GetStateHwnd(hgeHwndState state) override;
  HCHANNEL Effect_Play(HEFFECT eff) override { return FakeEngine::Effect_Play(eff); }
  HCHANNEL Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) override;
  void Channel_Pause(HCHANNEL chn) override;
  void Channel_Resume(HCHANNEL chn) override;
  void Channel_Stop(HCHANNEL chn) override;
  bool Channel_IsPlaying(HCHANNEL chn) override;
  // Every frame takes this many seconds; the frames of these tests never run the engine's own.
  float delta = 0.05f;
  float Timer_GetDelta() override { return delta; }

 private:
  HCHANNEL nextChannel_ = 100;
};

// A cell of a drawn board: its colour and its word.
struct CellSpec {
  int colour;
  int word;
};

class CourseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A board drawn as up to 8 rows of 15 characters: '.' an empty cell, any other character a
  // tile with that character's colour and word from the legend. The layout of the board becomes
  // layout 0, m_nMapIndex 0, m_nRemaining the number of tiles; nothing else is made.
  void DrawBoard(const std::vector<std::string>& rows, const std::map<char, CellSpec>& legend);
  // The tile of a cell in the GUI, or null.
  CElemButton* Tile(int col, int row);
  int TileCount();
  // Ids of the GUI's controls in list order.
  std::vector<int> ControlIds();

  CourseEngine engine;
  ScriptedRandom random;
  CLinkGame game{reinterpret_cast<HWND>(0x5150)};
  hgeSprite* faces[10] = {};
  hgeSprite* selection = nullptr;
  hgeSprite* back = nullptr;
};

inline int Cell(int col, int row) { return row * 15 + col; }
