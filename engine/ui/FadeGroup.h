#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Tween.h"

namespace ink {

/// Opacity and a touch switch for a subtree: the root of a screen or a panel. Its alpha multiplies
/// the drawing of everything below it; with takesTouches false nothing below it is hit, pressed or
/// clicked, and isPointerOverUi looks through it. Hidden screens stay active objects.
class FadeGroup : public Component {
 public:
  float alpha = 1;
  bool takesTouches = true;

  /// Fades to 1 over `duration`, then takes touches. The sequence may be extended right away
  /// (appendCallback, onComplete); a newer fade of this group replaces it.
  Sequence& fadeIn(float duration);
  /// Stops taking touches at once and fades to 0 over `duration`.
  Sequence& fadeOut(float duration);
  /// Alpha to `end`, for sequences of one's own.
  [[nodiscard]] Tweener fadeTo(float end, float duration);

 private:
  Sequence& restart();
  Ref<Sequence> fade_;
};

}  // namespace ink
