/*
 * Supplies a concrete SDK_Interface whose overrides return at once and ignore their arguments, so
 * code under test can call the platform without side effects.
 */
#pragma once
#include <string>

#include "game/platform/SDK_Interface.h"

namespace testsupport {

/// A platform implementation in which every operation does nothing: tests override what they watch.
class QuietSdk : public game::SDK_Interface {
 public:
  void AfterGameInit() override {}
  void ShowBanner(bool) override {}
  void ShowInterstitialAd() override {}
  // The reward callback is dropped without being called, so a reward is neither granted nor
  // refused. A test of what follows an ad has to override this and invoke the callback itself.
  void ShowRewardedVideoAd(game::rewardCallback_Delegate, std::string, std::string, std::string) override {}
  void ShowFullAD() override {}
  void VibrateLong() override {}
  void VibrateShort() override {}
  void StartRecord() override {}
  void StopRecord() override {}
  void ShareVideo(game::rewardCallback_Delegate) override {}
  void CloseGame() override {}
  void MoreGame() override {}
  void ReportVideoType(std::string, std::string, std::string) override {}
  void ReportButtonType(std::string, std::string, std::string) override {}
  void ReportNormalType(std::string, std::string, std::string) override {}
  void ShowTips(std::string) override {}
  void RateApp() override {}
  // As with the ad and share calls, the callback never runs.
  void AddDesktop(game::rewardCallback_Delegate) override {}
  void Callback_RewardAd(std::string) override {}
  void checkNetWork(std::string) override {}
  void ToSetting(std::string) override {}
  void initDevice(std::string) override {}
};

}  // namespace testsupport
