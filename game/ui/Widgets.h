#pragma once
#include "engine/core/Object.h"

namespace game {

/// Shows or hides a layout object that a scene may leave out (nullptr: nothing to do).
inline void setActive(ink::Object* object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace game
