// The game's files on the real engine: a program folder of the resource builder's files, less
// the ones a test leaves out, and an initiated engine that takes its files from there.
#pragma once

#include <set>
#include <string>

#include "engine/engine_testing.h"
#include "engine/hge.h"
#include "game/link_game.h"
#include "win32/windows.h"

class GameDataFolder {
 public:
  // Every file of the builder's plain copy except those in left_out; with packs, the staged
  // packs too (their files then come from the packs first).
  explicit GameDataFolder(const std::set<std::string>& left_out = {}, bool packs = false);
  ~GameDataFolder();
  GameDataFolder(const GameDataFolder&) = delete;
  GameDataFolder& operator=(const GameDataFolder&) = delete;

  const std::string& path() const { return path_; }
  // Puts a left-out file back.
  void Add(const std::string& name);

 private:
  std::string path_;
};

// An initiated engine with a back buffer of width x height, taking its files from the folder,
// and a game object for a stand-in main dialog of the same client size.
class GameOnEngine {
 public:
  GameOnEngine(const GameDataFolder& folder, int width = 900, int height = 600);
  ~GameOnEngine();
  GameOnEngine(const GameOnEngine&) = delete;
  GameOnEngine& operator=(const GameOnEngine&) = delete;

  bool ok() const { return ok_; }
  CLinkGame& game() { return *game_; }
  HGE* hge() { return hge_; }
  HWND parent() { return parent_; }
  // Live engine objects since the engine was made.
  engine_testing::LiveCounts Made() const;

 private:
  HWND parent_ = nullptr;
  HGE* hge_ = nullptr;
  CLinkGame* game_ = nullptr;
  engine_testing::LiveCounts base_;
  bool ok_ = false;
};
