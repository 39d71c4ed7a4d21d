/*
 * Gives the screen tests a whole game that starts at the menu, with a recording platform SDK, a
 * fixed local clock and a data folder per test. A test calls start() first, since the accessors
 * dereference the session and the game root without checking. Calling start() again replaces the
 * session but keeps the folder, so saved progress carries over as it would for a returning player.
 * The SDK's records live in the fixture and therefore run on across restarts.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/platform/None_SDK.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/ui/HudScene.h"
#include "game/ui/check2UI.h"
#include "game/ui/checkUI.h"
#include "game/ui/gameUI.h"
#include "game/ui/mainUI.h"
#include "game/ui/powerUI.h"
#include "scene/GameSession.h"
#include "support/LevelTables.h"

namespace screens_test {

/// Records reports, videos and interstitials; a video is watched, skipped, or held for later.
class ScreensSdk final : public game::None_SDK {
 public:
  enum class Video { Watch, Skip, Hold };
  // Owned by the fixture and not by the SDK, because start() installs a new SDK each time while a
  // test goes on reading the same records.
  struct Shared {
    std::vector<std::string> calls;
    Video video = Video::Watch;
    // Callbacks of videos in Hold mode, kept so that a test can finish a video at a moment of its
    // choosing.
    std::vector<game::rewardCallback_Delegate> held;
    int interstitials = 0;
    int desktops = 0;
    game::rewardCallback_Delegate desktop;
  };
  explicit ScreensSdk(Shared& s) : s_(s) {}
  void ShowRewardedVideoAd(game::rewardCallback_Delegate cb, std::string page, std::string name,
                           std::string type) override {
    s_.calls.push_back("video " + page + " " + name + " " + type);
    // Watch runs the reward before this call returns, Hold stores it for later, and Skip drops it,
    // so the game gets no answer at all.
    if (s_.video == Video::Watch) cb();
    if (s_.video == Video::Hold) s_.held.push_back(cb);
  }
  void ShowInterstitialAd() override { ++s_.interstitials; }
  void AddDesktop(game::rewardCallback_Delegate cb) override {
    ++s_.desktops;
    // Only the latest callback is kept, while the counter above includes every request.
    s_.desktop = cb;
  }
  void ReportButtonType(std::string page, std::string name, std::string type) override {
    s_.calls.push_back("button " + page + " " + name + " " + type);
  }
  void ReportVideoType(std::string page, std::string name, std::string type) override {
    s_.calls.push_back("reportVideo " + page + " " + name + " " + type);
  }

 private:
  Shared& s_;
};

/// The main scene from a plain start (the menu first), headless, with a data folder of its own so
/// a test can quit and start again on the same progress. The fixture table's modes have 26 levels.
class ScreensScene : public ::testing::Test {
 protected:
  // A fixed default time gives anything that depends on the date the same answer on every run.
  static constexpr ink::LocalDateTime kMorning{2026, 3, 10, 9, 0, 0};

  void SetUp() override {
    ink::Log::setConsole(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random number keeps repeated or parallel runs of one test from sharing a folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("inkwall-screens-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "levels");
    testsupport::writeLevelTables(dir_ / "levels", std::nullopt, hud_test::levels());
  }
  void TearDown() override {
    // The session goes first, so that no game is still using the folder when it is deleted.
    session_.reset();
    std::filesystem::remove_all(dir_);
    ink::Log::setConsole(true);
  }

  /// Starts (or starts again) the game at `now` on this test's data folder, as a player would.
  void start(ink::LocalDateTime now = kMorning, ink::Vec2 screen = {450, 800}) {
    session_.reset();
    // DataManager's statics outlive a session. They are reset between the old game and the new one
    // so that progress has to come from the data folder and not from memory.
    game::DataManager::resetForTests();
    scene::BootOptions options;
    options.dataDir = dir_;
    options.levelsDir = dir_ / "levels";
    options.screenWidth = int(screen.x);
    options.screenHeight = int(screen.y);
    auto clock = std::make_unique<ink::FixedLocalClock>(now);
    // Taken before the move, as the options and then the session own the clock. The pointer lets a
    // test reach the clock and is valid until the next start().
    clock_ = clock.get();
    options.localClock = std::move(clock);
    session_ = std::make_unique<scene::GameSession>(std::move(options));
    ASSERT_TRUE(session_->start());
    // Installed before the first frame, so that whatever the game reports in that frame is
    // recorded.
    game::Platform_SDK::Instance().initSDK(std::make_unique<ScreensSdk>(sdk));
    engine().runFrames(1);
  }

  ink::Engine& engine() { return session_->engine(); }
  ink::PrefsStore& prefs() { return session_->prefs(); }
  ink::FixedLocalClock& clock() { return *clock_; }
  game::GameCentre& root() { return *game::GameCentre::instance; }
  game::mainUI& menu() { return *root().mainUI; }
  game::check2UI& grid() { return *root().check2UI; }
  game::checkUI& list() { return *root().checkUI; }
  game::powerUI& stamina() { return *root().PowerUI; }
  game::BattleManager& battle() { return *root().battle_M; }

  // The component's object must have a FadeGroup, as the pointer is not checked.
  static ink::FadeGroup& fadeOf(ink::Component& c) { return *c.object().getComponent<ink::FadeGroup>(); }
  /// Shown: faded in and taking touches.
  static bool shown(ink::Component& c) { return fadeOf(c).alpha > 0.99f && fadeOf(c).takesTouches; }
  static std::string text(ink::Object* parent, std::string_view path) {
    ink::Object* o = parent->find(path);
    // A wrong path yields a readable marker, so the comparison fails with the path in its message
    // instead of crashing. An object that is found must still have a Text.
    return o ? o->getComponent<ink::Text>()->text : "<missing " + std::string(path) + ">";
  }
  static ink::Button& buttonOf(ink::Object* o) { return *o->getComponent<ink::Button>(); }
  bool called(const std::string& call) const {
    // Matches the whole entry, for example "button page name type", so every part has to be given.
    return std::find(sdk.calls.begin(), sdk.calls.end(), call) != sdk.calls.end();
  }

  ScreensSdk::Shared sdk;
  ink::LogCapture log;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<scene::GameSession> session_;
  ink::FixedLocalClock* clock_ = nullptr;
};

}  // namespace screens_test
