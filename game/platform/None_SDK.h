#pragma once
#include <string>

#include "game/platform/SDK_Interface.h"

namespace game {

/// The implementation for running without a host: every video and share completes at once,
/// adding to the desktop never completes, and everything else does nothing. Tests derive from it to
/// watch the calls they care about.
class None_SDK : public SDK_Interface {
 public:
  /// No host will send FinishAnti, so the boot screen is told at once (next frame).
  void AfterGameInit() override;
  void ShowBanner(bool show) override;
  void ShowInterstitialAd() override {}
  void ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                           std::string event_type) override;
  void ShowFullAD() override {}
  void VibrateLong() override {}
  void VibrateShort() override {}
  void StartRecord() override {}
  void StopRecord() override {}
  void ShareVideo(rewardCallback_Delegate callBack) override;
  /// Logs: there is no host to close the game.
  void CloseGame() override;
  void MoreGame() override {}
  void ReportVideoType(std::string, std::string, std::string) override {}
  void ReportButtonType(std::string, std::string, std::string) override {}
  void ReportNormalType(std::string, std::string, std::string) override {}
  void ShowTips(std::string) override {}
  void RateApp() override {}
  void AddDesktop(rewardCallback_Delegate) override {}
  void Callback_RewardAd(std::string) override {}
  void checkNetWork(std::string) override {}
  void ToSetting(std::string) override {}
  void initDevice(std::string) override {}
};

}  // namespace game
