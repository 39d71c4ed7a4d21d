/*
 * Decides which host messages the game accepts and passes posted ones to the attached world.
 * postHostMessage queues without consulting the table; the check is made by the filter that
 * installHostMessageFilter sets on a world, so both that filter and attachHostWorld are needed for
 * checked delivery.
 */
#include "game/platform/HostMessages.h"

#include <array>
#include <mutex>
#include <string_view>

#include "engine/app/Log.h"
#include "engine/core/World.h"

namespace game {
namespace {

struct HostOperation {
  std::string_view target;
  std::string_view method;
  bool takesArg;
};

constexpr std::array<HostOperation, 8> kHostOperations{{
    {"Platform", "Callback_RewardAd", true},
    {"Platform", "InterstitialAdOver", true},
    {"Platform", "NetworkNone", false},
    {"LoadUI", "FinishAnti", false},
    {"Nativebridge", "Callback_RewardAd", true},
    {"Nativebridge", "checkNetWork", true},
    {"Nativebridge", "ToSetting", true},
    {"Nativebridge", "initDevice", true},
}};

std::mutex worldMutex;
ink::World* hostWorld = nullptr;

}  // namespace

bool isHostMessage(const std::string& target, const std::string& method, const std::optional<std::string>& arg) {
  for (const auto& op : kHostOperations) {
    // The first name match settles it: NetworkNone with an argument is refused, and an empty
    // string still counts as an argument.
    if (op.target == target && op.method == method) return op.takesArg == arg.has_value();
  }
  return false;
}

void installHostMessageFilter(ink::World& world) {
  world.setMessageFilter([](const std::string& target, const std::string& method,
                            const std::optional<std::string>& arg) {
    if (isHostMessage(target, method, arg)) return true;
    ink::Log::warning("HOST", "host message " + method + (arg ? "(one argument)" : "(no argument)") + " on \"" +
                                  target + "\" is not part of the host interface; dropped");
    return false;
  });
}

void postHostMessage(std::string target, std::string method, std::optional<std::string> arg) {
  // Held across postMessage, so no post can still be using the old world once attachHostWorld
  // returns.
  std::lock_guard<std::mutex> lock(worldMutex);
  if (hostWorld) hostWorld->postMessage(std::move(target), std::move(method), std::move(arg));
}

void attachHostWorld(ink::World* world) {
  std::lock_guard<std::mutex> lock(worldMutex);
  hostWorld = world;
}

}  // namespace game
