/*
 * Checks the Platform_SDK facade: how its single object is created and kept, how calls are
 * forwarded to the installed implementation, and how host messages come back in. A recording
 * implementation writes what it receives into a journal owned by the fixture, and a table of
 * operations drives the forwarding tests with and without an implementation. Host messages take
 * the other path: they are posted to the object named "Platform", delivered on the next frame, and
 * then handled by the facade or passed on. The last tests cover which implementation is installed
 * for a given host name. Facade and GameContext are shared state, so the fixture resets the one
 * and restores the other around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/platform/HostSim_SDK.h"
#include "game/platform/None_SDK.h"
#include "game/platform/PlatformInstall.h"
#include "game/platform/Platform_SDK.h"

namespace {

using game::GameContext;
using game::Platform_SDK;
using game::rewardCallback_Delegate;
using game::SDK_Interface;

/// What a RecordingSdk saw: one line per call, and the last callback it was handed.
struct Journal {
  std::vector<std::string> calls;
  // Empty until a call hands over a callback, which lets a test tell an operation that passes one
  // from an operation that does not.
  std::optional<rewardCallback_Delegate> callBack;
};

/// Writes every call with its arguments into a journal the test keeps.
class RecordingSdk final : public SDK_Interface {
 public:
  // Holds a reference, so the journal must outlive the implementation, which the facade owns once
  // it is installed.
  explicit RecordingSdk(Journal& journal) : j_(journal) {}

  void AfterGameInit() override { add("AfterGameInit()"); }
  void ShowBanner(bool show) override { add(std::string("ShowBanner(") + (show ? "true" : "false") + ")"); }
  void ShowInterstitialAd() override { add("ShowInterstitialAd()"); }
  void ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string page, std::string name,
                           std::string type) override {
    // The callback is stored but not run, so a counter that moves in a forwarding test was raised
    // by the facade.
    j_.callBack = callBack;
    add("ShowRewardedVideoAd(" + page + "," + name + "," + type + ")");
  }
  void ShowFullAD() override { add("ShowFullAD()"); }
  void VibrateLong() override { add("VibrateLong()"); }
  void VibrateShort() override { add("VibrateShort()"); }
  void StartRecord() override { add("StartRecord()"); }
  void StopRecord() override { add("StopRecord()"); }
  void ShareVideo(rewardCallback_Delegate callBack) override {
    j_.callBack = callBack;
    add("ShareVideo()");
  }
  void CloseGame() override { add("CloseGame()"); }
  void MoreGame() override { add("MoreGame()"); }
  void ReportVideoType(std::string page, std::string name, std::string type) override {
    add("ReportVideoType(" + page + "," + name + "," + type + ")");
  }
  void ReportButtonType(std::string page, std::string name, std::string type) override {
    add("ReportButtonType(" + page + "," + name + "," + type + ")");
  }
  void ReportNormalType(std::string page, std::string name, std::string type) override {
    add("ReportNormalType(" + page + "," + name + "," + type + ")");
  }
  void ShowTips(std::string msg) override { add("ShowTips(" + msg + ")"); }
  void RateApp() override { add("RateApp()"); }
  void AddDesktop(rewardCallback_Delegate callBack) override {
    j_.callBack = callBack;
    add("AddDesktop()");
  }
  void Callback_RewardAd(std::string isFinish) override { add("Callback_RewardAd(" + isFinish + ")"); }
  void checkNetWork(std::string idfa) override { add("checkNetWork(" + idfa + ")"); }
  void ToSetting(std::string ua) override { add("ToSetting(" + ua + ")"); }
  void initDevice(std::string device) override { add("initDevice(" + device + ")"); }

 private:
  void add(std::string call) { j_.calls.push_back(std::move(call)); }
  // Refers to the test's own journal, so entries stay readable without reaching into the facade.
  Journal& j_;
};

/// One operation of the interface, how to call it, and what the implementation must receive.
struct Forward {
  // Also the name expected in the error logged when no implementation is installed, so it must
  // match the method name exactly.
  std::string operation;
  // Takes the interface type, which the facade implements too, so a row can be run on the facade
  // directly.
  std::function<void(SDK_Interface&, const rewardCallback_Delegate&)> call;
  std::string received;
  // Set for the three operations that take a callback: ShowRewardedVideoAd, ShareVideo and
  // AddDesktop.
  bool passesCallBack = false;
};

// Distinct arguments everywhere, so swapped or cross-wired forwards show up.
std::vector<Forward> allForwards() {
  using D = const rewardCallback_Delegate&;
  // Nothing checks this table against the interface, so a new operation is covered once a row is
  // added here. The three report calls look alike and differ in their arguments, p1, p2 and p3 for
  // example, so a report sent to the wrong method is noticed.
  return {
      {"AfterGameInit", [](SDK_Interface& s, D) { s.AfterGameInit(); }, "AfterGameInit()"},
      {"ShowBanner", [](SDK_Interface& s, D) { s.ShowBanner(false); }, "ShowBanner(false)"},
      {"ShowInterstitialAd", [](SDK_Interface& s, D) { s.ShowInterstitialAd(); }, "ShowInterstitialAd()"},
      {"ShowRewardedVideoAd", [](SDK_Interface& s, D cb) { s.ShowRewardedVideoAd(cb, "shop", "key", "video"); },
       "ShowRewardedVideoAd(shop,key,video)", true},
      {"ShowFullAD", [](SDK_Interface& s, D) { s.ShowFullAD(); }, "ShowFullAD()"},
      {"VibrateLong", [](SDK_Interface& s, D) { s.VibrateLong(); }, "VibrateLong()"},
      {"VibrateShort", [](SDK_Interface& s, D) { s.VibrateShort(); }, "VibrateShort()"},
      {"StartRecord", [](SDK_Interface& s, D) { s.StartRecord(); }, "StartRecord()"},
      {"StopRecord", [](SDK_Interface& s, D) { s.StopRecord(); }, "StopRecord()"},
      {"ShareVideo", [](SDK_Interface& s, D cb) { s.ShareVideo(cb); }, "ShareVideo()", true},
      {"CloseGame", [](SDK_Interface& s, D) { s.CloseGame(); }, "CloseGame()"},
      {"MoreGame", [](SDK_Interface& s, D) { s.MoreGame(); }, "MoreGame()"},
      {"ReportVideoType", [](SDK_Interface& s, D) { s.ReportVideoType("p1", "n1", "t1"); },
       "ReportVideoType(p1,n1,t1)"},
      {"ReportButtonType", [](SDK_Interface& s, D) { s.ReportButtonType("p2", "n2", "t2"); },
       "ReportButtonType(p2,n2,t2)"},
      {"ReportNormalType", [](SDK_Interface& s, D) { s.ReportNormalType("p3", "n3", "t3"); },
       "ReportNormalType(p3,n3,t3)"},
      {"ShowTips", [](SDK_Interface& s, D) { s.ShowTips("hello"); }, "ShowTips(hello)"},
      {"RateApp", [](SDK_Interface& s, D) { s.RateApp(); }, "RateApp()"},
      {"AddDesktop", [](SDK_Interface& s, D cb) { s.AddDesktop(cb); }, "AddDesktop()", true},
      {"Callback_RewardAd", [](SDK_Interface& s, D) { s.Callback_RewardAd("1"); }, "Callback_RewardAd(1)"},
      {"checkNetWork", [](SDK_Interface& s, D) { s.checkNetWork("idfa-7"); }, "checkNetWork(idfa-7)"},
      {"ToSetting", [](SDK_Interface& s, D) { s.ToSetting("ua-9"); }, "ToSetting(ua-9)"},
      {"initDevice", [](SDK_Interface& s, D) { s.initDevice("pixel"); }, "initDevice(pixel)"},
  };
}

// Counts root objects instead of finding one by name, because a lookup that returns a single
// object would hide a duplicate.
int countNamed(ink::World& world, const std::string& name) {
  int n = 0;
  for (ink::Object* o : world.rootObjects()) n += o->name() == name ? 1 : 0;
  return n;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Engine and host are static settings seen by other tests as well, so both are put back in
    // TearDown.
    savedEngine_ = GameContext::engine;
    savedHost_ = GameContext::host;
    Platform_SDK::resetForTests();
    GameContext::engine = &engine;
  }
  void TearDown() override {
    // The facade goes first, while the engine that holds its object and the journal its
    // implementation writes to are still alive.
    Platform_SDK::resetForTests();
    GameContext::engine = savedEngine_;
    GameContext::host = savedHost_;
  }

  // The facade becomes the owner of the recorder; the journal stays with the fixture and can be
  // read after the implementation is gone.
  Journal& installRecorder() {
    Platform_SDK::Instance().initSDK(std::make_unique<RecordingSdk>(journal));
    return journal;
  }

  // The returned delegate refers to the caller's counter, which must stay in scope for as long as
  // the delegate may run.
  rewardCallback_Delegate counting(int& runs) {
    return rewardCallback_Delegate::Target::fn([&runs] { ++runs; });
  }

  ink::Engine engine;
  ink::LogCapture log;
  Journal journal;

 private:
  ink::Engine* savedEngine_ = nullptr;
  std::string savedHost_;
};

TEST_F(PlatformTest, InstanceIsOneKeptObjectNamedPlatform) {
  Platform_SDK& first = Platform_SDK::Instance();
  Platform_SDK& second = Platform_SDK::Instance();

  EXPECT_EQ(&first, &second);
  EXPECT_EQ(countNamed(engine.world(), "Platform"), 1);
  EXPECT_EQ(first.object().name(), "Platform");
  // Being persistent is what keeps the object when another scene is loaded.
  EXPECT_TRUE(engine.world().isPersistent(&first.object()));
}

TEST_F(PlatformTest, FacadeAndItsImplementationSurviveSceneChanges) {
  engine.world().registerScene("a", [](ink::World& w) { w.createObject("inA"); });
  engine.world().registerScene("b", [](ink::World& w) { w.createObject("inB"); });
  engine.world().loadSceneNow("a");
  // The facade is first created while scene "a" is loaded, so it would go away with that scene if
  // it were not kept.
  Platform_SDK* before = &Platform_SDK::Instance();
  installRecorder();

  engine.world().loadSceneNow("b");
  engine.runFrames(1);

  EXPECT_EQ(&Platform_SDK::Instance(), before);
  EXPECT_EQ(countNamed(engine.world(), "Platform"), 1);
  // Shows that the scene change really cleared the old objects, so the facade's survival means
  // something.
  EXPECT_EQ(engine.world().findObject("inA"), nullptr);
  // A forward that still reaches the recorder proves that the implementation was kept along with
  // the facade object.
  Platform_SDK::Instance().StartRecord();
  EXPECT_EQ(journal.calls, std::vector<std::string>{"StartRecord()"});
}

TEST_F(PlatformTest, InstanceAfterItsEngineIsGoneBuildsANewFacade) {
  {
    // This engine ends with the block and takes the facade's object with it. No reset follows, so
    // Instance() itself has to notice that its object is gone.
    ink::Engine old;
    GameContext::engine = &old;
    Platform_SDK::Instance();
  }
  GameContext::engine = &engine;

  Platform_SDK& fresh = Platform_SDK::Instance();

  // The new facade must live in the current engine's world, not refer to the destroyed one.
  EXPECT_EQ(&fresh.world(), &engine.world());
  EXPECT_EQ(countNamed(engine.world(), "Platform"), 1);
}

TEST_F(PlatformTest, EveryForwardArrivesUnchanged) {
  installRecorder();
  int runs = 0;
  const rewardCallback_Delegate callBack = counting(runs);

  for (const Forward& f : allForwards()) {
    SCOPED_TRACE(f.operation);
    // The recorder keeps a reference to this very object, so it is emptied in place and the next
    // row starts from nothing.
    journal = {};
    f.call(Platform_SDK::Instance(), callBack);

    // Compares the whole list, so a forward that arrives twice fails as well as one with wrong
    // arguments.
    EXPECT_EQ(journal.calls, std::vector<std::string>{f.received});
    EXPECT_EQ(journal.callBack.has_value(), f.passesCallBack);
    if (journal.callBack) {
      // Checks that the delegate which arrived equals the one passed in, not just that some
      // callback came through.
      EXPECT_EQ(*journal.callBack, callBack);
    }
  }
  // The facade only passes callbacks on; running them is the implementation's decision.
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(log.contains("before an implementation was installed"));
}

TEST_F(PlatformTest, ForwardsBeforeAnyInstallAreLoggedErrorsExceptShowBanner) {
  int runs = 0;
  const rewardCallback_Delegate callBack = counting(runs);

  for (const Forward& f : allForwards()) {
    SCOPED_TRACE(f.operation);
    log.clear();
    f.call(Platform_SDK::Instance(), callBack);

    int errors = 0;
    // Counts errors of any wording, so a second, different error for the same call would fail the
    // test too.
    for (const ink::LogRecord& r : log.records()) errors += r.level == ink::LogLevel::Error ? 1 : 0;
    if (f.operation == "ShowBanner") {
      // ShowBanner without an implementation is ignored in silence: no error, and no record of any
      // other level.
      EXPECT_TRUE(log.records().empty());
    } else {
      EXPECT_EQ(errors, 1);
      EXPECT_EQ(log.count("Platform: " + f.operation + " called before an implementation was installed"), 1);
    }
  }
  // No callback may run when there is nothing to answer it; a reward is not granted as a fallback.
  EXPECT_EQ(runs, 0);
}

TEST_F(PlatformTest, NoneSdkGrantsVideosAndSharesAtOnceButNeverAddsToDesktop) {
  Platform_SDK& platform = Platform_SDK::Instance();
  platform.initSDK(std::make_unique<game::None_SDK>());
  int video = 0;
  int share = 0;
  int desktop = 0;
  // Two targets: each must run once, so a grant that loops or repeats is caught.
  rewardCallback_Delegate videoCallBack = counting(video);
  // The targets add 1 and 10, so the sum tells them apart: 11 means one run each, 12 would mean
  // the first ran twice and 21 the second.
  videoCallBack += rewardCallback_Delegate::Target::fn([&video] { video += 10; });

  platform.ShowRewardedVideoAd(videoCallBack, "shop", "key", "video");
  platform.ShareVideo(counting(share));
  platform.AddDesktop(counting(desktop));
  platform.ShowBanner(true);

  EXPECT_EQ(video, 11);
  EXPECT_EQ(share, 1);
  // The callback for adding to the desktop is left alone, unlike those for videos and shares.
  EXPECT_EQ(desktop, 0);
  EXPECT_EQ(log.count("ShowRewardedVideoAd"), 1);
  EXPECT_EQ(log.count("banner"), 1);
}

TEST_F(PlatformTest, InterstitialOverFiresTheHookAndOtherStatesDoNot) {
  Platform_SDK& platform = Platform_SDK::Instance();
  int fired = 0;
  platform.onInterstitialOver = [&fired] { ++fired; };

  // The state is compared with "over"; "show" and "closed" are valid calls but must leave the hook
  // alone.
  platform.InterstitialAdOver("show");
  platform.InterstitialAdOver("closed");
  platform.InterstitialAdOver("");
  EXPECT_EQ(fired, 0);

  platform.InterstitialAdOver("over");
  EXPECT_EQ(fired, 1);
}

TEST_F(PlatformTest, HostMessagesArriveOnTheNextFrame) {
  installRecorder();
  int overs = 0;
  Platform_SDK::Instance().onInterstitialOver = [&overs] { ++overs; };

  engine.world().postMessage("Platform", "Callback_RewardAd", "0");
  engine.world().postMessage("Platform", "InterstitialAdOver", "over");
  engine.world().postMessage("Platform", "NetworkNone");
  // Posting just queues the message, so nothing may be logged before a frame runs.
  EXPECT_FALSE(log.contains("platform  0"));

  engine.runFrames(1);

  EXPECT_EQ(log.count("platform  0"), 1);
  EXPECT_EQ(log.count("platform  无网络"), 1);
  // Callback_RewardAd is passed on to the implementation. The other two messages end in the
  // facade: "over" fires the hook and NetworkNone writes a log line.
  EXPECT_EQ(journal.calls, std::vector<std::string>{"Callback_RewardAd(0)"});
  EXPECT_EQ(overs, 1);
  EXPECT_FALSE(log.contains("dropped"));
}

TEST_F(PlatformTest, MalformedOrUnknownHostMessagesAreLoggedAndDropped) {
  struct Case {
    std::string method;
    // No value means that the message is sent without an argument, which is what two of the
    // handlers must refuse.
    std::optional<std::string> arg;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"Callback_RewardAd", std::nullopt, "Callback_RewardAd needs an argument; message dropped"},
      {"InterstitialAdOver", std::nullopt, "InterstitialAdOver needs an argument; message dropped"},
      {"NetworkNone", "x", "NetworkNone takes no argument; message dropped"},
      // Only the host's three entry points are reachable by message, not the forwards.
      {"ShowBanner", "1", "no receiver for ShowBanner on \"Platform\"; message dropped"},
      {"Callback_Reward", "1", "no receiver for Callback_Reward on \"Platform\"; message dropped"},
  };
  // The journal is not emptied between the cases, so the check after the loop covers all of them
  // together.
  installRecorder();
  int overs = 0;
  Platform_SDK::Instance().onInterstitialOver = [&overs] { ++overs; };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    log.clear();
    engine.world().postMessage("Platform", c.method, c.arg);
    engine.runFrames(1);

    // Exactly one record is allowed, so a message that is dropped with a warning but also handled
    // and logged would fail.
    ASSERT_EQ(log.records().size(), 1U);
    EXPECT_EQ(log.records()[0].level, ink::LogLevel::Warning);
    EXPECT_EQ(log.count(c.warning), 1);
  }
  EXPECT_TRUE(journal.calls.empty());
  // "InterstitialAdOver" without its argument must not count as the end of an interstitial.
  EXPECT_EQ(overs, 0);
  EXPECT_FALSE(log.contains("无网络"));
}

TEST_F(PlatformTest, InstallChoosesTheSimulatorForSimAndNoneSdkOtherwise) {
  struct Case {
    std::string host;
    bool simulator;
    // Left empty for a known host, which must install without writing anything to the log.
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"none", false, ""},
      {"sim", true, ""},
      {"ios", false, "unknown host \"ios\"; using None_SDK"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    // The host name is read during the install, so it has to be set first.
    GameContext::host = c.host;
    log.clear();
    // Called again in each round on the same facade, so a later install must replace the
    // implementation of the round before.
    game::installPlatformImplementation();

    if (c.warning.empty()) {
      EXPECT_TRUE(log.records().empty());
    } else {
      ASSERT_EQ(log.records().size(), 1U);
      EXPECT_EQ(log.records()[0].level, ink::LogLevel::Warning);
      EXPECT_TRUE(log.contains(c.warning));
    }
    // The cast gives null for anything but the simulator, including the None_SDK used as the
    // fallback for an unknown host.
    EXPECT_EQ(dynamic_cast<game::HostSim_SDK*>(Platform_SDK::Instance().implementation()) != nullptr, c.simulator);
    // Without a host every video is granted at once; the simulator first shows it.
    int runs = 0;
    Platform_SDK::Instance().ShowRewardedVideoAd(counting(runs), "p", "n", "t");
    // No frame has run since the request, so the simulator's video is still open and its count is
    // 0, while None_SDK has already granted and gives 1.
    EXPECT_EQ(runs, c.simulator ? 0 : 1);
  }
}

TEST_F(PlatformTest, InstallPutsTheAndroidBridgeOverTheContextsActivity) {
  // This fixture sets no host activity, so the bridge has nobody to pass its calls to.
  GameContext::host = "android";
  game::installPlatformImplementation();
  int runs = 0;
  // A video waits for the host's answer instead of granting at once; without an activity it is logged.
  Platform_SDK::Instance().ShowRewardedVideoAd(counting(runs), "p", "n", "t");
  EXPECT_EQ(runs, 0);
  // The host call's name in the log shows that the request went through the facade and the Android
  // bridge and stopped at the last step.
  EXPECT_TRUE(log.contains("host call showRewardedVideoAd_QMX() skipped: no host activity"));
}

}  // namespace
