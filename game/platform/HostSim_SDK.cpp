/*
 * Plays the host inside the game's own process: requests are logged, ads become overlays, and
 * answers are posted as messages to the engine's world. A rewarded video stores its callback in
 * pending_, the overlay's end posts "0", and Callback_RewardAd then takes the callback out and
 * runs it. overlay_ and pending_ together admit one ad at a time. GameContext::engine must be set
 * for overlays and messages to exist.
 */
#include "game/platform/HostSim_SDK.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/platform/FirstReport.h"
#include "game/platform/hostSimOverlay.h"

namespace game {
namespace {

constexpr std::string_view kTag = "HOST";
constexpr const char* kFacade = "Platform";
constexpr const char* kBootScreen = "LoadUI";

// Without an engine the message is dropped. Leaving out arg sends no argument at all, which is
// what NetworkNone and FinishAnti require.
void post(const char* target, const char* method, std::optional<std::string> arg = std::nullopt) {
  if (GameContext::engine) GameContext::engine->world().postMessage(target, method, std::move(arg));
}

}  // namespace

ink::Template HostSim_SDK::videoOverlay;
ink::Template HostSim_SDK::interstitialOverlay;

HostSim_SDK::~HostSim_SDK() {
  // An overlay that outlives the simulator must not call back into it.
  if (ink::Object* o = overlay_.get()) {
    if (auto* ov = o->getComponent<hostSimOverlay>()) ov->onEnd = nullptr;
    o->destroy();
  }
}

// Builds the object from the template, or a bare one when it is empty, and adds a hostSimOverlay
// if the template brought none. Without an engine it returns nullptr and onEnd never runs. Filling
// overlay_ is what makes the ad methods refuse further requests while it still resolves.
ink::Object* HostSim_SDK::openOverlay(const ink::Template& tmpl, const char* name, float seconds, bool skipAtOnce,
                                      std::function<void(bool)> onEnd) {
  if (!GameContext::engine) return nullptr;
  ink::World& world = GameContext::engine->world();
  ink::Object* o = tmpl.empty() ? world.createObject(name) : world.instantiate(tmpl);
  // The host's overlays lie over every scene, as the kept facade does.
  world.dontDestroyOnLoad(o);
  auto* ov = o->getComponent<hostSimOverlay>();
  if (!ov) ov = o->addComponent<hostSimOverlay>();
  ov->secondsLeft = seconds;
  ov->skipAtOnce = skipAtOnce;
  ov->onEnd = std::move(onEnd);
  overlay_ = o;
  return o;
}

void HostSim_SDK::AfterGameInit() {
  ink::Log::info(kTag, "host sim: AfterGameInit; FinishAnti follows");
  post(kBootScreen, "FinishAnti");
}

void HostSim_SDK::ShowBanner(bool show) { ink::Log::info(kTag, show ? "host sim: banner shown" : "host sim: banner hidden"); }

void HostSim_SDK::ShowInterstitialAd() {
  if (overlay_.get()) {
    ink::Log::warning(kTag, "host sim: an overlay is showing; interstitial refused");
    return;
  }
  ink::Log::info(kTag, "host sim: interstitial");
  openOverlay(interstitialOverlay, "hostInterstitial", kInterstitialSeconds, false,
              [](bool) {
                ink::Log::info(kTag, "host sim: interstitial over");
                post(kFacade, "InterstitialAdOver", "over");
              });
  // Queued in this call, so "show" goes ahead of the "over" that the overlay's end posts later.
  post(kFacade, "InterstitialAdOver", "show");
}

void HostSim_SDK::ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                                      std::string event_type) {
  report(event_page, event_name, event_type);
  // Both tests are needed: after a video's overlay has ended, pending_ stays filled until its "0"
  // is delivered, and an interstitial fills overlay_ alone.
  if (!pending_.empty() || overlay_.get()) {
    const char* busy = pending_.empty() ? "an interstitial is showing; " : "a rewarded video is already open; ";
    ink::Log::warning(kTag, "host sim: " + std::string(busy) + event_name + " refused");
    return;
  }
  // Returns before pending_ is set, so a failed video does not block the next request.
  if (videoAnswer == VideoAnswer::Fail) {
    ink::Log::info(kTag, "host sim: no video to show for " + event_name + "; nothing granted");
    return;
  }
  pending_ = std::move(callBack);
  ink::Log::info(kTag, "host sim: rewarded video " + event_name);
  openOverlay(videoOverlay, "hostVideo", kVideoSeconds, videoAnswer == VideoAnswer::Skip, [this](bool finished) {
    if (finished) {
      // The callback stays in pending_ here; the reward is granted only when this message reaches
      // Callback_RewardAd.
      post(kFacade, "Callback_RewardAd", "0");
      return;
    }
    // A skipped video is never reported as earned: its callback is dropped.
    ink::Log::info(kTag, "host sim: video skipped; nothing granted");
    pending_ = {};
  });
  post(kFacade, "Callback_RewardAd", "1");
}

// For a watched video "1" arrives first and returns at the first test; about kVideoSeconds later
// "0" arrives and runs the callback. After a skipped one has ended pending_ is empty, so a stray
// "0" ends in the warning.
void HostSim_SDK::Callback_RewardAd(std::string isFinish) {
  if (isFinish != "0") return;
  if (pending_.empty()) {
    ink::Log::warning(kTag, "host sim: \"0\" with no rewarded video waiting; ignored");
    return;
  }
  // Taken out before it runs: a repeated "0" finds nothing to grant.
  rewardCallback_Delegate reward = std::move(pending_);
  // A moved-from object need not be empty, so pending_ is reset explicitly, and before invoke, so
  // that the callback can ask for another video without meeting its own request.
  pending_ = {};
  reward.invoke();
}

void HostSim_SDK::ShowFullAD() { ink::Log::info(kTag, "host sim: full-screen ad"); }
void HostSim_SDK::VibrateLong() { ink::Log::info(kTag, "host sim: long vibration"); }
void HostSim_SDK::VibrateShort() { ink::Log::info(kTag, "host sim: short vibration"); }

void HostSim_SDK::ShareVideo(rewardCallback_Delegate callBack) {
  ink::Log::info(kTag, "host sim: recording shared");
  // Runs within the call, with no message and no use of pending_.
  callBack.invoke();
}

void HostSim_SDK::CloseGame() {
  ink::Log::info(kTag, "host sim: exit");
  if (GameContext::engine) GameContext::engine->requestQuit();
}

void HostSim_SDK::MoreGame() { ink::Log::info(kTag, "host sim: more games page"); }

// Logging only; ShowRewardedVideoAd uses this directly, so a video request adds nothing to the
// first-report list.
void HostSim_SDK::report(const std::string& page, const std::string& name, const std::string& type) const {
  ink::Log::info(kTag, "host sim: report " + page + " " + name + " " + type);
}

void HostSim_SDK::firstReport(const std::string& page, const std::string& name, const std::string& type) const {
  report(page, name, type);
  // Only the first reports the game answers (the rating dialog) are recorded here, so plain play
  // leaves a fresh data folder as it was.
  if (opensRating(name)) saveFirstReport(page, name, type);
}

void HostSim_SDK::ReportVideoType(std::string event_page, std::string event_name, std::string event_type) {
  firstReport(event_page, event_name, event_type);
}

void HostSim_SDK::ReportButtonType(std::string event_page, std::string event_name, std::string event_type) {
  firstReport(event_page, event_name, event_type);
}

void HostSim_SDK::ReportNormalType(std::string event_page, std::string event_name, std::string event_type) {
  firstReport(event_page, event_name, event_type);
}

void HostSim_SDK::ShowTips(std::string msg) { ink::Log::info(kTag, "host sim: tip " + msg); }
void HostSim_SDK::RateApp() { ink::Log::info(kTag, "host sim: rating page"); }

void HostSim_SDK::AddDesktop(rewardCallback_Delegate callBack) {
  ink::Log::info(kTag, "host sim: shortcut added");
  callBack.invoke();
}

void HostSim_SDK::checkNetWork(std::string idfa) {
  (void)idfa;
  ink::Log::info(kTag, network ? "host sim: network check, online" : "host sim: network check, no network");
  if (!network) post(kFacade, "NetworkNone");
}

void HostSim_SDK::ToSetting(std::string ua) {
  (void)ua;
  ink::Log::info(kTag, "host sim: network settings");
}

}  // namespace game
