/*
 * Takes the boot screen from the consent question through the host's start-up call and the loading
 * bar to the main scene. A recording host notes what the boot screen asks of it, and the tests
 * play the host's other half by posting FinishAnti to the LoadUI object. Consent must come first,
 * then AfterGameInit, then FinishAnti; only after that does loading begin. The data folder
 * survives a second start() within one test, which is how saved consent is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/platform/None_SDK.h"
#include "game/platform/Platform_SDK.h"
#include "game/ui/LoadUI.h"
#include "scene/GameSession.h"

namespace {

namespace fs = std::filesystem;

/// Notes the host calls the boot screen makes, with the saved consent at the moment of the call.
class BootHost final : public game::None_SDK {
 public:
  explicit BootHost(std::vector<std::string>& calls) : calls_(calls) {}
  void AfterGameInit() override {
    const auto agreed = game::GameContext::prefs->getInt("agreed");
    // A dash stands for no saved value, which keeps "never answered" apart from a stored 0.
    calls_.push_back("AfterGameInit(agreed=" + (agreed ? std::to_string(*agreed) : std::string("-")) + ")");
  }
  void CloseGame() override { calls_.push_back("CloseGame()"); }

 private:
  std::vector<std::string>& calls_;
};

class Boot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder, and
    // anything left there by an earlier run is removed.
    dir = fs::temp_directory_path() / ("inkwall-boot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    // The game ends before its data folder is deleted, and while `calls`, which the recording host
    // refers to, still exists.
    session.reset();
    fs::remove_all(dir);
  }

  /// Starts the program's way, at the boot screen, with the host `host` or the recording one.
  game::LoadUI& start(const std::string& host = "recording") {
    // Ends the running game but leaves its folder, so the next one finds the saved preferences.
    // References returned by an earlier start() are dead from here on.
    session.reset();
    scene::BootOptions o;
    o.dataDir = dir;
    o.boot = true;
    o.host = host == "recording" ? "none" : host;
    session = std::make_unique<scene::GameSession>(std::move(o));
    EXPECT_TRUE(session->start());
    // Swapped in after start() and before any frame runs, because with saved consent the boot
    // screen calls the host on its very first frame.
    if (host == "recording") game::Platform_SDK::Instance().initSDK(std::make_unique<BootHost>(calls));
    ink::Object* root = session->engine().world().findObject("LoadUI");
    EXPECT_NE(root, nullptr);
    return *root->getComponent<game::LoadUI>();
  }
  void frames(int n) { session->engine().runFrames(n); }
  // Only posts the message; the tests run a frame before they look for its effect.
  void finishAnti() { session->engine().world().postMessage("LoadUI", "FinishAnti"); }
  ink::Object* find(const char* path) { return session->engine().world().findObject(path); }

  fs::path dir;
  std::unique_ptr<scene::GameSession> session;
  std::vector<std::string> calls;
  ink::LogCapture log;
};

TEST_F(Boot, FirstStartAsksAndTheAgreeButtonWorksOnlyWhileTicked) {
  game::LoadUI& load = start();
  frames(1);
  ASSERT_TRUE(load.agreeMent->activeSelf());
  // Nothing loads while the panel asks, so no bar shows behind it.
  EXPECT_FALSE(load.loadingFrame->activeSelf());
  ink::Object* tick = load.agreeMent->findChild("kuang")->child(0);
  ink::Button* agree = load.agreeMent->findChild("agreen")->getComponent<ink::Button>();
  EXPECT_FALSE(tick->activeSelf());
  EXPECT_FALSE(agree->interactable);

  load.clickGou();
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_TRUE(agree->interactable);
  load.clickGou();
  EXPECT_FALSE(tick->activeSelf());
  EXPECT_FALSE(agree->interactable);
  EXPECT_TRUE(calls.empty());

  load.clickGou();
  load.agreenBtn();
  EXPECT_FALSE(load.agreeMent->activeSelf());
  EXPECT_TRUE(load.loadingFrame->activeSelf());
  // Stored before the host hears of the consent.
  EXPECT_EQ(calls, std::vector<std::string>{"AfterGameInit(agreed=1)"});
}

TEST_F(Boot, ASecondStartSkipsTheConsentAndCallsTheHostOnItsFirstFrame) {
  // Consent is given before any frame has run, and the resulting host call is cleared below so
  // that only the second start's call is compared.
  start().clickGou();
  find("LoadUI")->getComponent<game::LoadUI>()->agreenBtn();
  calls.clear();

  game::LoadUI& again = start();
  frames(1);
  EXPECT_FALSE(again.agreeMent->activeSelf());
  EXPECT_TRUE(again.loadingFrame->activeSelf());
  EXPECT_EQ(calls, std::vector<std::string>{"AfterGameInit(agreed=1)"});
}

TEST_F(Boot, RefusingAsksTheHostToCloseAndSavesNothing) {
  game::LoadUI& load = start();
  frames(1);
  load.NoAgreenBtn();
  EXPECT_EQ(calls, std::vector<std::string>{"CloseGame()"});
  EXPECT_FALSE(load.loadingFrame->activeSelf());
  // No value at all may be stored, so the next start asks again.
  EXPECT_FALSE(session->prefs().getInt("agreed").has_value());
  game::LoadUI& again = start();
  frames(1);
  EXPECT_TRUE(again.agreeMent->activeSelf());
}

TEST_F(Boot, FinishAntiCountsOnceAndOnlyAfterAfterGameInit) {
  game::LoadUI& load = start();
  frames(1);
  // Sent before consent, so it must be dropped and not remembered: loading still needs a fresh
  // message later.
  finishAnti();
  frames(1);
  EXPECT_FALSE(load.loading());
  EXPECT_TRUE(log.contains("FinishAnti before AfterGameInit; ignored"));

  load.clickGou();
  load.agreenBtn();
  finishAnti();
  finishAnti();
  frames(1);
  EXPECT_TRUE(load.loading());
  // Two messages arrived after consent, but the loading routine may start only once.
  EXPECT_EQ(log.count("-------------加载"), 1);
  EXPECT_TRUE(log.contains("FinishAnti again"));
}

TEST_F(Boot, TheBarFillsAndTheMainSceneFollowsAfterAHundredFrames) {
  game::LoadUI& load = start();
  load.clickGou();
  load.agreenBtn();
  finishAnti();
  // The message starts the routine in the first frame; the bar then follows the load's real
  // progress (the five level tables are read one a frame) while the counter climbs one a frame.
  frames(2);
  EXPECT_FLOAT_EQ(load.prograss->fillAmount, 0.18f);
  frames(1);
  // Each table read adds 0.18 to the bar, so five of them bring it to 0.9.
  EXPECT_FLOAT_EQ(load.prograss->fillAmount, 0.36f);
  // That makes 2 + 1 + 98 = 101 frames: one to start the routine and one hundred for the counter.
  // The bar is full here, but the scene changes only on the following frame.
  frames(98);
  EXPECT_FLOAT_EQ(load.prograss->fillAmount, 1);
  EXPECT_EQ(load.counter(), 100);
  EXPECT_EQ(session->engine().world().activeScene(), "LoadScene");
  EXPECT_EQ(game::GameCentre::instance, nullptr);
  frames(1);
  EXPECT_EQ(session->engine().world().activeScene(), "MainScene");
  EXPECT_NE(game::GameCentre::instance, nullptr);
  EXPECT_EQ(find("LoadUI"), nullptr);
}

TEST_F(Boot, WithoutAHostTheBootGoesOnRightAfterAfterGameInit) {
  game::LoadUI& load = start("none");
  frames(1);
  load.clickGou();
  load.agreenBtn();
  // No FinishAnti is posted in this test; without a host the boot screen carries on by itself.
  frames(1);
  EXPECT_TRUE(load.loading());
  load.NoAgreenBtn();
  EXPECT_TRUE(log.contains("CloseGame: no host to close the game"));
  // Leaves some room beyond the hundred or so frames that the counter needs.
  frames(110);
  EXPECT_EQ(session->engine().world().activeScene(), "MainScene");
}

TEST_F(Boot, StartingALevelDirectlySkipsTheBootScreen) {
  scene::BootOptions o;
  o.memoryPrefs = true;
  o.boot = true;
  // A level to start in takes precedence over `boot`, which is set as well.
  o.startLevel = std::make_pair(0, 1);
  scene::GameSession direct(std::move(o));
  ASSERT_TRUE(direct.start());
  EXPECT_EQ(direct.engine().world().activeScene(), "MainScene");
  EXPECT_NE(game::GameCentre::instance, nullptr);
}

}  // namespace
