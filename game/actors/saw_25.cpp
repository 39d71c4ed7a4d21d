#include "game/actors/saw_25.h"

namespace game {

saw_25::~saw_25() = default;

}  // namespace game
