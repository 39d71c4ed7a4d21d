#include "game/actors/cloudControl.h"

namespace game {

cloudControl::~cloudControl() = default;

}  // namespace game
