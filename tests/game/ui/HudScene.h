#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BattleManager.h"
#include "game/platform/None_SDK.h"
#include "game/platform/Platform_SDK.h"
#include "game/platform/SDK_Interface.h"
#include "game/ui/gameUI.h"
#include "scene/GameSession.h"
#include "support/TestBoard.h"

namespace hud_test {

using ink::Vec2;

// Levels of the fixture table, the same in every mode; the thresholds are 20, 40 and 60 tenths.
enum Level : int {
  kFirst = 1,  // the first tutorial level of modes 0 and 1
  kPlain = 2,  // no tutorial
  kBone = 3,   // a bone level
  kBees = 4,   // a hive high above the dog
  kLast = 26,  // the second hand tutorial of mode 0, and the last level of every mode
};

/// The levels above, in every mode's table: a floor along the bottom row and the dog on it.
inline std::vector<testsupport::Level> levels() {
  const std::vector<testsupport::Cell> plain{{1, 1, "23/8,1"}, {4, 2, "1"}};
  std::vector<testsupport::Cell> bone = plain;
  bone.push_back({7, 2, "17"});
  std::vector<testsupport::Cell> bees = plain;
  bees.push_back({4, 10, "6"});
  return {{kFirst, plain, 20, 40}, {kPlain, plain, 20, 40}, {kBone, bone, 20, 40}, {kBees, bees, 20, 40},
          {kLast, plain, 20, 40}};
}

/// Records the reports and video requests the HUD makes (a video then never completes).
class ReportingSdk final : public game::None_SDK {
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
    /// Runs the HUD's first frame (fixScreen, the button loops).
    bool firstFrame = true;
  };

  void SetUp() override { ink::Log::setConsole(false); }
  void TearDown() override {
    board_.reset();
    ink::Log::setConsole(true);
  }

  void start(const Start& s) {
    // One game at a time: the root is a singleton.
    board_.reset();
    board_ = std::make_unique<testsupport::TestBoard>(testsupport::BoardSpec{.levels = levels(),
                                                                             .mode = s.mode,
                                                                             .level = s.level,
                                                                             .everyMode = true,
                                                                             .screen = s.screen,
                                                                             .language = s.language,
                                                                             .frames = s.firstFrame ? 1 : 0});
    ASSERT_TRUE(board_->started());
  }

  ink::Engine& engine() { return board_->engine(); }
  scene::GameSession& session() { return board_->session(); }
  game::gameUI& ui() { return board_->hud(); }
  game::BattleManager& battle() { return board_->battle(); }
  ink::FadeGroup& fade() { return *ui().object().getComponent<ink::FadeGroup>(); }

  static Vec2 anchored(ink::Object* o) { return o->getComponent<ink::RectTransform>()->anchoredPosition(); }
  ink::Object* dark(size_t i) { return ui().starLineFrame->find("dark")->child(i); }
  ink::Object* process() { return ui().starLineFrame->find("mask/process"); }

  /// Presses the simulated finger on the middle of a UI element and keeps it down for one frame.
  void pressUi(ink::Object* element) { board_->pressUi(element); }
  void release() { board_->release(); }
  /// Presses the simulated finger on the board at world point `p` for one frame.
  void pressBoard(Vec2 p) { board_->press(p); }
  /// Moves the held finger to world point `p` for one frame.
  void moveOnBoard(Vec2 p) { board_->moveTo(p); }

 private:
  std::unique_ptr<testsupport::TestBoard> board_;
};

}  // namespace hud_test
