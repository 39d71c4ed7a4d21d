#include "game/actors/beeHive.h"

namespace game {

beeHive::~beeHive() = default;

}  // namespace game
