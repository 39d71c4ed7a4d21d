/*
 * Forwards the game's requests for ads, tips, settings and exit to the Android host activity by
 * method name, and takes the host's answers back. Requests go through callHost, which logs and
 * skips them when there is no activity. Rewarded videos need a round trip: ShowRewardedVideoAd
 * stores the callback and report names, and Callback_RewardAd later reports progress and runs the
 * callback. Interstitials are spaced by a timer on the engine clock, as is the time a rewarded
 * request stays open.
 */
#include "game/platform/Android_SDK.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/platform/FirstReport.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"

namespace game {
namespace {
constexpr const char* kTag = "Platform";
}

std::string EventParams::toJson() const {
  // ordered_json keeps page_location first, as the host reads it.
  nlohmann::ordered_json j;
  j["page_location"] = page_location;
  j["type"] = type;
  return j.dump();
}

Android_SDK::Android_SDK(std::shared_ptr<HostActivity> activity) : currentActivity(std::move(activity)) {
  if (!currentActivity) ink::Log::error(kTag, "Android_SDK: no host activity; host calls will be skipped");
}

float Android_SDK::gameClock() {
  // Without an engine the clock reads 0, so the time checks still work on a defined value.
  return GameContext::engine ? static_cast<float>(GameContext::engine->clock().time()) : 0.0f;
}

void Android_SDK::callHost(const char* method, std::vector<HostArg> args) {
  if (!currentActivity) {
    ink::Log::error(kTag, "host call " + describeHostCall(method, args) + " skipped: no host activity");
    return;
  }
  currentActivity->call(method, args);
}

void Android_SDK::AfterGameInit() { callHost("AfterGameInit"); }

void Android_SDK::ShowBanner(bool show) {
  if (HaveAD) callHost("showBannerAd_QMX", {show});
}

void Android_SDK::ShowInterstitialAd() {
  if (!HaveAD) return;
  ink::Log::info(kTag, "显示插屏广告");
  const float now = gameClock();
  // The wait counts from the last request or, once the host reports it, from the ad's closing.
  // With an interval of 60 and a timer at 100, a request at 150 is refused and one at 160 goes
  // out.
  if (now - timer_InterstitialAd >= timeInterival_InterstitialAd) {
    timer_InterstitialAd = now;
    callHost("showInterstitialAd_QMX");
  } else {
    ink::Log::info(kTag, "插页广告间隔小于" + std::to_string(static_cast<int>(timeInterival_InterstitialAd)) +
                             "秒，不展示广告");
  }
}

bool Android_SDK::rewardOpen() const {
  // A request blocks new ones until the host has been silent for rewardAnswerWindow, so a lost
  // answer cannot lock rewarded videos for good.
  return rewordCallBack.has_value() && gameClock() - rewardLastSign_ < rewardAnswerWindow;
}

void Android_SDK::ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                                      std::string event_type) {
  if (!HaveAD) {
    // With ads turned off the reward is granted at once, without a report.
    callBack.invoke();
    return;
  }
  if (rewardOpen()) {
    // The refused callback is dropped without being run; the earlier request keeps its callback
    // and names.
    ink::Log::warning(kTag, "ShowRewardedVideoAd " + event_name + " refused: the video of " + reword_event_name +
                                " is still open");
    return;
  }
  reword_event_page = std::move(event_page);
  reword_event_name = std::move(event_name);
  reword_event_type = std::move(event_type);
  saveFirstReport(reword_event_page, reword_event_name + "_start", reword_event_type);
  // Callback and time are stored before the host is called, so even an answer given during that
  // call finds the request.
  rewordCallBack = std::move(callBack);
  rewardLastSign_ = gameClock();
  callHost("showRewardedVideoAd_QMX");
}

// Answer "0" completes the request, while "1" and "2" report a show and a click. Other values are
// just logged.
void Android_SDK::Callback_RewardAd(std::string isFinish) {
  ink::Log::info(kTag, "androidSdk  " + isFinish);
  if (isFinish == "0") {
    // The report uses the names of the last accepted request and is sent even if no callback is
    // waiting.
    saveFirstReport(reword_event_page, reword_event_name + "_over", "2");
    if (!rewordCallBack) {
      ink::Log::warning(kTag, "reward answer \"0\" without an open request; nothing granted");
      return;
    }
    // Taken out before it runs: a repeated "0" (or one the callback provokes) grants nothing more.
    rewardCallback_Delegate callBack = std::move(*rewordCallBack);
    rewordCallBack.reset();
    callBack.invoke();
  } else if (isFinish == "1" || isFinish == "2") {
    saveFirstReport(reword_event_page, reword_event_name + (isFinish == "1" ? "_show" : "_click"), "3");
    // Signs of life from the host restart the answer window, so a long video is not taken for a
    // lost one.
    if (rewordCallBack) rewardLastSign_ = gameClock();
  }
}

void Android_SDK::CloseGame() { callHost("GameExit_QMX"); }

void Android_SDK::MoreGame() { callHost("MoreGame"); }

void Android_SDK::ReportVideoType(std::string event_page, std::string event_name, std::string event_type) {
  saveFirstReport(event_page, event_name, event_type);
}

void Android_SDK::ReportButtonType(std::string event_page, std::string event_name, std::string event_type) {
  saveFirstReport(event_page, event_name, event_type);
}

void Android_SDK::ReportNormalType(std::string event_page, std::string event_name, std::string event_type) {
  saveFirstReport(event_page, event_name, event_type);
}

void Android_SDK::ShowTips(std::string msg) { callHost("showTips", {std::move(msg)}); }

void Android_SDK::RateApp() { callHost("rateApp_QMX"); }

void Android_SDK::checkNetWork(std::string) {
  ink::Log::info(kTag, "checkNetWork_QMX");
  callHost("checkNetWork_QMX");
}

void Android_SDK::ToSetting(std::string) { callHost("ToSetting_QMX"); }

// Restarting the timer here keeps the time spent watching from counting towards the interval.
void Android_SDK::InterstitialAd_Closed() { timer_InterstitialAd = gameClock(); }

void Android_SDK::saveFirstReport(const std::string& page, const std::string& name, const std::string& type) {
  // The namespace is required: the member hides the free function of the same name, and an
  // unqualified call would recurse without end.
  game::saveFirstReport(page, name, type);
}

}  // namespace game
