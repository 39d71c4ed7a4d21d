#include "game/actors/master.h"

namespace game {

master::~master() = default;

}  // namespace game
