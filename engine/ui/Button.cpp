/*
 * Tracks the held state between pointer down and up, and passes clicks to onClick only while
 * interactable and enabled.
 */
#include "engine/ui/Button.h"

namespace ink {

void Button::onPointerDown(const PointerEvent& event) {
  (void)event;
  pressed_ = interactable;
}

void Button::onPointerUp(const PointerEvent& event) {
  (void)event;
  pressed_ = false;
}

void Button::onPointerClick(const PointerEvent& event) {
  (void)event;
  if (interactable && isActiveAndEnabled()) onClick();
}

}  // namespace ink
