#include "game/platform/PlatformInstall.h"

#include <memory>

#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/platform/None_SDK.h"
#include "game/platform/Platform_SDK.h"

namespace game {

void installPlatformImplementation() {
  const std::string& host = GameContext::host;
  if (host == "sim") {
    // The simulator needs the Android bridge's message protocol, which is not there yet.
    ink::Log::info("Platform", "host \"sim\": the host simulator comes with the Android bridge; using None_SDK");
  } else if (host != "none") {
    ink::Log::warning("Platform", "unknown host \"" + host + "\"; using None_SDK");
  }
  Platform_SDK::Instance().initSDK(std::make_unique<None_SDK>());
}

}  // namespace game
