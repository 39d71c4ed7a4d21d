#include "game/actors/ballon_15.h"

namespace game {

ballon_15::~ballon_15() = default;

}  // namespace game
