// Messages from the host to the game's named objects, between frames of a running game.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/core/GameCentre.h"
#include "game/platform/Platform_SDK.h"
#include "scene/GameSession.h"

namespace {

const char* const kTargets[] = {"Platform", "Nativebridge", "GameCentre", "Boot", "BattleManager", "Main Camera"};
const char* const kMethods[] = {"Callback_RewardAd", "InterstitialAdOver", "NetworkNone", "EndCheck",
                                "Callback_Share",    "onDestroy",          "start",       "update"};
const char* const kArgs[] = {"1", "0", "true", "show", "over", ""};

// One game serves all inputs of the process, so its state carries over from one input to the next
// and a failure may depend on earlier ones. It runs two frames before the first message arrives.
scene::GameSession& session() {
  static std::unique_ptr<scene::GameSession> s = [] {
    scene::BootOptions opts;
    opts.memoryPrefs = true;
    auto made = std::make_unique<scene::GameSession>(std::move(opts));
    if (!made->start()) fuzz::broken("the game did not start");
    made->engine().runFrames(2);
    return made;
  }();
  return *s;
}

// Mostly picks a known name, so that messages reach real objects, and about one time in ten an
// arbitrary string of up to 24 bytes. The count must be at least 1, because the range ends at
// count - 1.
std::string pick(FuzzedDataProvider& in, const char* const* names, size_t count) {
  if (in.ConsumeProbability<float>() < 0.1f) return in.ConsumeRandomLengthString(24);
  return names[in.ConsumeIntegralInRange<size_t>(0, count - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  ink::Engine& engine = session().engine();
  FuzzedDataProvider in(data, size);
  // Counted over the whole run: an answer may reach a video asked for by an earlier input.
  static long long rewards = 0;
  static long long requested = 0;
  // Choosing the action uses up input each time round, so the loop ends.
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: {
        // A rewarded video in flight, so reward answers have a callback to run.
        game::Platform_SDK::Instance().ShowRewardedVideoAd(
            game::rewardCallback_Delegate::Target::fn([] { ++rewards; }), "fuzz", "video", "reward");
        ++requested;
        break;
      }
      case 1: {
        std::string target = pick(in, kTargets, std::size(kTargets));
        std::string method = pick(in, kMethods, std::size(kMethods));
        if (in.ConsumeBool()) {
          engine.world().postMessage(target, method, pick(in, kArgs, std::size(kArgs)));
        } else {
          engine.world().postMessage(target, method);
        }
        break;
      }
      case 2:
        engine.runFrames(1);
        break;
      default: {
        std::string target = pick(in, kTargets, std::size(kTargets));
        std::string method = pick(in, kMethods, std::size(kMethods));
        std::string arg = pick(in, kArgs, std::size(kArgs));
        (void)engine.world().sendMessage(target, method, &arg);
        break;
      }
    }
  }
  // Gives whatever the last actions left behind a frame to run in before the checks.
  engine.runFrames(1);
  // Fewer rewards than requests is fine, as a video may go unanswered; only a surplus breaks the
  // rule.
  if (rewards > requested) fuzz::broken("a reward ran more often than it was asked for");
  if (!game::GameCentre::instance) fuzz::broken("the game's root is gone");
  return 0;
}
