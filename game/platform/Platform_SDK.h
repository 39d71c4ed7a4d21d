#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/SDK_Interface.h"

namespace game {

/// The game's one door to the host platform: a kept scene object "Platform" whose component forwards
/// every call unchanged to the installed implementation and receives the host's messages by name.
class Platform_SDK : public ink::Component, public SDK_Interface {
 public:
  /// The facade, created on first use in GameContext::engine's world and kept across scene changes.
  static Platform_SDK& Instance();
  /// For tests only: forgets the facade so the next Instance() builds a new one in the current engine.
  static void resetForTests();

  /// Installs the implementation every call is forwarded to (replacing any earlier one).
  void initSDK(std::unique_ptr<SDK_Interface> sdk);
  /// The installed implementation, or nullptr.
  [[nodiscard]] SDK_Interface* implementation() const { return SDK.get(); }

  void AfterGameInit() override;
  /// Ignored while no implementation is installed: the banner may be asked for before start-up ends.
  void ShowBanner(bool show) override;
  void ShowInterstitialAd() override;
  void ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                           std::string event_type) override;
  void ShowFullAD() override;
  void VibrateLong() override;
  void VibrateShort() override;
  void StartRecord() override;
  void StopRecord() override;
  void ShareVideo(rewardCallback_Delegate callBack) override;
  void CloseGame() override;
  void MoreGame() override;
  void ReportVideoType(std::string event_page, std::string event_name, std::string event_type) override;
  void ReportButtonType(std::string event_page, std::string event_name, std::string event_type) override;
  void ReportNormalType(std::string event_page, std::string event_name, std::string event_type) override;
  void ShowTips(std::string msg) override;
  void RateApp() override;
  void AddDesktop(rewardCallback_Delegate callBack) override;
  void Callback_RewardAd(std::string isFinish) override;
  void checkNetWork(std::string idfa) override;
  void ToSetting(std::string ua) override;
  void initDevice(std::string device) override;

  // Host entry points.
  /// The host found no network.
  void NetworkNone();
  /// The host's interstitial ad changed state: "show" or "over".
  void InterstitialAdOver(std::string state);

  /// Run when an interstitial ad is over; the star win screen sets it to show its next button.
  std::function<void()> onInterstitialOver;
  /// Run when a first report asks for the rating dialog; the rating dialog sets it to show itself.
  std::function<void()> onShowScoreUI;

 protected:
  void onDestroy() override;
  bool onMessage(std::string_view method, const std::string* arg) override;

 private:
  /// The installed implementation, or nullptr with an error line naming `operation`.
  SDK_Interface* forwardTo(std::string_view operation) const;

  static std::mutex syncObject;
  static ink::Ref<Platform_SDK> platform;
  std::unique_ptr<SDK_Interface> SDK;
};

}  // namespace game
