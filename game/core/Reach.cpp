#include "game/core/Reach.h"

#include <string>
#include <string_view>

#include "engine/app/Log.h"
#include "game/core/GameCentre.h"

namespace game {
namespace {

// One warning per stretch of absence: a part polled every frame is named once, and again only
// after it has been found and lost once more.
template <class T>
T* reached(T* part, bool& reported, std::string_view what) {
  if (part) {
    reported = false;
  } else if (!reported) {
    reported = true;
    ink::Log::warning("GAME", std::string(what) + " is missing from the scene; what needs it is skipped");
  }
  return part;
}

}  // namespace

GameCentre* centre() {
  static bool reported = false;
  return reached(GameCentre::instance, reported, "the game root (GameCentre::instance)");
}

BattleManager* battle() {
  static bool reported = false;
  GameCentre* root = centre();
  return root ? reached(root->battle_M, reported, "the battle controller (GameCentre::battle_M)") : nullptr;
}

lineControl* drawing() {
  static bool reported = false;
  GameCentre* root = centre();
  return root ? reached(root->LineControl, reported, "the drawing controller (GameCentre::LineControl)") : nullptr;
}

gameUI* hud() {
  static bool reported = false;
  GameCentre* root = centre();
  return root ? reached(root->GameUI, reported, "the in-game HUD (GameCentre::GameUI)") : nullptr;
}

mainUI* menu() {
  static bool reported = false;
  GameCentre* root = centre();
  return root ? reached(root->mainUI, reported, "the main menu (GameCentre::mainUI)") : nullptr;
}

check2UI* levelGrid() {
  static bool reported = false;
  GameCentre* root = centre();
  return root ? reached(root->check2UI, reported, "the level grid (GameCentre::check2UI)") : nullptr;
}

checkUI* levelList() {
  static bool reported = false;
  GameCentre* root = centre();
  return root ? reached(root->checkUI, reported, "the level list (GameCentre::checkUI)") : nullptr;
}

powerUI* staminaScreen() {
  static bool reported = false;
  GameCentre* root = centre();
  return root ? reached(root->PowerUI, reported, "the stamina screen (GameCentre::PowerUI)") : nullptr;
}

}  // namespace game
