/*
 * Runs the game with nothing behind it: a video or share fires its callback before the call
 * returns, while the other bodies only log or post the message that the boot screen waits for.
 */
#include "game/platform/None_SDK.h"

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/core/GameContext.h"

namespace game {

void None_SDK::AfterGameInit() {
  // Without an engine there is no world to post to, so nothing happens.
  if (GameContext::engine) GameContext::engine->world().postMessage("LoadUI", "FinishAnti");
}

void None_SDK::CloseGame() { ink::Log::info("Platform", "CloseGame: no host to close the game; it goes on"); }

void None_SDK::ShowBanner(bool show) {
  (void)show;
  ink::Log::info("PLATFORM", "banner");
}

void None_SDK::ShowRewardedVideoAd(rewardCallback_Delegate callBack, std::string event_page, std::string event_name,
                                   std::string event_type) {
  (void)event_page;
  (void)event_name;
  (void)event_type;
  ink::Log::info("PLATFORM", "ShowRewardedVideoAd");
  callBack.invoke();
}

void None_SDK::ShareVideo(rewardCallback_Delegate callBack) { callBack.invoke(); }

}  // namespace game
