/*
 * Runs the real session start-up at two levels. The GameSession tests start a session inside the
 * test process with prefs in memory and look at the view, the battle and the scene objects. The
 * GameBinary tests run the built program through the shell, and judge it by its exit code and by
 * the prefs database it leaves in a folder of its own.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"
#include "scene/GameSession.h"

namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
  // The process id keeps test runs that overlap apart. The folder is only cleared here, not
  // created.
  fs::path dir = fs::temp_directory_path() / ("inkwall-session-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

scene::BootOptions screen(int w, int h) {
  scene::BootOptions o;
  o.memoryPrefs = true;
  o.screenWidth = w;
  o.screenHeight = h;
  return o;
}

struct ViewCase {
  const char* name;
  int w, h;
  bool widensCamera;
};

// Each case gives a screen size and the branch expected for it: widen the camera, or scale the
// background.
class ViewFitting : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewFitting, NarrowScreensWidenTheCameraOthersScaleTheBackground) {
  const ViewCase& c = GetParam();
  scene::GameSession session(screen(c.w, c.h));
  ASSERT_TRUE(session.start());
  game::GameCentre& root = *game::GameCentre::instance;
  float size = root.mainCamera->getComponent<ink::Camera>()->orthographicSize;
  float aspect = float(c.w) / float(c.h);
  float ratio = game::GameCentre::defaultRatio();
  if (c.widensCamera) {
    // The orthographic size is half the visible height, so visible width is 2 * size * aspect.
    // Growing the size by ratio / aspect keeps that width constant: for 900x1950 it becomes about
    // 7.6 * 1.218 = 9.26, and the canvas matches width (0).
    EXPECT_NEAR(size, 7.6f * ratio / aspect, 1e-4);
    EXPECT_FLOAT_EQ(root.backGround->localScale().x, 1);
    EXPECT_FLOAT_EQ(root.mainCanvas->getComponent<ink::CanvasScaler>()->matchWidthOrHeight, 0);
  } else {
    EXPECT_FLOAT_EQ(size, 7.6f);
    // On wider screens the camera keeps its size and the background grows to cover the sides:
    // 1536x2048 has aspect 0.75, which gives a scale of about 1.334. The canvas then matches
    // height (1).
    EXPECT_NEAR(root.backGround->localScale().x, aspect / ratio, 1e-5);
    EXPECT_FLOAT_EQ(root.mainCanvas->getComponent<ink::CanvasScaler>()->matchWidthOrHeight, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewFitting,
                         ::testing::Values(ViewCase{"Design", 750, 1334, false}, ViewCase{"NineBySixteen", 900, 1600, false},
                                           ViewCase{"Tall", 900, 1950, true}, ViewCase{"Tablet", 1536, 2048, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ViewFittingRatio, TallPhoneWidensByAboutOnePointTwo) {
  scene::GameSession session(screen(900, 1950));
  ASSERT_TRUE(session.start());
  float size = game::GameCentre::instance->mainCamera->getComponent<ink::Camera>()->orthographicSize;
  // The design ratio 750 / 1334 is written out as a number, so a change to defaultRatio() shows up
  // here, although the cases above would follow it.
  EXPECT_NEAR(size / 7.6f, 0.5622189f * 19.5f / 9.0f, 1e-4);
}

TEST(GameSession, StartGameRunsTheCallbackButNeverTheCloseBack) {
  scene::GameSession session(screen(450, 800));
  ASSERT_TRUE(session.start());
  int called = 0, closed = 0;
  game::GameCentre::instance->startGame(1, game::rewardCallback_Delegate::Target::fn([&] { ++called; }),
                                        game::rewardCallback_Delegate::Target::fn([&] { ++closed; }));
  // Both callbacks are passed, but starting a game may run only the first, and exactly once.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(closed, 0);
  game::BattleManager& battle = *game::GameCentre::instance->battle_M;
  EXPECT_TRUE(battle.gameIng);
  EXPECT_TRUE(battle.canDrow);
  EXPECT_EQ(battle.theCheck, 1);
  EXPECT_FALSE(battle.masters.empty()) << "the shipped level 1 has a dog";
}

TEST(GameSession, RestartClearsTheBoardAtTheEndOfTheFrame) {
  scene::GameSession session(screen(450, 800));
  ASSERT_TRUE(session.start());
  game::BattleManager& battle = *game::GameCentre::instance->battle_M;
  game::GameCentre::instance->startGame(1, game::rewardCallback_Delegate::Target::fn([] {}));
  session.engine().runFrames(1);
  size_t props = battle.checkFrame->childCount();
  ASSERT_GT(props, 0u);
  // The argument -1 replays the current level, so theCheck stays 1.
  battle.gameStart(-1);
  EXPECT_EQ(battle.theCheck, 1);
  // The new props are added at once, while the old ones are destroyed at the end of the frame.
  // Code that counts or searches the children right after a restart meets both sets.
  EXPECT_EQ(battle.checkFrame->childCount(), 2 * props) << "old props stay until the frame ends";
  session.engine().runFrames(1);
  EXPECT_EQ(battle.checkFrame->childCount(), props);
}

TEST(GameSession, TheFrameTimeReadoutExistsOnlyUnderTheDeveloperOptionAndOutlivesTheBoot) {
  for (bool showFps : {false, true}) {
    SCOPED_TRACE(showFps ? "--fps" : "no --fps");
    scene::BootOptions o = screen(450, 800);
    o.boot = true;
    o.showFps = showFps;
    scene::GameSession session(std::move(o));
    ASSERT_TRUE(session.start());
    session.engine().runFrames(1);
    EXPECT_EQ(session.engine().world().findObject("FPSDisplay") != nullptr, showFps);
    // The main scene takes over from the boot screen.
    session.engine().world().loadSceneNow("MainScene");
    session.engine().runFrames(1);
    // Loading the main scene replaces the boot scene, and the readout must survive that when the
    // option is on, without appearing when it is off.
    EXPECT_EQ(session.engine().world().findObject("FPSDisplay") != nullptr, showFps);
  }
}

TEST(GameBinary, FirstHeadlessStartStoresTheFirstStartValues) {
  fs::path dir = freshDir("first");
  // Consent given earlier: the boot screen hands over to the main scene after its 100-frame bar.
  ink::PrefsStore(dir / "prefs.sqlite3").setInt("agreed", 1);
  std::string cmd = std::string(INKWALL_GAME_BIN) + " --headless --data-dir " + dir.string() + " --seconds 4 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ink::PrefsStore store(dir / "prefs.sqlite3");
  ASSERT_TRUE(store.isPersistent());
  // The -1 defaults tell a missing key from a stored value, which matters for powerLV, where the
  // expected value is 0.
  EXPECT_EQ(store.getInt("power", -1), 10);
  EXPECT_EQ(store.getInt("powerLV", -1), 0);
  EXPECT_EQ(store.getInt("boxReword", -1), 2);
  // The chest count-down runs: one second off per tick.
  int boxTime = store.getInt("boxTime", -1);
  // The accepted values 297 to 299 mean that at least one tick was saved and at most three. Part
  // of the four seconds goes to the boot screen, so the exact number is left open.
  EXPECT_GE(boxTime, 297);
  EXPECT_LT(boxTime, 300);
  std::string stamp = store.getText("timers", "");
  EXPECT_NE(stamp, "");
  EXPECT_NE(stamp, "0,0,0,0");
  // Three commas make four fields. "0,0,0,0" is refused above, because it has the right shape but
  // holds no time.
  EXPECT_EQ(std::count(stamp.begin(), stamp.end(), ','), 3);
  fs::remove_all(dir);
}

TEST(GameBinary, BadOptionsAreUsageErrors) {
  for (const char* args : {"--frobnicate", "--headless --seconds", "--headless --level 7:1", "--headless --window 10"}) {
    std::string cmd = std::string(INKWALL_GAME_BIN) + " " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    // std::system() returns a wait status, not the exit code, so the code has to be extracted. 2
    // is the program's answer to a usage error.
    EXPECT_EQ(WEXITSTATUS(rc), 2) << args;
  }
}

}  // namespace
