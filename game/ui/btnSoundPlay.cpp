/*
 * Hooks the click sound to the button on the same object and scales the object between 0.95 and 1
 * on pointer down and up; without a button only the scaling remains.
 */
#include "game/ui/btnSoundPlay.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/services/soundManager.h"

namespace game {

void btnSoundPlay::start() {
  if (auto* button = object().getComponent<ink::Button>()) {
    button->onClick += ink::Delegate<>::Target::fn([] { soundManager::btnSound(); });
  }
}

void btnSoundPlay::onPointerDown(const ink::PointerEvent& event) {
  (void)event;
  if (scaleChange) object().setLocalScale({0.95f, 0.95f, 0.95f});
}

void btnSoundPlay::onPointerUp(const ink::PointerEvent& event) {
  (void)event;
  if (scaleChange) object().setLocalScale({1, 1, 1});
}

}  // namespace game
