/*
 * Builds a temporary program folder of symbolic links to the resource files and runs the real
 * engine and a game object on it. GameOnEngine sets the program folder before it creates the
 * engine, and any failure returns early with ok_ still false. Its destructor takes down whatever
 * was made, the game before the engine and the engine before the window.
 */
#include "game_data_fixture.h"

#include <filesystem>
#include <system_error>

#include "test_windows_fixture.h"

namespace fs = std::filesystem;

GameDataFolder::GameDataFolder(const std::set<std::string>& left_out, bool packs) {
  std::string pattern = (fs::temp_directory_path() / "zindelo-game-XXXXXX").string();
  // mkdtemp replaces the X's in place, so on success pattern holds the real path.
  path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  if (path_.empty()) return;
  for (const auto& entry : fs::directory_iterator(ZINDELO_RAW_RESOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (left_out.count(name) == 0) fs::create_symlink(entry.path(), fs::path(path_) / name);
  }
  if (packs) fs::create_directory_symlink(fs::path(ZINDELO_STAGE_DIR) / "gameres", fs::path(path_) / "gameres");
}

GameDataFolder::~GameDataFolder() {
  std::error_code ignored;
  // Removes the links, not the files they point to; the error code keeps the destructor from
  // throwing.
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

void GameDataFolder::Add(const std::string& name) {
  fs::create_symlink(fs::path(ZINDELO_RAW_RESOURCE_DIR) / name, fs::path(path_) / name);
}

GameOnEngine::GameOnEngine(const GameDataFolder& folder, int width, int height) {
  parent_ = MakeTopWindow(width, height);
  engine_testing::SetProgramFolder(folder.path());
  hge_ = hgeCreate(HGE_VERSION);
  if (parent_ == nullptr || hge_ == nullptr) return;
  hge_->System_SetStateBool(HGE_WINDOWED, true);
  hge_->System_SetStateInt(HGE_SCREENWIDTH, width);
  hge_->System_SetStateInt(HGE_SCREENHEIGHT, height);
  if (!hge_->System_Initiate()) return;
  // Taken after initiation, so Made() leaves out what the engine creates for itself.
  base_ = engine_testing::Live();
  game_ = new CLinkGame(parent_);
  game_->m_pHGE = hge_;
  g_pGame = game_;
  ok_ = true;
}

GameOnEngine::~GameOnEngine() {
  if (game_ != nullptr) {
    game_->ReleaseResources();
    delete game_;
    g_pGame = nullptr;
  }
  if (hge_ != nullptr) {
    hge_->Resource_RemoveAllPacks();
    hge_->System_Shutdown();
    hge_->Release();
  }
  engine_testing::SetProgramFolder("");
  if (parent_ != nullptr) DestroyWindow(parent_);
  PumpMessages();
}

engine_testing::LiveCounts GameOnEngine::Made() const {
  engine_testing::LiveCounts now = engine_testing::Live();
  now.textures -= base_.textures;
  now.effects -= base_.effects;
  now.channels -= base_.channels;
  now.badFrees -= base_.badFrees;
  return now;
}
