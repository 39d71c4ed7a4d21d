#include "game/actors/head.h"

namespace game {

head::~head() = default;

}  // namespace game
