#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/io/HttpClient.h"
#include "game/platform/HostActivity.h"

namespace game {

class Nativebridge;

/// The reply of the address lookup; only `ip` is used.
struct NativebridgeRoot {
  std::string ip, pro, proCode, city, cityCode, region, regionCode, addr, regionNames, err;
};

/// The two-step upload of one player event: look up the device's public address at a caller's
/// endpoint, then post the event to the collection endpoint. Advances when its bridge polls.
class UploadRoutine {
 public:
  enum class State { Lookup, Upload, Done, Dropped };
  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] bool finished() const { return state_ == State::Done || state_ == State::Dropped; }

 private:
  friend class Nativebridge;
  State state_ = State::Lookup;
  std::string lookupUrl;
  std::string idfa, ua, device;
  int attempts = 0;
  // Game clock time at which the next attempt may start.
  double nextAttemptAt = 0;
  std::optional<uint64_t> request;
  std::string lookupIp_;
};

/// A second bridge to the Android host, apart from the platform facade: its own host calls,
/// interstitial throttle and reward callback, analytics with an EventParams payload, three device
/// texts from the host, and the player event upload. Nothing in the game uses it.
class Nativebridge : public ink::Component {
 public:
  using rewardCallback_Delegate = ink::Delegate<>;

  /// The one bridge, created on first use as the kept object "Nativebridge".
  static Nativebridge& Instance();
  static void resetForTests();

  /// Takes the host activity (GameContext::hostActivity); must run before any host call.
  void Init();
  /// Tests and embedders hand the activity in directly.
  void Init(std::shared_ptr<HostActivity> activity);

  void ShowBanner(bool show);
  void ShowRectAd(bool show);
  void ShowInterstitialAd();
  void InterstitialAd_Closed();
  void ShowRewardedVideoAd();
  void Callback_RewardAd(const std::string& isCompleted);
  void ShowFullAd() {}
  void ShowTips(const std::string& msg);
  void TJEvent(const std::string& eve, int32_t value);
  void GameExit();
  void reportAnalytics(const std::string& eventName, const std::string& page, const std::string& type);
  void ShowRateApp();
  void ShowVib();
  void postKSApi() {}
  void checkNetWork(const std::string& idfa);
  void ToSetting(const std::string& ua);
  void initDevice(const std::string& device);
  /// Starts the upload (lookup at `url`, then the collection endpoint) and returns it; it runs on
  /// while the bridge lives. Refused (a finished routine, with a log line) without consent, without
  /// endpoint or game key, or for an address that is not HTTPS (the loopback address aside).
  std::shared_ptr<UploadRoutine> PostRequest(const std::string& url);
  /// Stops an upload early, releasing its open request.
  void StopRequest(UploadRoutine& routine);

  rewardCallback_Delegate rewardCallback;
  float timeInterival_InterstitialAd = 50;
  float timer_InterstitialAd = -50;
  bool HaveAD = true;
  std::string _idfa, _ua, _device;
  /// Each request gives up after this long; a failed one is tried again up to kAttempts in all.
  std::chrono::milliseconds requestTimeout{10000};
  static constexpr int kAttempts = 3;

  /// The address with the idfa's value replaced by a digest, for log lines.
  [[nodiscard]] static std::string redactDeviceId(const std::string& text, const std::string& idfa);
  /// The text with the game key (a secret) replaced by "<game key>", for log lines.
  [[nodiscard]] static std::string redactGameKey(const std::string& text);
  /// Logs whether uploads can happen with the settings in GameContext (never the key itself).
  static void logUploadSettings();
  /// True for https:// addresses and for http:// on 127.0.0.1, localhost or [::1].
  [[nodiscard]] static bool allowedAddress(const std::string& url);

 protected:
  void update(float dt) override;
  void onDestroy() override;
  bool onMessage(std::string_view method, const std::string* arg) override;

 private:
  void callHost(const char* method, std::vector<HostArg> args = {});
  void advance(UploadRoutine& routine);
  void send(UploadRoutine& routine, const std::string& url);
  void answered(UploadRoutine& routine, const ink::HttpResponse& response);
  [[nodiscard]] std::string uploadAddress(const UploadRoutine& routine, const std::string& ip) const;
  static double gameClock();

  static std::mutex syncObject;
  static ink::Ref<Nativebridge> nativebridge;
  std::shared_ptr<HostActivity> currentActivity;
  bool initialised_ = false;
  ink::HttpClient http_;
  std::vector<std::shared_ptr<UploadRoutine>> routines_;
};

}  // namespace game
