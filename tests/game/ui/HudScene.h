#pragma once

#include "support/QuietSdk.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/platform/Platform_SDK.h"
#include "game/platform/SDK_Interface.h"
#include "game/ui/gameUI.h"
#include "scene/GameSession.h"

namespace hud_test {

using ink::Vec2;

// Levels of the fixture table, the same in every mode; the thresholds are 20, 40 and 60 tenths.
enum Level : int {
  kFirst = 1,  // the first tutorial level of modes 0 and 1
  kPlain = 2,  // no tutorial
  kBone = 3,   // a bone level
  kLast = 26,  // the second hand tutorial of mode 0, and the last level of every mode
};

inline std::string levelRows(int check, bool bone) {
  std::string out;
  for (int y = 1; y <= 10; ++y) {
    std::string cells[9];
    if (y == 1) cells[1] = "23/8,1";  // a floor along the bottom row
    if (y == 2) cells[4] = "1";       // the dog on it
    if (y == 2 && bone) cells[7] = "17";
    out += "{\"check\":\"" + std::to_string(check) + "\",\"y\":\"" + std::to_string(y) + "\"";
    for (int x = 1; x <= 8; ++x) out += ",\"x" + std::to_string(x) + "\":\"" + cells[x] + "\"";
    out += y == 1 ? ",\"s1\":\"20\",\"s2\":\"40\"}" : ",\"s1\":\"\",\"s2\":\"\"}";
    out += ",\n";
  }
  return out;
}

/// A folder holding the five level tables, each with the levels above.
inline const std::filesystem::path& levelsDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("inkwall-hud-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::string rows = levelRows(kFirst, false) + levelRows(kPlain, false) + levelRows(kBone, true) +
                       levelRows(kLast, false);
    rows.resize(rows.size() - 2);  // the last row's ",\n"
    for (const char* name : game::kLevelTableNames) {
      std::ofstream(d / (std::string(name) + ".json")) << "{\"dataTable\":[\n" << rows << "]}";
    }
    return d;
  }();
  return dir;
}

/// Records the reports and video requests the HUD makes; every other call does nothing.
class ReportingSdk final : public testsupport::QuietSdk {
 public:
  explicit ReportingSdk(std::vector<std::string>& calls) : calls_(calls) {}
  void ShowRewardedVideoAd(game::rewardCallback_Delegate, std::string page, std::string name,
                           std::string type) override {
    calls_.push_back("video " + page + " " + name + " " + type);
  }
  void ReportVideoType(std::string page, std::string name, std::string type) override {
    calls_.push_back("reportVideo " + page + " " + name + " " + type);
  }

 private:
  std::vector<std::string>& calls_;
};

/// The main scene, headless, with a level of the fixture table started before the first frame.
class HudScene : public ::testing::Test {
 protected:
  struct Start {
    int mode = 0;
    int level = kPlain;
    Vec2 screen{450, 800};
    std::string language = "en";
    /// Runs the HUD's first frame (registration, fixScreen, the button loops).
    bool firstFrame = true;
  };

  void SetUp() override { ink::Log::setConsole(false); }
  void TearDown() override {
    session_.reset();
    ink::Log::setConsole(true);
  }

  void start(const Start& s) {
    scene::BootOptions options;
    options.memoryPrefs = true;
    options.levelsDir = levelsDir();
    options.screenWidth = int(s.screen.x);
    options.screenHeight = int(s.screen.y);
    options.language = s.language;
    options.startLevel = std::pair{s.mode, s.level};
    screen_ = s.screen;
    session_ = std::make_unique<scene::GameSession>(std::move(options));
    ASSERT_TRUE(session_->start());
    if (s.firstFrame) engine().runFrames(1);
  }

  ink::Engine& engine() { return session_->engine(); }
  scene::GameSession& session() { return *session_; }
  game::gameUI& ui() { return *game::GameCentre::instance->GameUI; }
  game::BattleManager& battle() { return *game::GameCentre::instance->battle_M; }
  ink::FadeGroup& fade() { return *ui().object().getComponent<ink::FadeGroup>(); }

  static Vec2 anchored(ink::Object* o) { return o->getComponent<ink::RectTransform>()->anchoredPosition(); }
  ink::Object* dark(size_t i) { return ui().starLineFrame->find("dark")->child(i); }
  ink::Object* process() { return ui().starLineFrame->find("mask/process"); }

  /// Presses the simulated finger on the middle of a UI element and keeps it down for one frame.
  void pressUi(ink::Object* element) {
    ink::PixelRect r = element->getComponent<ink::RectTransform>()->screenRect();
    engine().input().pressAt({r.x + r.w / 2, r.y + r.h / 2});
    engine().runFrames(1);
  }
  void release() {
    engine().input().release();
    engine().runFrames(1);
  }

  /// Presses the simulated finger on the board at world point `p` for one frame.
  void pressBoard(Vec2 p) {
    engine().input().pressAt(screenOf(p));
    engine().runFrames(1);
  }
  /// Moves the held finger to world point `p` for one frame.
  void moveOnBoard(Vec2 p) {
    engine().input().moveTo(screenOf(p));
    engine().runFrames(1);
  }

 private:
  Vec2 screenOf(Vec2 world) {
    return game::GameCentre::instance->mainCamera->getComponent<ink::Camera>()->worldToScreen(world, screen_);
  }

  std::unique_ptr<scene::GameSession> session_;
  Vec2 screen_{};
};

}  // namespace hud_test
