#pragma once

namespace game {

class GameCentre;
class BattleManager;
class lineControl;
class gameUI;

// The one way the game's classes reach the root and its parts. Each getter returns nullptr when the
// part is missing (no main scene yet, or a scene built without it) and says so once in the log
// (tag "GAME", naming the missing root field) until the part is there again; callers then skip their work.

/// The game root, `GameCentre::instance`.
[[nodiscard]] GameCentre* centre();
/// The battle controller of the root (`GameCentre::battle_M`).
[[nodiscard]] BattleManager* battle();
/// The drawing controller of the root (`GameCentre::LineControl`).
[[nodiscard]] lineControl* drawing();
/// The in-game HUD of the root (`GameCentre::GameUI`).
[[nodiscard]] gameUI* hud();

}  // namespace game
