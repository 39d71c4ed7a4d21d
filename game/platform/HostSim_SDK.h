#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/platform/SDK_Interface.h"

namespace game {

/// How the simulator answers the next rewarded videos.
enum class VideoAnswer {
  /// The video plays to its end: "1" when it shows, "0" when it ends.
  Watch,
  /// The video shows and the player skips it at once: "1" only.
  Skip,
  /// No video can be shown: no overlay and no answer, so nothing is granted.
  Fail,
};

/// The desktop host simulator: plays the Android host's part in-process. A rewarded video is a modal
/// overlay with a count-down and a skip control, an interstitial an overlay that ends with "over",
/// AfterGameInit is followed by FinishAnti, the network check answers NetworkNone while the network
/// is off, and CloseGame asks the engine to quit. Its answers are host messages posted to the
/// facade object "Platform" (and the boot screen "LoadUI"), delivered at the start of the next frame.
/// A reward callback runs once: one rewarded video is open at a time, and "0" without one only logs.
class HostSim_SDK final : public SDK_Interface {
 public:
  /// The overlays' scene data (root named "hostVideo" and "hostInterstitial", with a hostSimOverlay);
  /// set by the scene before the implementation is installed. Empty: an invisible overlay that still counts.
  static ink::Template videoOverlay;
  static ink::Template interstitialOverlay;
  static constexpr float kVideoSeconds = 3;
  static constexpr float kInterstitialSeconds = 2;

  VideoAnswer videoAnswer = VideoAnswer::Watch;
  bool network = true;

  HostSim_SDK() = default;
  ~HostSim_SDK() override;
  HostSim_SDK(const HostSim_SDK&) = delete;
  HostSim_SDK& operator=(const HostSim_SDK&) = delete;

  /// The overlay showing now (a video or an interstitial), or nullptr.
  [[nodiscard]] ink::Object* overlay() const { return overlay_.get(); }
  /// True while a rewarded video waits for its "0".
  [[nodiscard]] bool rewardPending() const { return !pending_.empty(); }

  void AfterGameInit() override;
  void ShowBanner(bool show) override;
  void ShowInterstitialAd() override;
  void ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                           std::string event_type) override;
  void ShowFullAD() override;
  void VibrateLong() override;
  void VibrateShort() override;
  void StartRecord() override {}
  void StopRecord() override {}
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
  void initDevice(std::string) override {}

 private:
  ink::Object* openOverlay(const ink::Template& tmpl, const char* name, float seconds, bool skipAtOnce,
                           std::function<void(bool)> onEnd);
  void report(const std::string& page, const std::string& name, const std::string& type) const;
  void firstReport(const std::string& page, const std::string& name, const std::string& type) const;

  ink::Ref<ink::Object> overlay_;
  rewardCallback_Delegate pending_;
};

}  // namespace game
