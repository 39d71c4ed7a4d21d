#pragma once
#include "engine/core/Object.h"

namespace game {
class BattleManager;
class gameUI;
}  // namespace game

namespace scene {

/// What the main scene wires after the HUD is built.
struct Hud {
  game::gameUI* ui = nullptr;
  /// The countdown widget (children "num" and "yuan"), placed where the hint button is during drawing.
  ink::Object* timerTip = nullptr;
};

/// The in-game HUD under `canvas` (design pixels, 750 x 1334): the level, the star bar and the
/// restart and back buttons in the top band; the skip button, the goal, the hint button and the
/// countdown in the bottom bar; tutorials, result pictures and the stamina tip over the board.
/// Starts transparent and not taking touches; its buttons call into `battle` and the HUD.
Hud buildHud(ink::Object& canvas, game::BattleManager& battle);

}  // namespace scene
