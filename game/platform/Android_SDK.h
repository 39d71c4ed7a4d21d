#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/platform/HostActivity.h"
#include "game/platform/SDK_Interface.h"

namespace game {

/// The analytics payload sent to the host; JSON {"page_location":...,"type":...} in that order.
struct EventParams {
  EventParams(std::string page, std::string type_) : page_location(std::move(page)), type(std::move(type_)) {}
  std::string page_location;
  std::string type;
  [[nodiscard]] std::string toJson() const;
};

/// The platform implementation that talks to the Android host application's activity: ads, the
/// reward video flow, exit, rating and the network check; reports are only recorded locally.
class Android_SDK final : public SDK_Interface {
 public:
  /// `activity` may be null (no host reached): every host call is then logged and skipped.
  explicit Android_SDK(std::shared_ptr<HostActivity> activity);

  void AfterGameInit() override;
  void ShowBanner(bool show) override;
  void ShowInterstitialAd() override;
  /// Refused with a log line while an earlier request is still open (see rewardAnswerWindow).
  void ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                           std::string event_type) override;
  void ShowFullAD() override {}
  void VibrateLong() override {}
  void VibrateShort() override {}
  void StartRecord() override {}
  void StopRecord() override {}
  void ShareVideo(rewardCallback_Delegate) override {}
  void CloseGame() override;
  void MoreGame() override;
  void ReportVideoType(std::string event_page, std::string event_name, std::string event_type) override;
  void ReportButtonType(std::string event_page, std::string event_name, std::string event_type) override;
  void ReportNormalType(std::string event_page, std::string event_name, std::string event_type) override;
  void ShowTips(std::string msg) override;
  void RateApp() override;
  void AddDesktop(rewardCallback_Delegate) override {}
  /// "0" grants the open request's reward once; "1" (shown) and "2" (clicked) only record.
  void Callback_RewardAd(std::string isFinish) override;
  void checkNetWork(std::string idfa) override;
  void ToSetting(std::string ua) override;
  void initDevice(std::string) override {}

  /// Records the first occurrence of each report in DataManager::ReportHad (types "2" and "3" never).
  void saveFirstReport(const std::string& page, const std::string& name, const std::string& type);
  /// Restarts the interstitial gap from now; nothing calls it.
  void InterstitialAd_Closed();

  /// True while a reward request waits for its "0".
  [[nodiscard]] bool rewardOpen() const;

  float timeInterival_InterstitialAd = 30;
  float timer_InterstitialAd = -30;
  bool HaveAD = true;
  std::string reword_event_page, reword_event_name, reword_event_type;
  /// Seconds of game clock after a request's last answer (or the request) in which it stays open;
  /// a skipped video sends no "0", so this is what lets the player ask for the next one.
  float rewardAnswerWindow = 30;

 private:
  void callHost(const char* method, std::vector<HostArg> args = {});
  static float gameClock();

  std::shared_ptr<HostActivity> currentActivity;
  std::optional<rewardCallback_Delegate> rewordCallBack;
  float rewardLastSign_ = 0;
};

}  // namespace game
