/*
 * Drives the platform facade against an activity living in the embedded JVM and checks both
 * directions of traffic. Calls go out from Platform_SDK or Nativebridge through a JniHostActivity,
 * and the Java side records each as a line that takeCalls() hands back. Answers come back as host
 * messages, wait in a queue and reach scene objects by name when the engine runs a frame. A test
 * therefore reads the recorded calls at once, but must run a frame before it looks at granted
 * rewards or received messages.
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
#include "game/platform/Nativebridge.h"
#include "game/platform/Platform_SDK.h"
#include "game/platform/jni/JniHostActivity.h"
#include "game/platform/jni/JniTestJvm.h"
#include "game/progress/DataManager.h"

namespace {

using game::GameContext;
using game::HostArg;
using game::Platform_SDK;

using jnitest::takeCalls;

/// Records which host messages of the boot screen and the second bridge reached the game.
class MessageProbe : public ink::Component {
 public:
  explicit MessageProbe(std::vector<std::string>* seen) : seen_(seen) {}
  // Writes a message as object.method(argument), for example LoadUI.FinishAnti(). A message with
  // no argument and one with an empty text look the same here.
  bool onMessage(std::string_view method, const std::string* arg) override {
    seen_->push_back(object().name() + "." + std::string(method) + "(" + (arg ? *arg : "") + ")");
    return true;
  }

 private:
  // Borrowed from the fixture. Both probes write to the same list, so the order of messages across
  // objects is kept.
  std::vector<std::string>* seen_;
};

// Wires a fresh engine, prefs store and Android_SDK into the process-wide statics for each test
// and takes them out again afterwards.
class JniHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // The facade is a singleton that outlives a test, so whatever an earlier test installed has to
    // go first.
    Platform_SDK::resetForTests();
    GameContext::engine = &engine;
    GameContext::prefs = &prefs;
    // Static too: a leftover report would break the exact comparison in the reward test.
    game::DataManager::ReportHad.clear();
    game::installHostMessageFilter(engine.world());
    // Gives posted host messages a world to be delivered in. TearDown detaches it before the
    // engine member is destroyed.
    game::attachHostWorld(&engine.world());
    JNIEnv* e = jnitest::env();
    jmethodID init = e->GetMethodID(jnitest::activityClass, "<init>", "()V");
    jobject activityObject = e->NewObject(jnitest::activityClass, init);
    activity = std::make_shared<game::JniHostActivity>(jnitest::vm, activityObject);
    // The local reference can go at once, while the activity is still used by every test, so
    // JniHostActivity has to hold a reference of its own.
    e->DeleteLocalRef(activityObject);
    auto sdk = std::make_unique<game::Android_SDK>(activity);
    // Taken before the move, because sdk is null once the facade owns the object.
    android = sdk.get();
    Platform_SDK::Instance().initSDK(std::move(sdk));
    // Messages are routed by object name, so the probes sit on objects that carry the names the
    // host addresses.
    engine.world().createObject("LoadUI")->addComponent<MessageProbe>(&seen);
    bridgeProbe_ = engine.world().createObject("Nativebridge");
    bridgeProbe_->addComponent<MessageProbe>(&seen);
    // Throws away anything recorded during set-up, so a test sees just its own calls.
    takeCalls();
  }
  void TearDown() override {
    game::attachHostWorld(nullptr);
    Platform_SDK::resetForTests();
    GameContext::engine = nullptr;
    GameContext::prefs = nullptr;
  }

  ink::Engine engine;
  ink::PrefsStore prefs;
  ink::LogCapture log;
  std::shared_ptr<game::JniHostActivity> activity;
  game::Android_SDK* android = nullptr;
  std::vector<std::string> seen;
  ink::Object* seenBridgeProbe() const { return bridgeProbe_; }

 private:
  ink::Object* bridgeProbe_ = nullptr;
};

TEST_F(JniHost, EveryPlatformCallReachesTheActivityWithItsArguments) {
  Platform_SDK& p = Platform_SDK::Instance();
  p.ShowBanner(true);
  p.ShowBanner(false);
  p.CloseGame();
  p.MoreGame();
  // Mixes quotes, a backslash, Chinese and a character that needs a surrogate pair in UTF-16. The
  // recorder puts quotes around a text without escaping it, so the inner quotes show up bare in
  // the expected line.
  p.ShowTips("It's \"done\" \\ 完成 🐝");
  p.RateApp();
  p.checkNetWork("idfa-not-passed");
  p.ToSetting("ua-not-passed");
  // Calls the host does not take reach the activity not at all.
  p.VibrateShort();
  p.StartRecord();
  p.StopRecord();
  p.ShareVideo(game::rewardCallback_Delegate::Target::fn([] {}));
  p.AddDesktop(game::rewardCallback_Delegate::Target::fn([] {}));
  p.initDevice("device");
  p.ReportNormalType("battle", "startGame_0_1", "0");

  // The whole list is compared, so a call from one of the silent methods would fail the test as
  // surely as a missing one.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                             "showBannerAd_QMX(true)", "showBannerAd_QMX(false)", "GameExit_QMX()", "MoreGame()",
                             "showTips(\"It's \"done\" \\ 完成 🐝\")", "rateApp_QMX()", "checkNetWork_QMX()",
                             "ToSetting_QMX()"}));
  EXPECT_TRUE(log.contains("checkNetWork_QMX"));
}

TEST_F(JniHost, RewardAnsweredFromAJavaThreadIsGrantedOnceOnTheNextFrame) {
  int granted = 0;
  Platform_SDK::Instance().ShowRewardedVideoAd(game::rewardCallback_Delegate::Target::fn([&] { ++granted; }),
                                               "main", "getCoin_topUI_video_30", "1");
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"showRewardedVideoAd_QMX()"});
  // The answers were queued, not run inside the host call.
  EXPECT_EQ(granted, 0);

  engine.runFrames(1);
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(log.contains("platform  1"));
  EXPECT_TRUE(log.contains("androidSdk  0"));
  // The report key is the pieces joined: "main" + "getCoin_topUI_video_30" + "_start" + "1".
  EXPECT_EQ(game::DataManager::ReportHad, std::vector<std::string>{"maingetCoin_topUI_video_30_start1"});

  // A late repeat of "0" grants nothing more.
  game::postHostMessage("Platform", "Callback_RewardAd", "0");
  // The first answer used up the pending callback, so the count must stay at 1.
  engine.runFrames(1);
  EXPECT_EQ(granted, 1);
}

TEST_F(JniHost, InterstitialStartUpAndNetworkAnswersReachTheirObjects) {
  int overs = 0;
  Platform_SDK::Instance().onInterstitialOver = [&] { ++overs; };
  Platform_SDK::Instance().AfterGameInit();
  Platform_SDK::Instance().ShowInterstitialAd();
  Platform_SDK::Instance().checkNetWork("");
  EXPECT_EQ(takeCalls(),
            (std::vector<std::string>{"AfterGameInit()", "showInterstitialAd_QMX()", "checkNetWork_QMX()"}));

  engine.runFrames(1);
  // Just the start-up answer shows up in the probes; the interstitial and network answers are
  // addressed elsewhere and are checked through the callback and the log.
  EXPECT_EQ(seen, std::vector<std::string>{"LoadUI.FinishAnti()"});
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(log.contains("platform  无网络"));
}

TEST_F(JniHost, TextsCrossBothWaysIntact) {
  // The last text is built with its length, 3 + 1 + 6 = 10, since a plain C string would end at
  // the NUL.
  const std::vector<std::string> texts{"", "plain", "a&b=c d", "引号\"与\\反斜杠", "emoji 🐶🐝 past the BMP",
                                       std::string("nul\0inside", 10)};
  for (const auto& text : texts) activity->call("echo", {HostArg{text}});
  engine.runFrames(1);
  // Has to be fatal: the loop below indexes seen by the positions in texts.
  ASSERT_EQ(seen.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(seen[i], "Nativebridge.initDevice(" + texts[i] + ")");
}

TEST_F(JniHost, MissingMethodsAndJavaExceptionsAreLoggedAndTheFrameGoesOn) {
  activity->call("noSuchMethod", {});
  // The method is looked up by a signature built from the argument types. The activity takes a
  // boolean here, so an int32_t asks for (I)V and finds nothing.
  activity->call("showBannerAd_QMX", {HostArg{int32_t{3}}});
  // A Java exception left pending would make most later JNI calls invalid, so it has to be logged
  // and cleared inside this call.
  activity->call("fail", {HostArg{std::string("ad service down")}});
  EXPECT_TRUE(log.contains("the activity has no method noSuchMethod()V"));
  EXPECT_TRUE(log.contains("no method showBannerAd_QMX(I)V"));
  EXPECT_TRUE(log.contains("java.lang.IllegalStateException: ad service down"));
  // The JVM is usable afterwards: no exception was left pending.
  Platform_SDK::Instance().MoreGame();
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"MoreGame()"});
  engine.runFrames(1);
}

TEST_F(JniHost, MessagesOutsideTheHostInterfaceAreDropped) {
  activity->call("misbehave", {});
  engine.runFrames(1);
  EXPECT_TRUE(log.contains("host message CloseGame(no argument) on \"Platform\" is not part of the host interface"));
  // Had the message got through, CloseGame would have shown up as GameExit_QMX() in the recorded
  // calls.
  EXPECT_TRUE(takeCalls().empty());
}

TEST(JniStrings, MalformedUtf8BecomesReplacementCharacters) {
  // C3 lacks its continuation byte, ED A0 80 encodes a surrogate and F4 90 80 80 lies above
  // U+10FFFF. Each bad sequence becomes one U+FFFD (EF BF BD), and the "(" after C3 survives. The
  // literal is split before "c" because the hex escape would otherwise swallow it as a digit.
  const std::string bad = "a\xC3(b\xED\xA0\x80" "c\xF4\x90\x80\x80";
  EXPECT_EQ(game::utf16ToUtf8(game::utf8ToUtf16(bad)), "a\xEF\xBF\xBD(b\xEF\xBF\xBD" "c\xEF\xBF\xBD");
  EXPECT_EQ(game::utf16ToUtf8(u"lone \xD800 surrogate"), "lone \xEF\xBF\xBD surrogate");
}

}  // namespace

namespace {

TEST_F(JniHost, NativeBridgeCallsAndItsRewardAnswerFromAJavaThread) {
  // The bridge's own object takes the answers, not the probe of that name.
  engine.world().destroy(seenBridgeProbe());
  // Runs a frame between the destroy and Instance(), so the new bridge does not meet the old
  // object of the same name.
  engine.runFrames(1);
  game::Nativebridge::resetForTests();
  game::Nativebridge& bridge = game::Nativebridge::Instance();
  bridge.Init(activity);
  int granted = 0;
  bridge.rewardCallback += ink::Delegate<>::Target::fn([&] { ++granted; });
  bridge.ShowBanner(true);
  bridge.ShowRectAd(true);
  bridge.ShowInterstitialAd();
  bridge.ShowTips("tip");
  bridge.TJEvent("evt", -7);
  bridge.GameExit();
  // Produces two calls: a postMessage whose JSON carries the second and third arguments, then a
  // TJ_Event with the second argument and a count of 1.
  bridge.reportAnalytics("winGame_0_3", "win", "0");
  bridge.ShowRateApp();
  bridge.ShowVib();
  bridge.ShowRewardedVideoAd();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                             "showBannerAd(true)", "showRectAd(true)", "showInterstitialAd()", "showTips(\"tip\")",
                             "TJ_Event(\"evt\", -7)", "GameExit()",
                             R"(postMessage("winGame_0_3", "{"page_location":"win","type":"0"}"))",
                             "TJ_Event(\"win\", 1)", "ShowRateApp()", "vibrateShort()", "showRewardedVideoAd()"}));
  EXPECT_EQ(granted, 0);
  engine.runFrames(1);
  EXPECT_EQ(granted, 1);
  game::Nativebridge::resetForTests();
}

}  // namespace
