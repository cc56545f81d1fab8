/*
 * Supplies the scripted random source, the recording engine and the board set-up for tests that
 * put a game in play. SetUp hands the helper classes and the random source over to the test's own
 * objects before it makes the first GUI or sprite, and TearDown gives them back after the last is
 * deleted. In between, a test draws a board into the game's arrays, runs game code and reads what
 * the fakes recorded.
 */
#include "course_engine_fixture.h"

#include <cwchar>

#include "board/link_finder.h"
#include "engine/helper_testing.h"
#include "engine/hge_gui.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "game/controls/elem_button.h"

int ScriptedRandom::Int(int min, int max) {
  int value;
  if (!script.empty()) {
    value = script.front();
    script.pop_front();
    // A scripted value out of range fails the test but is still returned, so the run goes on with
    // it.
    EXPECT_TRUE(value >= min && value <= max) << value << " outside " << min << ".." << max;
  } else {
    // The distribution requires min <= max, so an empty or reversed range gives min: 5..3 yields
    // 5.
    value = max <= min ? min : std::uniform_int_distribution<int>(min, max)(rng_);
  }
  calls.push_back({false, min, max, value});
  return value;
}

int ScriptedRandom::Seeds() const {
  int n = 0;
  for (const RandomCall& c : calls) n += c.seed ? 1 : 0;
  return n;
}

// Keeps the format string itself; the arguments are not filled in.
void CourseEngine::System_Log(const wchar_t* format, ...) { logged.push_back(Narrow(format)); }

HWND CourseEngine::System_GetStateHwnd(hgeHwndState state) {
  if (state == HGE_HWNDPARENT) return parentWindow.load();
  return TestEngine::System_GetStateHwnd(state);
}

// Each call opens a new channel, even for the same effect, and it counts as playing until it is
// paused or stopped.
HCHANNEL CourseEngine::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) {
  music.push_back({eff, volume, pan, pitch, loop});
  const HCHANNEL chn = nextChannel_++;
  playing[chn] = true;
  return chn;
}

void CourseEngine::Channel_Pause(HCHANNEL chn) {
  channelCalls.push_back("Pause " + std::to_string(chn));
  playing[chn] = false;
}

void CourseEngine::Channel_Resume(HCHANNEL chn) {
  channelCalls.push_back("Resume " + std::to_string(chn));
  playing[chn] = true;
}

void CourseEngine::Channel_Stop(HCHANNEL chn) {
  channelCalls.push_back("Stop " + std::to_string(chn));
  playing[chn] = false;
}

bool CourseEngine::Channel_IsPlaying(HCHANNEL chn) {
  // A lookup with [] would add an entry for an unknown channel.
  const auto it = playing.find(chn);
  return it != playing.end() && it->second;
}

void CourseTest::SetUp() {
  // The helper classes (GUI, sprites, controls) take their engine from the test while it runs.
  engine.StandIn(FakeEngine::kHelpers);
  engine_testing::SetRandomSource(&random);
  game.m_pHGE = &engine;
  game.m_pGUI = new hgeGUI();
  // The fixture owns the faces and the game only borrows them; TearDown deletes them through the
  // fixture's pointers.
  for (int v = 0; v < 10; ++v) {
    faces[v] = new hgeSprite(0, 0, 0, 60, 60);
    game.m_pSprElem[v] = faces[v];
  }
  selection = new hgeSprite(0, 0, 0, 60, 60);
  game.m_pSprSel = selection;
  back = new hgeSprite(0, 0, 0, 800, 600);
  game.m_pSprBack = back;
  game.m_nMode = MODE_PINYIN;
  game.m_sndSel = 11;
  game.m_sndLink = 12;
  game.m_sndResort = 13;
  game.m_sndGameOver = 14;
  game.m_sndTimeNotify = 15;
  game.m_sndMenu = 16;
  for (int i = 0; i < 12; ++i) {
    WordEntry e;
    std::swprintf(e.szKey, 10, L"k%d", i);
    std::swprintf(e.szValue, 32, L"v%d", i);
    game.m_vecWords.push_back(e);
  }
  g_nBoardX = -30;
  g_nBoardY = 0;
}

// The game is a member and outlives this call, so the pointers deleted through it are also set to
// null.
void CourseTest::TearDown() {
  delete game.m_pGUI;
  game.m_pGUI = nullptr;
  delete game.m_pLinkFinder;
  game.m_pLinkFinder = nullptr;
  delete game.m_pParTrail;
  game.m_pParTrail = nullptr;
  for (hgeSprite*& face : faces) delete face;
  delete selection;
  delete back;
  game.m_pHGE = nullptr;
  engine_testing::SetRandomSource(nullptr);
  engine.StandDown();
}

void CourseTest::DrawBoard(const std::vector<std::string>& rows, const std::map<char, CellSpec>& legend) {
  MapData map{};
  int tiles = 0;
  for (int cell = 0; cell < 120; ++cell) {
    const int row = cell / 15;
    const int col = cell % 15;
    // Short or missing rows are filled up with empty cells, so a test draws only the part it
    // needs.
    const char ch = row < static_cast<int>(rows.size()) && col < static_cast<int>(rows[row].size()) ? rows[row][col] : '.';
    if (ch == '.') {
      game.m_nBoard[cell] = -1;
      continue;
    }
    // A character missing from the legend makes at() throw, which fails the test.
    const CellSpec wanted = legend.at(ch);
    game.m_nBoard[cell] = wanted.colour;
    game.m_nBoardWord[cell] = wanted.word;
    map.byCells[row][col] = 1;
    ++tiles;
  }
  map.nTileCount = tiles;
  game.m_maps[0] = map;
  game.m_nMapIndex = 0;
  game.m_nRemaining = tiles;
}

CElemButton* CourseTest::Tile(int col, int row) {
  return static_cast<CElemButton*>(game.m_pGUI->GetCtrl(ID_TILE_BASE + Cell(col, row)));
}

std::vector<int> CourseTest::ControlIds() {
  std::vector<int> ids;
  hgeGUIObject* ctrl = nullptr;
  // Any control found by its id leads to the whole list through prev and next; if all ids were 300
  // or more, the result would be empty.
  for (int id = 0; id < 300 && ctrl == nullptr; ++id) ctrl = game.m_pGUI->GetCtrl(id);
  if (ctrl == nullptr) return ids;
  while (ctrl->prev != nullptr) ctrl = ctrl->prev;
  for (; ctrl != nullptr; ctrl = ctrl->next) ids.push_back(ctrl->id);
  return ids;
}

int CourseTest::TileCount() {
  int n = 0;
  for (int id : ControlIds()) n += id >= ID_TILE_BASE ? 1 : 0;
  return n;
}
