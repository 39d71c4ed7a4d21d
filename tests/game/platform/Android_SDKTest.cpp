/*
 * Checks how the game talks to its Android host, with a recording activity in place of the real
 * one and time moved by running the engine. Requests leave the SDK as call strings in the
 * activity's list, and reward answers come back through Callback_RewardAd. The throttle, the open
 * reward request and the first-time reports depend on what happened before, so the order of calls
 * and the seconds between them matter in those tests. The last test covers the filter that decides
 * which host messages may reach the game at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/core/GameContext.h"
#include "game/platform/Android_SDK.h"
#include "game/platform/HostMessages.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "support/RecordingActivity.h"

namespace {

using game::Android_SDK;
using game::GameContext;
using game::rewardCallback_Delegate;

using testsupport::RecordingActivity;

// The platform instance, the context pointers and the report list are static, so they are reset
// around each test. The pointers refer to members of this fixture and must be cleared before those
// are destroyed. The SDK is declared after the activity because it is built from it.
class AndroidSdk : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Platform_SDK::resetForTests();
    GameContext::engine = &engine;
    GameContext::prefs = &prefs;
    game::DataManager::ReportHad.clear();
  }
  void TearDown() override {
    game::Platform_SDK::resetForTests();
    GameContext::engine = nullptr;
    GameContext::prefs = nullptr;
  }
  // The callback holds the counter by reference, so the counter must outlive the last answer that
  // can reach it.
  rewardCallback_Delegate counting(int& runs) {
    return rewardCallback_Delegate::Target::fn([&runs] { ++runs; });
  }
  void advance(double seconds) { engine.runSeconds(seconds); }

  ink::Engine engine;
  ink::PrefsStore prefs;
  ink::LogCapture log;
  std::shared_ptr<RecordingActivity> activity = std::make_shared<RecordingActivity>();
  Android_SDK sdk{activity};
};

// The refused request at 29.9 s must not restart the wait. The third comes at 30.0 s, which is 30
// s after the first but only 0.1 s after the refused one, and it goes through.
TEST_F(AndroidSdk, InterstitialsAreThrottledToOneEveryThirtySecondsFromTheRequest) {
  sdk.ShowInterstitialAd();
  advance(29.9);
  sdk.ShowInterstitialAd();
  EXPECT_EQ(activity->calls, std::vector<std::string>{"showInterstitialAd_QMX()"});
  EXPECT_EQ(log.count("插页广告间隔小于30秒，不展示广告"), 1);
  advance(0.1);
  sdk.ShowInterstitialAd();
  EXPECT_EQ(activity->calls.size(), 2u);
  // Three messages against two host calls: this one is logged for each request, including the one
  // that was turned down.
  EXPECT_EQ(log.count("显示插屏广告"), 3);
}

TEST_F(AndroidSdk, OnlyZeroGrantsAndTheRewardRunsOnce) {
  int granted = 0;
  sdk.ShowRewardedVideoAd(counting(granted), "battle", "skipCheck_video_0_3", "1");
  // Answers other than "0" neither grant nor close the request, which is why the "0" after them
  // still pays out. The second "0" finds nothing open and is only logged.
  sdk.Callback_RewardAd("1");
  sdk.Callback_RewardAd("2");
  sdk.Callback_RewardAd("maybe");
  EXPECT_EQ(granted, 0);
  sdk.Callback_RewardAd("0");
  sdk.Callback_RewardAd("0");
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(log.contains("reward answer \"0\" without an open request"));
  // The key is page, event, "_start" and type joined without separators, and it is kept both in
  // memory and in the prefs.
  EXPECT_EQ(game::DataManager::ReportHad, std::vector<std::string>{"battleskipCheck_video_0_3_start1"});
  EXPECT_EQ(prefs.getText("ReportHad", ""), "battleskipCheck_video_0_3_start1");
}

TEST_F(AndroidSdk, ASecondRequestWhileOneIsOpenIsRefusedSoALateZeroCannotGrantIt) {
  int first = 0, second = 0;
  sdk.ShowRewardedVideoAd(counting(first), "main", "getKey_main_video", "1");
  sdk.Callback_RewardAd("1");
  advance(5);
  sdk.ShowRewardedVideoAd(counting(second), "skin", "getCoin_skinUI_video_30", "1");
  EXPECT_TRUE(log.contains("ShowRewardedVideoAd getCoin_skinUI_video_30 refused"));
  EXPECT_EQ(activity->calls, std::vector<std::string>{"showRewardedVideoAd_QMX()"});

  // The first video was skipped: once its answers have stopped for the window, the next one may go.
  advance(sdk.rewardAnswerWindow);
  sdk.ShowRewardedVideoAd(counting(second), "skin", "getCoin_skinUI_video_30", "1");
  EXPECT_EQ(activity->calls.size(), 2u);
  // The answer carries no request id, so it goes to whichever request is open. That is why the
  // second request had to wait until the first could no longer be answered.
  sdk.Callback_RewardAd("0");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AndroidSdk, WithoutAdsAVideoGrantsAtOnceAndCallsNoHost) {
  sdk.HaveAD = false;
  int granted = 0;
  sdk.ShowRewardedVideoAd(counting(granted), "main", "x", "1");
  sdk.ShowBanner(true);
  sdk.ShowInterstitialAd();
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(activity->calls.empty());
}

// Keys end in the type, so "battlestartGame_0_40" is startGame_0_4 with type "0", not level 40.
// The video report adds no key. The two ratings come from 0_4 and 0_16: neither the repeated
// report nor startGame_1_4 asks again.
TEST_F(AndroidSdk, FirstReportsAreRecordedOnceAndLevelsFourAndSixteenAskForRating) {
  int ratings = 0;
  game::Platform_SDK::Instance().onShowScoreUI = [&] { ++ratings; };
  sdk.ReportNormalType("battle", "startGame_0_4", "0");
  sdk.ReportNormalType("battle", "startGame_0_4", "0");
  sdk.ReportButtonType("battle", "startGame_0_16", "0");
  sdk.ReportVideoType("powerUI", "addPowerLv_2_video_over", "2");
  sdk.ReportNormalType("battle", "startGame_1_4", "0");
  EXPECT_EQ(game::DataManager::ReportHad,
            (std::vector<std::string>{"battlestartGame_0_40", "battlestartGame_0_160", "battlestartGame_1_40"}));
  EXPECT_EQ(log.count("第一次埋点  battlestartGame_0_40"), 1);
  EXPECT_EQ(ratings, 2);
}

TEST_F(AndroidSdk, EventParamsAreJsonWithPageFirstAndTextsEscaped) {
  // In the raw string the backslashes are literal, so the second case expects each quote and
  // backslash of the page text to gain one in front.
  EXPECT_EQ(game::EventParams("win", "1").toJson(), R"({"page_location":"win","type":"1"})");
  EXPECT_EQ(game::EventParams("a\"b\\c", "2").toJson(), R"({"page_location":"a\"b\\c","type":"2"})");
}

TEST_F(AndroidSdk, WithoutAnActivityEveryHostCallIsLoggedAndSkipped) {
  Android_SDK lonely{nullptr};
  lonely.AfterGameInit();
  lonely.ShowTips("hi");
  EXPECT_TRUE(log.contains("host call AfterGameInit() skipped: no host activity"));
  EXPECT_TRUE(log.contains("host call showTips(\"hi\") skipped"));
}

TEST(HostMessages, OnlyTheListedOperationsWithTheirArgumentKindPass) {
  struct Case {
    const char* target;
    const char* method;
    // An empty optional means the message came without an argument, which is part of the match:
    // NetworkNone passes bare and fails with "x", while Callback_RewardAd is the other way round.
    std::optional<std::string> arg;
    bool passes;
  };
  const Case cases[] = {
      {"Platform", "Callback_RewardAd", "0", true},       {"Platform", "InterstitialAdOver", "over", true},
      {"Platform", "NetworkNone", std::nullopt, true},     {"LoadUI", "FinishAnti", std::nullopt, true},
      {"Nativebridge", "initDevice", "d", true},          {"Nativebridge", "Callback_RewardAd", "true", true},
      {"Platform", "CloseGame", std::nullopt, false},     {"Platform", "NetworkNone", "x", false},
      {"Platform", "Callback_RewardAd", std::nullopt, false}, {"GameCentre", "startGame", "1", false},
      {"LoadUI", "agreenBtn", std::nullopt, false},       {"Nativebridge", "PostRequest", "u", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::isHostMessage(c.target, c.method, c.arg), c.passes) << c.target << "." << c.method;
  }
}

}  // namespace
