#pragma once

namespace game {

class GameCentre;
class BattleManager;
class lineControl;
class gameUI;

// The one way the game's classes reach the root and its parts. Each getter returns nullptr when the
// part is missing (no main scene yet, or a scene built without it); callers then skip their work.

/// The game root, `GameCentre::instance`.
[[nodiscard]] GameCentre* centre();
/// The battle controller of the root.
[[nodiscard]] BattleManager* battle();
/// The drawing controller of the root.
[[nodiscard]] lineControl* drawing();
/// The in-game HUD of the root.
[[nodiscard]] gameUI* hud();

}  // namespace game
