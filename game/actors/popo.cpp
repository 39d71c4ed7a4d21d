#include "game/actors/popo.h"

namespace game {

popo::~popo() = default;

}  // namespace game
