#include "game/ui/uiRoundAnimator.h"

#include "engine/core/World.h"
#include "engine/time/Tween.h"

namespace game {

void uiRoundAnimator::start() {
  // Two relative half turns: "to 180, then to 360" would read as no turn at all on the way back to 0.
  world().tweens().sequence()
      .append(ink::tween::rotateBy(&object(), 180, 1).setEase(ink::Ease::Linear))
      .append(ink::tween::rotateBy(&object(), 180, 1).setEase(ink::Ease::Linear))
      .setLoops(-1)
      .setOwner(this);
}

void breathBtn::start() {
  world().tweens().sequence()
      .append(ink::tween::scaleTo(&object(), {1.1f, 1.1f, 1.1f}, 0.2f))
      .append(ink::tween::scaleTo(&object(), {1, 1, 1}, 0.2f))
      .appendInterval(0.1f)
      .setLoops(-1)
      .setOwner(this);
}

}  // namespace game
