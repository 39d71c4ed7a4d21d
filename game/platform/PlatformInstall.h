#pragma once

namespace game {

/// Installs into Platform_SDK::Instance() the implementation chosen by GameContext::host.
void installPlatformImplementation();

}  // namespace game
