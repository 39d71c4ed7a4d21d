/*
 * Passes the game's calls to the installed implementation and turns named host messages back into
 * game calls. Apart from the banner, outgoing calls go through forwardTo, which yields nullptr
 * while nothing is installed; such early calls are dropped, not queued for later. Incoming
 * messages enter at onMessage, which checks the name and argument before it dispatches them.
 * Reward answers then travel on to the implementation, whereas the network and interstitial
 * messages are handled here and need none.
 */
#include "game/platform/Platform_SDK.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/platform/KeptSingleton.h"
#include "game/core/Reach.h"
#include "game/ui/netWorkUI.h"

namespace game {

std::mutex Platform_SDK::syncObject;
ink::Ref<Platform_SDK> Platform_SDK::platform;

Platform_SDK& Platform_SDK::Instance() { return keptInstance(platform, syncObject, "Platform"); }

void Platform_SDK::resetForTests() {
  std::lock_guard<std::mutex> lock(syncObject);
  platform.reset();
}

// Ownership moves in, and the assignment destroys any earlier implementation, so a pointer
// obtained from implementation() must not be kept across this call.
void Platform_SDK::initSDK(std::unique_ptr<SDK_Interface> sdk) { SDK = std::move(sdk); }

void Platform_SDK::onDestroy() {
  // After resetForTests() a newer facade may already be registered when an older one is destroyed;
  // the comparison keeps the old one from clearing the new one's reference.
  if (platform.get() == this) platform.reset();
}

SDK_Interface* Platform_SDK::forwardTo(std::string_view operation) const {
  if (!SDK) {
    ink::Log::error("PLATFORM",
                    "Platform: " + std::string(operation) + " called before an implementation was installed");
  }
  return SDK.get();
}

void Platform_SDK::AfterGameInit() {
  if (auto* sdk = forwardTo("AfterGameInit")) sdk->AfterGameInit();
}

void Platform_SDK::ShowBanner(bool show) {
  if (SDK) SDK->ShowBanner(show);
}

void Platform_SDK::ShowInterstitialAd() {
  if (auto* sdk = forwardTo("ShowInterstitialAd")) sdk->ShowInterstitialAd();
}

void Platform_SDK::ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page,
                                       std::string event_name, std::string event_type) {
  // With nothing installed the callback is discarded without running, so the caller must not count
  // on it to continue.
  if (auto* sdk = forwardTo("ShowRewardedVideoAd")) {
    sdk->ShowRewardedVideoAd(std::move(callBack), std::move(event_page), std::move(event_name),
                             std::move(event_type));
  }
}

void Platform_SDK::ShowFullAD() {
  if (auto* sdk = forwardTo("ShowFullAD")) sdk->ShowFullAD();
}

void Platform_SDK::VibrateLong() {
  if (auto* sdk = forwardTo("VibrateLong")) sdk->VibrateLong();
}

void Platform_SDK::VibrateShort() {
  if (auto* sdk = forwardTo("VibrateShort")) sdk->VibrateShort();
}

void Platform_SDK::StartRecord() {
  if (auto* sdk = forwardTo("StartRecord")) sdk->StartRecord();
}

void Platform_SDK::StopRecord() {
  if (auto* sdk = forwardTo("StopRecord")) sdk->StopRecord();
}

void Platform_SDK::ShareVideo(rewardCallback_Delegate callBack) {
  if (auto* sdk = forwardTo("ShareVideo")) sdk->ShareVideo(std::move(callBack));
}

void Platform_SDK::CloseGame() {
  if (auto* sdk = forwardTo("CloseGame")) sdk->CloseGame();
}

void Platform_SDK::MoreGame() {
  if (auto* sdk = forwardTo("MoreGame")) sdk->MoreGame();
}

void Platform_SDK::ReportVideoType(std::string event_page, std::string event_name, std::string event_type) {
  if (auto* sdk = forwardTo("ReportVideoType")) {
    sdk->ReportVideoType(std::move(event_page), std::move(event_name), std::move(event_type));
  }
}

void Platform_SDK::ReportButtonType(std::string event_page, std::string event_name, std::string event_type) {
  if (auto* sdk = forwardTo("ReportButtonType")) {
    sdk->ReportButtonType(std::move(event_page), std::move(event_name), std::move(event_type));
  }
}

void Platform_SDK::ReportNormalType(std::string event_page, std::string event_name, std::string event_type) {
  if (auto* sdk = forwardTo("ReportNormalType")) {
    sdk->ReportNormalType(std::move(event_page), std::move(event_name), std::move(event_type));
  }
}

void Platform_SDK::ShowTips(std::string msg) {
  if (auto* sdk = forwardTo("ShowTips")) sdk->ShowTips(std::move(msg));
}

void Platform_SDK::RateApp() {
  if (auto* sdk = forwardTo("RateApp")) sdk->RateApp();
}

void Platform_SDK::AddDesktop(rewardCallback_Delegate callBack) {
  if (auto* sdk = forwardTo("AddDesktop")) sdk->AddDesktop(std::move(callBack));
}

void Platform_SDK::Callback_RewardAd(std::string isFinish) {
  // Logged before the move, which may leave isFinish empty, and before forwarding, so the host's
  // answer is on record even when nothing is installed.
  ink::Log::info("PLATFORM", "platform  " + isFinish);
  if (auto* sdk = forwardTo("Callback_RewardAd")) sdk->Callback_RewardAd(std::move(isFinish));
}

void Platform_SDK::checkNetWork(std::string idfa) {
  if (auto* sdk = forwardTo("checkNetWork")) sdk->checkNetWork(std::move(idfa));
}

void Platform_SDK::ToSetting(std::string ua) {
  if (auto* sdk = forwardTo("ToSetting")) sdk->ToSetting(std::move(ua));
}

void Platform_SDK::initDevice(std::string device) {
  if (auto* sdk = forwardTo("initDevice")) sdk->initDevice(std::move(device));
}

void Platform_SDK::NetworkNone() {
  ink::Log::info("PLATFORM", "platform  无网络");
  // Without a dialog the log line is the only effect.
  if (netWorkUI* dialog = networkDialog()) dialog->showNetWorkUI();
}

// The handler is not cleared after it runs, so it fires again at the end of the next ad until
// someone replaces it.
void Platform_SDK::InterstitialAdOver(std::string state) {
  // "show" needs nothing: only the end of the ad lets the win screen go on.
  if (state == "over" && onInterstitialOver) onInterstitialOver();
}

// The result tells whether the name belongs to this component, not whether the message was acted
// on: a known name with the wrong argument is dropped but still returns true.
bool Platform_SDK::onMessage(std::string_view method, const std::string* arg) {
  const bool needsArg = method == "Callback_RewardAd" || method == "InterstitialAdOver";
  if (!needsArg && method != "NetworkNone") return false;
  // Presence and need must agree. "InterstitialAdOver" without an argument compares true with
  // false and is dropped, which is what makes *arg valid further down. Only the pointer is tested,
  // so an empty string counts as an argument.
  if (needsArg != (arg != nullptr)) {
    ink::Log::warning("PLATFORM", "host message " + std::string(method) +
                                      (needsArg ? " needs an argument" : " takes no argument") + "; message dropped");
    return true;
  }
  if (method == "Callback_RewardAd") {
    Callback_RewardAd(*arg);
  } else if (method == "InterstitialAdOver") {
    InterstitialAdOver(*arg);
  } else {
    NetworkNone();
  }
  return true;
}

}  // namespace game
