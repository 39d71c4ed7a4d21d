/*
 * Passes game requests to the host's activity and runs event uploads over HTTP. Init supplies the
 * activity, and callHost logs and skips calls it cannot deliver; several ad and report calls also
 * depend on HaveAD. Host answers enter through onMessage, which also keeps the device strings that
 * PostRequest copies into a new UploadRoutine. A started routine goes through Lookup and Upload to
 * Done, or ends early as Dropped: advance sends when an attempt is due, answered handles the reply
 * and sets the next state, and update polls, retries and removes finished routines.
 */
#include "game/platform/Nativebridge.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/core/GameContext.h"
#include "game/platform/KeptSingleton.h"
#include "game/platform/Android_SDK.h"

namespace game {
namespace {

constexpr const char* kTag = "Nativebridge";
constexpr const char* kUploadPath = "/openid/transform/uploadPlayerEventIos";

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty pattern matches everywhere and would never let the loop end. Searching resumes behind
  // the inserted text, so a replacement that contains the pattern is not replaced again.
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::mutex Nativebridge::syncObject;
ink::Ref<Nativebridge> Nativebridge::nativebridge;

Nativebridge& Nativebridge::Instance() { return keptInstance(nativebridge, syncObject, "Nativebridge"); }

void Nativebridge::resetForTests() {
  std::lock_guard<std::mutex> lock(syncObject);
  nativebridge.reset();
}

void Nativebridge::onDestroy() {
  if (nativebridge.get() == this) nativebridge.reset();
}

double Nativebridge::gameClock() { return GameContext::engine ? GameContext::engine->clock().time() : 0.0; }

void Nativebridge::Init() { Init(GameContext::hostActivity); }

void Nativebridge::Init(std::shared_ptr<HostActivity> activity) {
  // Set even when HaveAD is off and the activity is not stored; callHost then reports a missing
  // activity instead of a missing Init.
  initialised_ = true;
  if (HaveAD) currentActivity = std::move(activity);
}

void Nativebridge::callHost(const char* method, std::vector<HostArg> args) {
  if (!initialised_ || !currentActivity) {
    ink::Log::error(kTag, "host call " + std::string(method) +
                              (initialised_ ? " skipped: no host activity" : " before Init; skipped"));
    return;
  }
  currentActivity->call(method, args);
}

void Nativebridge::ShowBanner(bool show) {
  if (HaveAD) callHost("showBannerAd", {show});
}

void Nativebridge::ShowRectAd(bool show) { callHost("showRectAd", {show}); }

void Nativebridge::ShowInterstitialAd() {
  if (!HaveAD) return;
  const auto now = static_cast<float>(gameClock());
  // The gap runs from the last request and is restarted by InterstitialAd_Closed and by reward
  // answers. With a gap of 30 and the timer at 100, a call at 129 is ignored and one at 130
  // reaches the host.
  if (now - timer_InterstitialAd >= timeInterival_InterstitialAd) {
    timer_InterstitialAd = now;
    callHost("showInterstitialAd");
  }
}

void Nativebridge::InterstitialAd_Closed() { timer_InterstitialAd = static_cast<float>(gameClock()); }

void Nativebridge::ShowRewardedVideoAd() {
  // Without ads the reward is granted at once, through the same path as a host answer. The caller
  // must have set rewardCallback beforehand.
  if (!HaveAD) {
    Callback_RewardAd("true");
    return;
  }
  callHost("showRewardedVideoAd");
}

void Nativebridge::Callback_RewardAd(const std::string& isCompleted) {
  timer_InterstitialAd = static_cast<float>(gameClock());
  // An answer other than "true" restarts the interstitial gap but leaves rewardCallback in place.
  // The "0" that HostSim_SDK accepts does not count as a reward here.
  if (isCompleted != "true") return;
  // Cleared before it runs, so it cannot run twice even if it asks for another video.
  rewardCallback_Delegate callBack = std::move(rewardCallback);
  rewardCallback = {};
  callBack.invoke();
}

void Nativebridge::ShowTips(const std::string& msg) {
  if (HaveAD) callHost("showTips", {msg});
}

void Nativebridge::TJEvent(const std::string& eve, int32_t value) {
  if (HaveAD) callHost("TJ_Event", {eve, value});
}

void Nativebridge::GameExit() { callHost("GameExit"); }

void Nativebridge::reportAnalytics(const std::string& eventName, const std::string& page, const std::string& type) {
  if (!HaveAD) return;
  callHost("postMessage", {eventName, EventParams(page, type).toJson()});
  callHost("TJ_Event", {page, int32_t{1}});
}

void Nativebridge::ShowRateApp() {
  if (HaveAD) callHost("ShowRateApp");
}

void Nativebridge::ShowVib() { callHost("vibrateShort"); }

void Nativebridge::checkNetWork(const std::string& idfa) {
  _idfa = idfa;
  ink::Log::info(kTag, "------checkNetWork--------_>>" + redactDeviceId(idfa, idfa));
}

void Nativebridge::ToSetting(const std::string& ua) { _ua = ua; }

void Nativebridge::initDevice(const std::string& device) { _device = device; }

// Replaces the id both as written and as it appears escaped inside a query, so a logged upload
// address is covered too.
std::string Nativebridge::redactDeviceId(const std::string& text, const std::string& idfa) {
  if (idfa.empty()) return text;
  // FNV-1a: the same id gives the same mark, so log lines can still be matched up.
  uint32_t hash = 2166136261u;
  for (unsigned char c : idfa) hash = (hash ^ c) * 16777619u;
  char mark[32];
  std::snprintf(mark, sizeof mark, "<idfa #%08x>", hash);
  return replaceAll(replaceAll(text, idfa, mark), ink::HttpClient::escape(idfa), mark);
}

std::string Nativebridge::redactGameKey(const std::string& text) {
  const std::string& key = GameContext::gameKey;
  if (key.empty()) return text;
  return replaceAll(replaceAll(text, ink::HttpClient::escape(key), "<game key>"), key, "<game key>");
}

void Nativebridge::logUploadSettings() {
  const std::string& endpoint = GameContext::uploadEndpoint;
  const bool keySet = !GameContext::gameKey.empty();
  if (endpoint.empty() && !keySet) {
    ink::Log::info(kTag, "event upload off: no endpoint or game key is set");
  } else if (endpoint.empty() || !keySet) {
    ink::Log::warning(kTag, std::string("event upload off: ") + (endpoint.empty() ? "no endpoint" : "no game key") +
                                " is set");
  } else if (!allowedAddress(endpoint)) {
    ink::Log::warning(kTag, "event upload off: \"" + redactGameKey(endpoint) + "\" is not an HTTPS address");
  } else {
    ink::Log::info(kTag, "event upload to " + redactGameKey(endpoint) + " (game key set)");
  }
}

bool Nativebridge::allowedAddress(const std::string& url) {
  if (url.rfind("https://", 0) == 0) return url.size() > 8;
  for (const char* loopback : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    const std::string prefix = loopback;
    // The character after the host must be ':' or '/', or the address must end there; otherwise a
    // longer host name that begins with localhost would pass.
    if (url.rfind(prefix, 0) == 0 && (url.size() == prefix.size() || std::string(":/").find(url[prefix.size()]) !=
                                                                           std::string::npos)) {
      return true;
    }
  }
  return false;
}

// Returns a routine in every case: a refused one is already Dropped and is not added to routines_.
// The device strings are copied now, so later host messages do not alter an upload under way.
std::shared_ptr<UploadRoutine> Nativebridge::PostRequest(const std::string& url) {
  auto routine = std::make_shared<UploadRoutine>();
  routine->lookupUrl = url;
  routine->idfa = _idfa;
  routine->ua = _ua;
  routine->device = _device;
  auto refuse = [&](const std::string& why) {
    ink::Log::info(kTag, "upload not started: " + why);
    routine->state_ = UploadRoutine::State::Dropped;
    return routine;
  };
  if (GameContext::uploadEndpoint.empty() || GameContext::gameKey.empty()) {
    return refuse("no event endpoint or game key is set");
  }
  // A missing store or a missing "agreed" value counts as no consent.
  if (!GameContext::prefs || GameContext::prefs->getInt("agreed").value_or(0) != 1) {
    return refuse("the player has not given consent");
  }
  for (const std::string& address : {url, GameContext::uploadEndpoint}) {
    if (!allowedAddress(address)) return refuse("\"" + redactGameKey(address) + "\" is not an HTTPS address");
  }
  routines_.push_back(routine);
  advance(*routine);
  return routine;
}

void Nativebridge::StopRequest(UploadRoutine& routine) {
  if (routine.request) http_.cancel(*routine.request);
  routine.request.reset();
  // A routine that has already ended keeps its state; one still in routines_ is removed by the
  // next update.
  if (!routine.finished()) routine.state_ = UploadRoutine::State::Dropped;
}

std::string Nativebridge::uploadAddress(const UploadRoutine& routine, const std::string& ip) const {
  // Trailing slashes are removed because kUploadPath begins with one.
  std::string address = GameContext::uploadEndpoint;
  while (!address.empty() && address.back() == '/') address.pop_back();
  const ink::HttpClient::Form query{{"event_type", "1"}, {"idfa", routine.idfa}, {"ip", ip},
                                    {"ua", routine.ua},   {"model", routine.device}, {"gameKey", GameContext::gameKey}};
  return address + kUploadPath + "?" + ink::HttpClient::encodeForm(query);
}

void Nativebridge::send(UploadRoutine& routine, const std::string& url) {
  ++routine.attempts;
  // The callback holds a plain reference, so routines_ must keep the routine until it is finished.
  // request is cleared before answered runs, because advance would otherwise take the old request
  // as still open and send nothing.
  routine.request = http_.post(url, {{"ip", "ddd"}}, requestTimeout, [this, &routine](const ink::HttpResponse& r) {
    routine.request.reset();
    answered(routine, r);
  });
}

void Nativebridge::advance(UploadRoutine& routine) {
  if (routine.finished() || routine.request || gameClock() < routine.nextAttemptAt) return;
  if (routine.state_ == UploadRoutine::State::Lookup) {
    ink::Log::info(kTag, "------PostRequest----11---_>>111");
    send(routine, routine.lookupUrl);
  } else {
    ink::Log::info(kTag, "------PostRequest---44----_>>222:");
    send(routine, uploadAddress(routine, routine.lookupIp_));
  }
}

void Nativebridge::answered(UploadRoutine& routine, const ink::HttpResponse& response) {
  const bool lookup = routine.state_ == UploadRoutine::State::Lookup;
  if (!response.ok()) {
    const std::string what = (lookup ? "address lookup" : "event upload");
    if (routine.attempts < kAttempts) {
      ink::Log::warning(kTag, what + " failed (" + response.failure() + "); trying again");
      // attempts counts the send that just failed, so the wait grows: 1 second after the first
      // failure, 2 after the second.
      routine.nextAttemptAt = gameClock() + routine.attempts;
      return;
    }
    ink::Log::error(kTag, response.failure());
    // A lookup with no attempts left does not return here: its body is still parsed below, and a
    // body that is not a JSON object ends the routine.
    if (!lookup) {
      ink::Log::error(kTag, "event upload dropped after " + std::to_string(kAttempts) + " attempts");
      routine.state_ = UploadRoutine::State::Dropped;
      return;
    }
  } else {
    if (!lookup) ink::Log::info(kTag, "------PostRequest---55----_>>222:" + response.body);
    ink::Log::info(kTag, "Success Url");
    if (!lookup) {
      routine.state_ = UploadRoutine::State::Done;
      return;
    }
  }
  // With exceptions off, unparsable text yields a discarded value, which is_object() rejects along
  // with arrays and plain values.
  auto reply = nlohmann::json::parse(response.body, nullptr, false);
  if (!reply.is_object()) {
    ink::Log::error(kTag, "the address lookup's reply is not an address record; the upload ends");
    routine.state_ = UploadRoutine::State::Dropped;
    return;
  }
  NativebridgeRoot root;
  if (auto ip = reply.find("ip"); ip != reply.end() && ip->is_string()) root.ip = ip->get<std::string>();
  ink::Log::info(kTag, "-----PostRequest----22-->>" + root.ip);
  routine.lookupIp_ = root.ip;
  routine.state_ = UploadRoutine::State::Upload;
  // The upload gets its own kAttempts, and a zero due time lets the advance below send it at once.
  routine.attempts = 0;
  routine.nextAttemptAt = 0;
  ink::Log::info(kTag, "-------PostRequest--33-->>" +
                           redactGameKey(redactDeviceId(uploadAddress(routine, root.ip), routine.idfa)));
  advance(routine);
}

void Nativebridge::update(float) {
  http_.poll();
  for (auto& routine : routines_) advance(*routine);
  // Erased after the loop, since removing entries inside it would invalidate the iteration.
  std::erase_if(routines_, [](const auto& r) { return r->finished(); });
}

bool Nativebridge::onMessage(std::string_view method, const std::string* arg) {
  // The four messages handled here all carry an argument; false marks a message this component
  // does not handle.
  if (!arg) return false;
  if (method == "Callback_RewardAd") {
    Callback_RewardAd(*arg);
  } else if (method == "checkNetWork") {
    checkNetWork(*arg);
  } else if (method == "ToSetting") {
    ToSetting(*arg);
  } else if (method == "initDevice") {
    initDevice(*arg);
  } else {
    return false;
  }
  return true;
}

}  // namespace game
