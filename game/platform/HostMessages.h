#pragma once
#include <optional>
#include <string>

namespace ink {
class World;
}

namespace game {

/// True when the host interface lists `method` on the object `target` with this kind of argument:
/// "Platform" (Callback_RewardAd, InterstitialAdOver, NetworkNone), "LoadUI" (FinishAnti) and
/// "Nativebridge" (Callback_RewardAd, checkNetWork, ToSetting, initDevice).
[[nodiscard]] bool isHostMessage(const std::string& target, const std::string& method,
                                 const std::optional<std::string>& arg);

/// Lets only host messages through `world`'s queue; everything else is logged and dropped.
void installHostMessageFilter(ink::World& world);

/// Posts a message from the host (any thread) to the running game, if there is one.
/// The game's engine attaches its world while it runs; before and after, messages are dropped.
void postHostMessage(std::string target, std::string method, std::optional<std::string> arg);
/// Sets (or, with nullptr, clears) the world postHostMessage feeds.
void attachHostWorld(ink::World* world);

}  // namespace game
