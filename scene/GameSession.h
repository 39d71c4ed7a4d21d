#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/app/Backend.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"

namespace scene {

/// What shows the game.
enum class Output {
  /// Nothing is drawn (tests and tools that only simulate).
  None,
  /// An offscreen picture with the software renderer and the virtual clock.
  Headless,
  /// A desktop window with the real clock.
  Window,
};

/// The developer log's file in the data folder: every line, whatever the console shows.
inline constexpr std::string_view kLogFileName = "inkwall.log";

struct BootOptions {
  std::filesystem::path dataDir;
  /// Folder of the five level tables; the shipped ones when empty.
  std::filesystem::path levelsDir;
  std::filesystem::path screenshot;
  /// Folder of the pictures made from the levels (covers, hints), built with the program.
  std::filesystem::path picturesDir = INKWALL_PICTURE_DIR;
  int screenWidth = 450;
  int screenHeight = 800;
  std::string language = "en";
  uint64_t seed = 1;
  std::string host = "none";
  /// The player event collection endpoint and the game's key for it (a secret: never logged);
  /// both empty, nothing is uploaded.
  std::string uploadEndpoint;
  std::string gameKey;
  /// Start at the boot screen (consent, loading bar), as the program does; otherwise, as tests and
  /// tools do, in the main scene at once. A start level always skips the boot screen.
  bool boot = false;
  /// The developer's frame-time readout (which also lowers the render scale on a slow machine).
  bool showFps = false;
  /// Mode and level to start at once, skipping the menus.
  std::optional<std::pair<int, int>> startLevel;
  /// Local date and time; the machine's clock when empty (tests inject one).
  std::unique_ptr<ink::LocalClock> localClock;
  /// Keep the preferences in memory only (tools that must not touch a player's progress).
  bool memoryPrefs = false;
  Output output = Output::None;
  /// Headless: draw only the frame that ends a run (and frames that answer a capture).
  bool drawOnlyLastFrame = false;
};

/// Lets through the pictures of `folder` (made by `inkwall-level pictures`) that show the levels as the
/// game loaded them; every other picture passes.
ink::PictureFilter levelPictureFilter(const std::filesystem::path& folder);

/// One running game: the engine, the preferences store, the game's context, and the scenes.
/// Tests, the level tool and the program all start the game through it.
class GameSession {
 public:
  explicit GameSession(BootOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Opens the output (its drawable size becomes the screen size), loads the saved progress, builds
  /// the main scene, rasterises the pictures and starts `startLevel`; false when that is impossible
  /// (a levels folder that does not exist, a start level that the tables do not hold).
  bool start();
  /// Starts `level` of `mode` at once; false (logged) when the loaded tables hold no such level.
  bool startLevel(int mode, int level);
  /// Why `level` of `mode` cannot start (the loaded tables lack it); empty when it can.
  [[nodiscard]] std::string levelRefusal(int mode, int level) const;
  /// Runs until `limit` (a window also until it is closed; without an output on the virtual clock,
  /// one second when no limit is given), then writes the screenshot if one was asked for.
  /// False when the screenshot could not be written.
  bool run(const ink::RunLimit& limit);
  /// Leaves as the host's exit does: the game stores what it keeps between runs (once). run() calls it
  /// when a window is closed or the host asked to quit.
  void quit();
  ink::Engine& engine() { return *engine_; }
  /// What draws the game; nullptr with Output::None or before start().
  [[nodiscard]] ink::Backend* backend() const { return backend_.get(); }
  ink::PrefsStore& prefs() { return *prefs_; }
  [[nodiscard]] const BootOptions& options() const { return options_; }

 private:
  BootOptions options_;
  // Before the engine, so it outlives it: teardown still logs.
  std::unique_ptr<ink::LogFile> logFile_;
  std::unique_ptr<ink::Engine> engine_;
  std::unique_ptr<ink::PrefsStore> prefs_;
  std::unique_ptr<ink::Backend> backend_;

  bool quitDone_ = false;
};

}  // namespace scene
