#include "engine/ui/FadeGroup.h"

#include "engine/core/World.h"

namespace ink {

Tweener FadeGroup::fadeTo(float end, float duration) {
  return tween::floatTo(
      this, [this] { return alpha; }, [this](float a) { alpha = a; }, end, duration);
}

Sequence& FadeGroup::restart() {
  // Two fades of one group would fight over its alpha and its touch flag.
  if (Sequence* old = fade_.get()) old->kill();
  Sequence& s = world().tweens().sequence().setOwner(this);
  fade_ = &s;
  return s;
}

Sequence& FadeGroup::fadeIn(float duration) {
  return restart().append(fadeTo(1, duration)).appendCallback([this] { takesTouches = true; });
}

Sequence& FadeGroup::fadeOut(float duration) {
  takesTouches = false;
  return restart().append(fadeTo(0, duration));
}

}  // namespace ink
