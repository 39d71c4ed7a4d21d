#pragma once
#include "engine/core/World.h"

namespace scene {

/// The bee released from hives: a dynamic capsule on the layer and tag "Bee", with the small
/// picture group (child 0), the big one with its "nu" mark (child 1) and "diedAnim" (child 2), all hidden.
ink::Template beeTemplate();
/// The small bubble fired by the bubble gun, named "bubble" (not "2"-prefixed, so it counts as small).
ink::Template bubbleTemplate();
/// The rain drop a cloud drops: a dynamic circle on the layer "rain" that falls at once.
ink::Template rainDropTemplate();

}  // namespace scene
