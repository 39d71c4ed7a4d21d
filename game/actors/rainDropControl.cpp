#include "game/actors/rainDropControl.h"

namespace game {

rainDropControl::~rainDropControl() = default;

}  // namespace game
