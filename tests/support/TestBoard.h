#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Names.h"
#include "game/drawing/lineControl.h"
#include "game/progress/DataManager.h"
#include "game/services/EventCenter.h"
#include "game/ui/gameUI.h"
#include "scene/GameSession.h"
#include "scene/Props.h"
#include "scene/Scenes.h"
#include "support/LevelTables.h"

namespace testsupport {

/// What a test board holds and how it starts.
struct BoardSpec {
  std::vector<Level> levels{Level{}};
  /// The mode whose table holds the levels and whose level is started.
  int mode = 0;
  int level = 1;
  /// The same levels in every mode's table, not only in `mode`'s.
  bool everyMode = false;
  ink::Vec2 screen{450, 800};
  std::string language = "en";
  uint64_t seed = 1;
  /// Runs after the game has booted and before the level starts (a platform, a saved skin...).
  std::function<void()> beforeStart;
  /// Frames run once the level has started; the first one starts the components.
  int frames = 1;
};

/// A headless game whose level tables are written from a spec into a folder of its own and loaded
/// as the game loads them (validation included), with `spec.level` of `spec.mode` started.
class TestBoard {
 public:
  /// Level 1 of mode 0 with nothing on it.
  TestBoard() : TestBoard(BoardSpec{}) {}
  explicit TestBoard(BoardSpec spec) : spec_(std::move(spec)) { start(); }
  /// Level 1 of mode 0 holding `cells`.
  explicit TestBoard(std::vector<Cell> cells) : TestBoard(BoardSpec{.levels = {Level{1, std::move(cells)}}}) {}
  ~TestBoard() {
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TestBoard(const TestBoard&) = delete;
  TestBoard& operator=(const TestBoard&) = delete;

  [[nodiscard]] bool started() const { return started_; }
  ink::Engine& engine() { return session_->engine(); }
  ink::World& world() { return engine().world(); }
  scene::GameSession& session() { return *session_; }
  game::GameCentre& root() { return *game::GameCentre::instance; }
  game::BattleManager& battle() { return *root().battle_M; }
  game::lineControl& drawing() { return *root().LineControl; }
  game::gameUI& hud() { return *root().GameUI; }
  ink::SilentAudioOutput& audio() { return static_cast<ink::SilentAudioOutput&>(engine().audio()); }
  int layer(std::string_view name) { return engine().physics().layers().index(name); }

  /// The index-th placed prop of `type` still on the board.
  ink::Object* prop(int type, size_t index = 0) {
    for (ink::Object* o : battle().checkFrame->children()) {
      if (!o->destroyPending() && game::propType(*o) == type && index-- == 0) return o;
    }
    return nullptr;
  }
  /// The index-th object named `name` under the board still on it.
  ink::Object* named(std::string_view name, size_t index = 0) {
    for (ink::Object* o : battle().checkFrame->children()) {
      if (!o->destroyPending() && o->name() == name && index-- == 0) return o;
    }
    return nullptr;
  }
  /// An instance of `t` under the board at world point `at`.
  ink::Object* spawn(const ink::Template& t, ink::Vec3 at) {
    ink::Object* o = world().instantiate(t, battle().checkFrame);
    o->setPosition(at);
    return o;
  }
  static const ink::Template& propTemplate(int type) { return scene::propTemplates()[static_cast<size_t>(type - 1)]; }

  /// What the drawing controller does when the player's line is accepted.
  void drawOver() {
    battle().startBattle();
    battle().canDrow = false;
  }
  /// Runs frames until `done` holds (true) or `seconds` of game time pass (false).
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine().runFrames(1);
    }
    return done();
  }
  int plays(const std::string& clip) { return audio().count(clip); }
  int playsOn(const std::string& clip, const std::string& object) {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == clip && p.sourceObject == object;
    return n;
  }

  // The simulated finger; each call runs one frame.
  ink::Vec2 screenOf(ink::Vec2 world) {
    return root().mainCamera->getComponent<ink::Camera>()->worldToScreen(world, spec_.screen);
  }
  void press(ink::Vec2 world) { pressScreen(screenOf(world)); }
  void moveTo(ink::Vec2 world) {
    engine().input().moveTo(screenOf(world));
    engine().runFrames(1);
  }
  void release() {
    engine().input().release();
    engine().runFrames(1);
  }
  /// Presses on the middle of a UI element.
  void pressUi(ink::Object* element) {
    ink::PixelRect r = element->getComponent<ink::RectTransform>()->screenRect();
    pressScreen({r.x + r.w / 2, r.y + r.h / 2});
  }

 private:
  void start() {
    static std::atomic<int> boards{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("inkwall-board-" + std::to_string(::getpid()) + "-" + std::to_string(boards++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    writeLevelTables(dir_, spec_.everyMode ? std::nullopt : std::optional<int>(spec_.mode), spec_.levels);
    game::EventCenter::resetForTests();
    scene::BootOptions options;
    options.memoryPrefs = true;
    options.levelsDir = dir_;
    options.screenWidth = static_cast<int>(spec_.screen.x);
    options.screenHeight = static_cast<int>(spec_.screen.y);
    options.language = spec_.language;
    options.seed = spec_.seed;
    session_ = std::make_unique<scene::GameSession>(std::move(options));
    {
      ink::LogCapture log;
      ASSERT_TRUE(session_->start());
      // A level dropped at load would leave an empty board that many tests pass on anyway.
      for (const ink::LogRecord& r : log.records()) {
        EXPECT_FALSE(r.tag == "LEVEL" && r.level == ink::LogLevel::Error) << "the board's table: " << r.text;
      }
    }
    game::DataManager::levelType = spec_.mode;
    if (spec_.beforeStart) spec_.beforeStart();
    // As --level starts it: the level is the first screen, the menu never shows.
    session_->startLevel(spec_.mode, spec_.level);
    started_ = true;
    engine().runFrames(spec_.frames);
  }
  void pressScreen(ink::Vec2 screen) {
    engine().input().pressAt(screen);
    engine().runFrames(1);
  }

  BoardSpec spec_;
  std::filesystem::path dir_;
  std::unique_ptr<scene::GameSession> session_;
  bool started_ = false;
};

}  // namespace testsupport
