#pragma once
#include <string>

#include "game/platform/rewardCallback_Delegate.h"

namespace game {

/// What the game asks of the host platform: ads, vibration, recording, sharing, reports, device set-up.
/// ShowRewardedVideoAd runs callBack exactly once when the reward is earned and never otherwise;
/// an implementation without videos runs it at once.
class SDK_Interface {
 public:
  virtual ~SDK_Interface() = default;

  virtual void AfterGameInit() = 0;
  virtual void ShowBanner(bool show) = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                                   std::string event_type) = 0;
  virtual void ShowFullAD() = 0;
  virtual void VibrateLong() = 0;
  virtual void VibrateShort() = 0;
  virtual void StartRecord() = 0;
  virtual void StopRecord() = 0;
  virtual void ShareVideo(rewardCallback_Delegate callBack) = 0;
  virtual void CloseGame() = 0;
  virtual void MoreGame() = 0;
  virtual void ReportVideoType(std::string event_page, std::string event_name, std::string event_type) = 0;
  virtual void ReportButtonType(std::string event_page, std::string event_name, std::string event_type) = 0;
  virtual void ReportNormalType(std::string event_page, std::string event_name, std::string event_type) = 0;
  virtual void ShowTips(std::string msg) = 0;
  virtual void RateApp() = 0;
  virtual void AddDesktop(rewardCallback_Delegate callBack) = 0;
  virtual void Callback_RewardAd(std::string isFinish) = 0;
  virtual void checkNetWork(std::string idfa) = 0;
  virtual void ToSetting(std::string ua) = 0;
  virtual void initDevice(std::string device) = 0;
};

}  // namespace game
