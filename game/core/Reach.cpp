#include "game/core/Reach.h"

#include "game/core/GameCentre.h"

namespace game {

GameCentre* centre() { return GameCentre::instance; }
BattleManager* battle() { return GameCentre::instance ? GameCentre::instance->battle_M : nullptr; }
lineControl* drawing() { return GameCentre::instance ? GameCentre::instance->LineControl : nullptr; }
gameUI* hud() { return GameCentre::instance ? GameCentre::instance->GameUI : nullptr; }

}  // namespace game
