#pragma once
#include "game/core/Parts.h"

namespace game {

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
/// The main menu of the root.
[[nodiscard]] mainUI* menu();
/// The level grid of the root.
[[nodiscard]] check2UI* levelGrid();
/// The numbered level list of the root.
[[nodiscard]] checkUI* levelList();
/// The stamina screen of the root.
[[nodiscard]] powerUI* staminaScreen();
/// The star win screen of the root.
[[nodiscard]] win2UI* winScreen();
/// The skin shop of the root.
[[nodiscard]] skinUI* skinShop();
/// The skin reward dialog of the root.
[[nodiscard]] skinRewordUI* skinReward();
/// The hint picture dialog of the root.
[[nodiscard]] TipUI* hintDialog();
/// The rating dialog of the root.
[[nodiscard]] scoreUI* ratingDialog();
/// The no-network dialog of the root.
[[nodiscard]] netWorkUI* networkDialog();
/// The lose screen of the root.
[[nodiscard]] loseUI* loseScreen();
/// The share win screen of the root.
[[nodiscard]] winUI* shareWinScreen();

}  // namespace game
