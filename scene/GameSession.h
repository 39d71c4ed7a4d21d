#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/store/PrefsStore.h"

namespace scene {

struct BootOptions {
  std::filesystem::path dataDir;
  /// Folder of the five level tables; the shipped ones when empty.
  std::filesystem::path levelsDir;
  std::filesystem::path screenshot;
  int screenWidth = 450;
  int screenHeight = 800;
  std::string language = "en";
  uint64_t seed = 1;
  std::string host = "none";
  /// Mode and level to start at once, skipping the menus.
  std::optional<std::pair<int, int>> startLevel;
  /// Local date and time; the machine's clock when empty (tests inject one).
  std::unique_ptr<ink::LocalClock> localClock;
  /// Keep the preferences in memory only (tools that must not touch a player's progress).
  bool memoryPrefs = false;
};

/// One running game: the engine, the preferences store, the game's context, and the scenes.
/// Tests, the level tool and the program all start the game through it.
class GameSession {
 public:
  explicit GameSession(BootOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Loads the saved progress and builds the main scene; false when that is impossible.
  bool start();
  ink::Engine& engine() { return *engine_; }
  ink::PrefsStore& prefs() { return *prefs_; }
  [[nodiscard]] const BootOptions& options() const { return options_; }

 private:
  BootOptions options_;
  std::unique_ptr<ink::Engine> engine_;
  std::unique_ptr<ink::PrefsStore> prefs_;
};

}  // namespace scene
