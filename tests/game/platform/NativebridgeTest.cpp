/*
 * Tests Nativebridge in both directions: calls going out to a recorded host activity, and device
 * texts coming in as host messages. It also runs the event upload over real HTTP against a
 * loopback server. PostRequest returns a routine that first looks up the address and then sends
 * the event to the configured endpoint, while the tests run frames until it is finished. The
 * upload depends on shared GameContext settings, stored consent and the device texts, so these
 * must be in place before PostRequest is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/io/HttpClient.h"
#include "engine/store/PrefsStore.h"
#include "game/core/GameContext.h"
#include "game/platform/HostMessages.h"
#include "game/platform/Nativebridge.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingActivity.h"

namespace {

using game::GameContext;
using game::Nativebridge;
using game::UploadRoutine;
using testsupport::LoopbackHttpServer;

using testsupport::RecordingActivity;

// Shared by the tests so they can check that the value reaches its destination and also that it
// never shows up in a log line.
constexpr const char* kIdfa = "6D92078A-8246-4BA4-AE5B-76104861E7DC";

class NativebridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Nativebridge::resetForTests();
    GameContext::engine = &engine;
    GameContext::prefs = &prefs;
    // Consent is the normal state here, because PostRequest drops an upload at once when this
    // value is 0.
    prefs.setInt("agreed", 1);
    bridge().Init(activity);
  }
  void TearDown() override {
    Nativebridge::resetForTests();
    GameContext::engine = nullptr;
    GameContext::prefs = nullptr;
    // These settings are static and outlive the fixture; clearing them lets the next test start
    // with no upload configured.
    GameContext::uploadEndpoint.clear();
    GameContext::gameKey.clear();
  }
  static Nativebridge& bridge() { return Nativebridge::Instance(); }
  /// Frames until `done` holds; the network is real, so frames are spaced a millisecond apart
  /// (a safety bound of ten real seconds keeps a broken test from hanging).
  void runUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      engine.runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void runUntilFinished(const UploadRoutine& routine) {
    runUntil([&] { return routine.finished(); });
  }
  void useEndpoint(const LoopbackHttpServer& server) {
    GameContext::uploadEndpoint = server.url();
    GameContext::gameKey = "inkwall_IOS";
    // The method names do not show it, but these three calls store the values that the upload
    // later sends as idfa, ua and model.
    bridge().checkNetWork(kIdfa);
    // Contains a slash, spaces, brackets, &, = and % so that a value sent without escaping would
    // break the query.
    bridge().ToSetting("Mozilla/5.0 (X11; a&b=c) 100%");
    bridge().initDevice("Pixel 7");
  }

  ink::Engine engine;
  ink::PrefsStore prefs;
  ink::LogCapture log;
  std::shared_ptr<RecordingActivity> activity = std::make_shared<RecordingActivity>();
};

// Answers the lookup with an address record that has an extra field, which the reader must
// tolerate, and accepts any other request.
LoopbackHttpServer::Reply lookupThenAccept(const LoopbackHttpServer::Request& r) {
  if (r.target == "/ip") return {200, R"({"ip":"203.0.113.7","city":"x"})"};
  return {200, "ok"};
}

TEST_F(NativebridgeTest, UploadSendsEveryValuePercentEncodedAfterTheLookup) {
  LoopbackHttpServer server(lookupThenAccept);
  useEndpoint(server);
  auto routine = bridge().PostRequest(server.url("/ip"));
  runUntilFinished(*routine);

  EXPECT_EQ(routine->state(), UploadRoutine::State::Done);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/ip");
  EXPECT_EQ(requests[0].body, "ip=ddd");
  // The & and = inside the user agent arrive as %26 and %3D, so "a&b=c" stays part of ua and does
  // not become a parameter of its own.
  EXPECT_EQ(requests[1].target,
            "/openid/transform/uploadPlayerEventIos?event_type=1&idfa=6D92078A-8246-4BA4-AE5B-76104861E7DC"
            "&ip=203.0.113.7&ua=Mozilla%2F5.0%20%28X11%3B%20a%26b%3Dc%29%20100%25&model=Pixel%207&gameKey=inkwall_IOS");
  EXPECT_EQ(requests[1].body, "ip=ddd");
  EXPECT_TRUE(log.contains("-----PostRequest----22-->>203.0.113.7"));
  EXPECT_TRUE(log.contains("------PostRequest---55----_>>222:ok"));
  // One success line for the lookup and one for the upload.
  EXPECT_EQ(log.count("Success Url"), 2);
  // Neither the device id nor the game key is ever written out in the clear.
  for (const auto& line : log.records()) {
    EXPECT_EQ(line.text.find(kIdfa), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("inkwall_IOS"), std::string::npos) << line.text;
  }
  EXPECT_TRUE(log.contains("idfa=<idfa #"));
  EXPECT_TRUE(log.contains("gameKey=<game key>"));
}

TEST_F(NativebridgeTest, NothingIsRequestedWithoutSettingsConsentOrHttps) {
  LoopbackHttpServer server(lookupThenAccept);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string lookup;
    const char* why;
  };
  // The look-alike host begins with the loopback address but is a longer name, so a check that
  // compared just the beginning of the host would let it through.
  const std::vector<Case> cases = {
      {"no endpoint", [] { GameContext::uploadEndpoint.clear(); }, server.url("/ip"), "no event endpoint"},
      {"no game key", [] { GameContext::gameKey.clear(); }, server.url("/ip"), "no event endpoint or game key"},
      {"no consent", [this] { prefs.setInt("agreed", 0); }, server.url("/ip"), "has not given consent"},
      {"plain http lookup", [] {}, "http://192.0.2.1/ip", "is not an HTTPS address"},
      {"plain http endpoint", [] { GameContext::uploadEndpoint = "http://example.invalid"; }, server.url("/ip"),
       "\"http://example.invalid\" is not an HTTPS address"},
      {"look-alike host", [] { GameContext::uploadEndpoint = "http://127.0.0.1.example.invalid"; }, server.url("/ip"),
       "is not an HTTPS address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the settings changed by the previous case; it has to come before arrange, which
    // then breaks one condition.
    useEndpoint(server);
    prefs.setInt("agreed", 1);
    c.arrange();
    log.clear();
    auto routine = bridge().PostRequest(c.lookup);
    // The refusal is decided inside PostRequest, so the routine is already dropped before a frame
    // has run.
    EXPECT_EQ(routine->state(), UploadRoutine::State::Dropped);
    EXPECT_TRUE(log.contains(c.why));
    // Gives a request started by mistake some frames to go out before the server's list is checked
    // after the loop.
    engine.runFrames(3);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(NativebridgeTest, FailedUploadsAreRetriedABoundedNumberOfTimesThenDropped) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) -> LoopbackHttpServer::Reply {
    if (r.target == "/ip") return {200, R"({"ip":"1.2.3.4"})"};
    return {503, "busy"};
  });
  useEndpoint(server);
  auto routine = bridge().PostRequest(server.url("/ip"));
  runUntilFinished(*routine);
  EXPECT_EQ(routine->state(), UploadRoutine::State::Dropped);
  // One lookup plus three upload tries makes four requests. The retry line appears twice, because
  // the third failure ends in the drop message instead.
  EXPECT_EQ(server.requests().size(), 1u + Nativebridge::kAttempts);
  EXPECT_EQ(log.count("event upload failed (HTTP 503); trying again"), Nativebridge::kAttempts - 1);
  EXPECT_TRUE(log.contains("event upload dropped after 3 attempts"));
}

TEST_F(NativebridgeTest, AnUnreadableLookupEndsTheRoutineBeforeTheUpload) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) -> LoopbackHttpServer::Reply {
    return {200, "<html>not json</html>"};
  });
  useEndpoint(server);
  auto routine = bridge().PostRequest(server.url("/ip"));
  runUntilFinished(*routine);
  EXPECT_EQ(routine->state(), UploadRoutine::State::Dropped);
  // A reply with status 200 that cannot be read is final: the lookup is not repeated and the
  // upload is not sent.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(log.contains("not an address record"));
}

TEST_F(NativebridgeTest, ASilentServerNeverHoldsUpAFrameAndTimesOut) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) -> LoopbackHttpServer::Reply {
    // The third field makes the server hold its reply until release() is called.
    return {200, R"({"ip":"1.2.3.4"})", true};
  });
  useEndpoint(server);
  // Shortens the wait, as the whole series of tries has to run out in real time within the limit
  // of runUntil.
  bridge().requestTimeout = std::chrono::milliseconds(300);
  auto routine = bridge().PostRequest(server.url("/ip"));
  // Waits until the server has the request, so the frames below run while it is truly open.
  runUntil([&] { return !server.requests().empty(); });
  // Frames run on while the server sits on the request: none of them waits for it.
  engine.runFrames(30);
  EXPECT_FALSE(routine->finished());
  EXPECT_EQ(server.requests().size(), 1u);
  // The time-out is real time; frames go on until the tries are spent (the lookup then goes on empty-handed).
  runUntilFinished(*routine);
  server.release();
  EXPECT_EQ(routine->state(), UploadRoutine::State::Dropped);
  EXPECT_TRUE(log.contains("address lookup failed ("));
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_TRUE(log.contains("imed out"));
}

TEST_F(NativebridgeTest, StoppingAnUploadReleasesItsOpenRequest) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) -> LoopbackHttpServer::Reply {
    return {200, R"({"ip":"1.2.3.4"})", true};
  });
  useEndpoint(server);
  auto routine = bridge().PostRequest(server.url("/ip"));
  runUntil([&] { return !server.requests().empty(); });
  bridge().StopRequest(*routine);
  // The reply is let go after the stop, so it comes too late: it must neither log a success nor
  // start the upload.
  server.release();
  engine.runFrames(30);
  EXPECT_EQ(routine->state(), UploadRoutine::State::Dropped);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(log.contains("Success Url"));
}

TEST_F(NativebridgeTest, HostCallsFollowTheirConditions) {
  bridge().ShowBanner(true);
  bridge().ShowRectAd(false);
  bridge().ShowTips("hi");
  bridge().TJEvent("level", 3);
  bridge().GameExit();
  bridge().ShowRateApp();
  bridge().ShowVib();
  bridge().reportAnalytics("winGame", "win", "0");
  bridge().checkNetWork("id");
  // Some host names differ from the bridge's, such as vibrateShort for ShowVib. reportAnalytics
  // makes two host calls, a JSON message and a TJ_Event with the page and 1, while checkNetWork
  // makes none.
  EXPECT_EQ(activity->calls,
            (std::vector<std::string>{"showBannerAd(true)", "showRectAd(false)", "showTips(\"hi\")",
                                      "TJ_Event(\"level\", 3)", "GameExit()", "ShowRateApp()", "vibrateShort()",
                                      R"(postMessage("winGame", "{"page_location":"win","type":"0"}"))",
                                      "TJ_Event(\"win\", 1)"}));
  activity->calls.clear();
  // Without ads the banner and the analytics report are held back, but the rect ad still goes to
  // the host.
  bridge().HaveAD = false;
  bridge().ShowBanner(true);
  bridge().reportAnalytics("e", "p", "t");
  bridge().ShowRectAd(true);
  EXPECT_EQ(activity->calls, std::vector<std::string>{"showRectAd(true)"});
}

TEST_F(NativebridgeTest, InterstitialsKeepFiftySecondsAndARewardAnswerRestartsTheGap) {
  bridge().ShowInterstitialAd();
  engine.runSeconds(30);
  bridge().Callback_RewardAd("false");
  engine.runSeconds(49);
  // At 79 seconds the last interstitial is long past, but the reward answer came at 30, so just 49
  // seconds of the gap have gone. One second later the gap of 50 is full and the call goes
  // through.
  bridge().ShowInterstitialAd();
  EXPECT_EQ(activity->calls.size(), 1u);
  engine.runSeconds(1);
  bridge().ShowInterstitialAd();
  EXPECT_EQ(activity->calls.size(), 2u);
}

TEST_F(NativebridgeTest, AVideoWithoutAdsGrantsTheStoredRewardOnce) {
  int granted = 0;
  bridge().rewardCallback += ink::Delegate<>::Target::fn([&] { ++granted; });
  bridge().HaveAD = false;
  bridge().ShowRewardedVideoAd();
  // The first call granted the reward and used it up, so this one has nothing left to run.
  bridge().ShowRewardedVideoAd();
  EXPECT_EQ(granted, 1);
}

TEST_F(NativebridgeTest, HostCallsBeforeInitAreLoggedAndSkipped) {
  Nativebridge::resetForTests();
  // SetUp has already called Init on this object. It is destroyed and a frame is run so that
  // bridge() builds a new one that has no activity yet.
  GameContext::engine->world().destroy(GameContext::engine->world().findObject("Nativebridge"));
  engine.runFrames(1);
  bridge().ShowVib();
  EXPECT_TRUE(log.contains("host call vibrateShort before Init; skipped"));
}

TEST_F(NativebridgeTest, DeviceTextsFromTheHostArriveAsMessages) {
  game::installHostMessageFilter(engine.world());
  engine.world().postMessage("Nativebridge", "initDevice", std::string("Pixel 8"));
  engine.world().postMessage("Nativebridge", "ToSetting", std::string("UA"));
  engine.world().postMessage("Nativebridge", "checkNetWork", std::string(kIdfa));
  // PostRequest can be called from code but not by message; the filter stops it and logs the
  // number of arguments instead of their text.
  engine.world().postMessage("Nativebridge", "PostRequest", std::string("https://x"));
  engine.runFrames(1);
  EXPECT_EQ(bridge()._device, "Pixel 8");
  EXPECT_EQ(bridge()._ua, "UA");
  EXPECT_EQ(bridge()._idfa, kIdfa);
  EXPECT_TRUE(log.contains("PostRequest(one argument) on \"Nativebridge\" is not part of the host interface"));
  for (const auto& line : log.records()) EXPECT_EQ(line.text.find(kIdfa), std::string::npos) << line.text;
}

TEST(HttpClient, EscapeLeavesOnlyUnreservedCharacters) {
  // A space becomes %20 and not a plus sign, a real plus becomes %2B, and é is escaped as its two
  // UTF-8 bytes, %C3%A9.
  EXPECT_EQ(ink::HttpClient::escape("aZ09-._~ /?&=+%é"), "aZ09-._~%20%2F%3F%26%3D%2B%25%C3%A9");
  // Names and values are both escaped, and an empty value keeps its equals sign.
  EXPECT_EQ(ink::HttpClient::encodeForm({{"a b", "c&d"}, {"e", ""}}), "a%20b=c%26d&e=");
}

}  // namespace
