#include "game/actors/stone_16.h"

namespace game {

stone_16::~stone_16() = default;

}  // namespace game
