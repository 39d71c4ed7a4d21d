/*
 * Sends a handful of coins from one point to a target: each jumps up to 10 units aside on either
 * axis, waits, flies over and destroys itself, 0.6 s in all.
 */
#include "game/ui/coinFlight.h"

#include "engine/app/Log.h"
#include "engine/time/Random.h"
#include "engine/time/Tween.h"

namespace game {

void coinFlight::fly(ink::Vec3 from) {
  if (coinPre.empty() || !target) {
    ink::Log::error("coinFlight", "\"" + object().name() + "\": no coin template or target; no flight");
    return;
  }
  // Read once for all coins, so a target that moves during the flight is not followed.
  const ink::Vec3 to = target->position();
  for (int i = 0; i < kCoins; ++i) {
    ink::Object* coin = world().instantiate(coinPre, &object());
    coin->setPosition(from);
    const float dx = static_cast<float>(world().random().range(-10, 10));
    const float dy = static_cast<float>(world().random().range(-10, 10));
    // The coin may be destroyed before its sequence ends; the handle then yields null.
    ink::Ref<ink::Object> handle(coin);
    world()
        .tweens()
        .sequence()
        .append(ink::tween::moveTo(coin, {from.x + dx, from.y + dy, from.z}, 0.2f))
        .appendInterval(0.1f)
        .append(ink::tween::moveTo(coin, to, 0.3f))
        .appendCallback([handle] {
          if (ink::Object* c = handle.get()) c->destroy();
        })
        .setOwner(coin);
  }
}

}  // namespace game
