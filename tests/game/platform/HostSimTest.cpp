/*
 * Drives the simulated host through the platform facade and checks what videos, interstitials,
 * network checks and exit requests lead to. The fixture installs a fresh HostSim_SDK for each
 * test, calls enter through Platform_SDK, and time moves on with engine.runSeconds. Results are
 * read from the overlay, the captured log and counters raised by callbacks. Host answers travel as
 * messages, so a frame has to run before their effects can be seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/ui/Text.h"
#include "game/core/GameContext.h"
#include "game/platform/HostSim_SDK.h"
#include "game/platform/Platform_SDK.h"
#include "game/platform/hostSimOverlay.h"

namespace {

using game::GameContext;
using game::HostSim_SDK;
using game::Platform_SDK;
using game::VideoAnswer;

/// Records the host messages that reach its object.
class Inbox : public ink::Component {
 public:
  std::vector<std::string> got;

 protected:
  // An entry is the bare method name when no argument came, otherwise the name with the argument
  // in brackets, such as "Callback_RewardAd(0)".
  bool onMessage(std::string_view method, const std::string* arg) override {
    got.push_back(std::string(method) + (arg ? "(" + *arg + ")" : ""));
    return true;
  }
};

class HostSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEngine_ = GameContext::engine;
    // Drops any facade left from before, so that Instance() below builds one in this test's
    // engine.
    Platform_SDK::resetForTests();
    GameContext::engine = &engine;
    auto owned = std::make_unique<HostSim_SDK>();
    // The facade takes ownership in initSDK, so the plain pointer is taken before the move and
    // owns nothing.
    sim = owned.get();
    Platform_SDK::Instance().initSDK(std::move(owned));
  }
  void TearDown() override {
    // Runs while the engine member is still alive; gtest destroys the fixture after TearDown.
    Platform_SDK::resetForTests();
    GameContext::engine = savedEngine_;
  }

  // The counter is captured by reference and must outlive the pending callback. The strings are
  // page, name and type; the name is what a refusal quotes in the log.
  void request(int& runs) {
    Platform_SDK::Instance().ShowRewardedVideoAd(game::rewardCallback_Delegate::Target::fn([&runs] { ++runs; }),
                                                 "battle", "skipCheck_video_0_1", "1");
  }
  void seconds(double s) { engine.runSeconds(s); }

  ink::Engine engine;
  ink::LogCapture log;
  HostSim_SDK* sim = nullptr;

 private:
  ink::Engine* savedEngine_ = nullptr;
};

TEST_F(HostSimTest, AWatchedVideoCountsDownSendsOneThenZeroAndGrantsOnce) {
  int runs = 0;
  request(runs);
  ASSERT_NE(sim->overlay(), nullptr);
  EXPECT_EQ(sim->overlay()->name(), "hostVideo");
  seconds(0.5);
  EXPECT_EQ(log.count("platform  1"), 1);
  EXPECT_EQ(runs, 0);
  seconds(HostSim_SDK::kVideoSeconds - 0.5);
  EXPECT_EQ(log.count("platform  0"), 0);
  // "0" is posted when the video ends and delivered at the start of the next frame.
  seconds(0.1);
  EXPECT_EQ(sim->overlay(), nullptr);
  EXPECT_EQ(log.count("platform  0"), 1);
  EXPECT_EQ(runs, 1);

  // The first "0" used up the stored callback, so a repeated one finds nothing to grant.
  engine.world().postMessage("Platform", "Callback_RewardAd", "0");
  seconds(0.1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.contains("\"0\" with no rewarded video waiting; ignored"));
}

TEST_F(HostSimTest, SkippedAndFailedVideosGrantNothingAndLeaveRoomForTheNext) {
  struct Case {
    const char* name;
    VideoAnswer answer;
    bool skipByHand;
    int shownMessages;
  };
  const std::vector<Case> cases = {
      {"scripted skip", VideoAnswer::Skip, false, 1},
      {"skip control", VideoAnswer::Watch, true, 1},
      {"no video", VideoAnswer::Fail, false, 0},
  };
  // All cases share one simulator, so a reward left pending by one would spoil the request of the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    sim->videoAnswer = c.answer;
    int runs = 0;
    request(runs);
    EXPECT_EQ(sim->overlay() != nullptr, c.answer != VideoAnswer::Fail);
    seconds(0.2);
    if (c.skipByHand) sim->overlay()->getComponent<game::hostSimOverlay>()->skip();
    // Runs past the full video length, so a late grant after a skip would still be noticed.
    seconds(HostSim_SDK::kVideoSeconds + 1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(log.count("platform  1"), c.shownMessages);
    EXPECT_EQ(log.count("platform  0"), 0);
    EXPECT_EQ(sim->overlay(), nullptr);
    EXPECT_FALSE(sim->rewardPending());
  }
  // The next watched video is shown and granted.
  sim->videoAnswer = VideoAnswer::Watch;
  int runs = 0;
  request(runs);
  seconds(HostSim_SDK::kVideoSeconds + 0.2);
  EXPECT_EQ(runs, 1);
}

TEST_F(HostSimTest, OneRewardedVideoAtATime) {
  int first = 0, second = 0;
  request(first);
  // The second request is turned away, not queued, and does not replace the first callback.
  request(second);
  EXPECT_TRUE(log.contains("a rewarded video is already open; skipCheck_video_0_1 refused"));
  seconds(HostSim_SDK::kVideoSeconds + 0.2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(HostSimTest, TheVideoOverlayShowsTheSecondsLeft) {
  auto text = std::make_shared<ink::Text*>(nullptr);
  HostSim_SDK::videoOverlay = {"hostVideo", [text](ink::Object& root) {
                                 auto* ov = root.addComponent<game::hostSimOverlay>();
                                 ov->countdown = root.addComponent<ink::Text>();
                                 *text = ov->countdown;
                               }};
  int runs = 0;
  request(runs);
  // The overlay is already open by now, so the static setting is emptied before an assertion can
  // end the test and leave it to later ones.
  HostSim_SDK::videoOverlay = {};
  // The samples fall at 0.05, 1.05 and 2.05 seconds, a little past the whole seconds, where the
  // text reads 3, 2 and 1.
  seconds(0.05);
  ASSERT_NE(*text, nullptr);
  EXPECT_EQ((*text)->text, "3");
  seconds(1);
  EXPECT_EQ((*text)->text, "2");
  seconds(1);
  EXPECT_EQ((*text)->text, "1");
}

TEST_F(HostSimTest, AnInterstitialSaysShowThenOver) {
  int overs = 0;
  Platform_SDK::Instance().onInterstitialOver = [&overs] { ++overs; };
  Platform_SDK::Instance().ShowInterstitialAd();
  ASSERT_NE(sim->overlay(), nullptr);
  EXPECT_EQ(sim->overlay()->name(), "hostInterstitial");
  seconds(HostSim_SDK::kInterstitialSeconds - 0.2);
  EXPECT_EQ(overs, 0);
  // Goes from 0.2 seconds before the end to 0.2 after it, which leaves frames for the closing
  // message to be delivered.
  seconds(0.4);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(sim->overlay(), nullptr);
}

TEST_F(HostSimTest, TheNetworkCheckAnswersOnlyWithoutNetwork) {
  Platform_SDK::Instance().checkNetWork("");
  seconds(0.1);
  EXPECT_FALSE(log.contains("platform  无网络"));
  sim->network = false;
  Platform_SDK::Instance().checkNetWork("");
  seconds(0.1);
  EXPECT_EQ(log.count("platform  无网络"), 1);
}

TEST_F(HostSimTest, FinishAntiFollowsAfterGameInit) {
  auto* boot = engine.world().createObject("LoadUI")->addComponent<Inbox>();
  Platform_SDK::Instance().AfterGameInit();
  // The answer is posted, not called directly, so nothing has arrived until a frame runs.
  EXPECT_TRUE(boot->got.empty());
  seconds(0.05);
  EXPECT_EQ(boot->got, (std::vector<std::string>{"FinishAnti"}));
}

TEST_F(HostSimTest, ExitAsksTheEngineToQuit) {
  EXPECT_FALSE(engine.quitRequested());
  Platform_SDK::Instance().CloseGame();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
