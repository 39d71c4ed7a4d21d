/*
 * Maps the host name in GameContext to one implementation and gives the facade ownership of it.
 */
#include "game/platform/PlatformInstall.h"

#include <memory>

#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/platform/Android_SDK.h"
#include "game/platform/HostSim_SDK.h"
#include "game/platform/None_SDK.h"
#include "game/platform/Platform_SDK.h"

namespace game {

void installPlatformImplementation() {
  const std::string& host = GameContext::host;
  if (host == "android") {
    // GameContext::hostActivity is passed on at this moment, so it has to be set beforehand.
    Platform_SDK::Instance().initSDK(std::make_unique<Android_SDK>(GameContext::hostActivity));
    return;
  }
  if (host == "sim") {
    Platform_SDK::Instance().initSDK(std::make_unique<HostSim_SDK>());
    return;
  }
  // The match is exact, so "Android" also ends up here with a warning.
  if (host != "none") ink::Log::warning("PLATFORM", "unknown host \"" + host + "\"; using None_SDK");
  Platform_SDK::Instance().initSDK(std::make_unique<None_SDK>());
}

}  // namespace game
