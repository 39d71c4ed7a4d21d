/*
 * Looks up the game root and its parts for the rest of the game and logs a missing one without
 * flooding the log. A part getter passes a pointer to its GameCentre field to partOf, which
 * fetches the root through centre() and lets reached() test the field. The "already reported"
 * state is a static flag in the getter itself, so one missing part does not silence the warning
 * for another. Nothing is cached, and a part assigned or cleared later is seen on the next call.
 */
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
    // Finding the part re-arms the warning for its next absence.
    reported = false;
  } else if (!reported) {
    reported = true;
    ink::Log::warning("GAME", std::string(what) + " is missing from the scene; what needs it is skipped");
  }
  return part;
}

// The root's field `field`, or nullptr (named once in the log) when the root or the field is missing.
template <class T>
T* partOf(T* GameCentre::*field, bool& reported, std::string_view what) {
  // With no root, centre() has already logged that, so the field is not named and its flag stays
  // as it was.
  GameCentre* root = centre();
  return root ? reached(root->*field, reported, what) : nullptr;
}

}  // namespace

GameCentre* centre() {
  // The flag must be static to last between calls; as a plain local it would log on each poll. A
  // new getter needs a flag of its own.
  static bool reported = false;
  return reached(GameCentre::instance, reported, "the game root (GameCentre::instance)");
}

BattleManager* battle() {
  static bool reported = false;
  // The template argument fixes the part type, and the text names the field so that the log points
  // to what has to be wired.
  return partOf<BattleManager>(&GameCentre::battle_M, reported, "the battle controller (GameCentre::battle_M)");
}

lineControl* drawing() {
  static bool reported = false;
  return partOf<lineControl>(&GameCentre::LineControl, reported, "the drawing controller (GameCentre::LineControl)");
}

gameUI* hud() {
  static bool reported = false;
  return partOf<gameUI>(&GameCentre::GameUI, reported, "the in-game HUD (GameCentre::GameUI)");
}

mainUI* menu() {
  static bool reported = false;
  return partOf<class mainUI>(&GameCentre::mainUI, reported, "the main menu (GameCentre::mainUI)");
}

check2UI* levelGrid() {
  static bool reported = false;
  return partOf<class check2UI>(&GameCentre::check2UI, reported, "the level grid (GameCentre::check2UI)");
}

checkUI* levelList() {
  static bool reported = false;
  return partOf<class checkUI>(&GameCentre::checkUI, reported, "the level list (GameCentre::checkUI)");
}

powerUI* staminaScreen() {
  static bool reported = false;
  return partOf<powerUI>(&GameCentre::PowerUI, reported, "the stamina screen (GameCentre::PowerUI)");
}

win2UI* winScreen() {
  static bool reported = false;
  return partOf<class win2UI>(&GameCentre::win2UI, reported, "the star win screen (GameCentre::win2UI)");
}

skinUI* skinShop() {
  static bool reported = false;
  return partOf<skinUI>(&GameCentre::SkinUI, reported, "the skin shop (GameCentre::SkinUI)");
}

skinRewordUI* skinReward() {
  static bool reported = false;
  return partOf<skinRewordUI>(&GameCentre::SkinRewordUI, reported, "the skin reward dialog (GameCentre::SkinRewordUI)");
}

TipUI* hintDialog() {
  static bool reported = false;
  return partOf<class TipUI>(&GameCentre::TipUI, reported, "the hint dialog (GameCentre::TipUI)");
}

scoreUI* ratingDialog() {
  static bool reported = false;
  return partOf<scoreUI>(&GameCentre::ScoreUI, reported, "the rating dialog (GameCentre::ScoreUI)");
}

netWorkUI* networkDialog() {
  static bool reported = false;
  return partOf<netWorkUI>(&GameCentre::NetWorkUI, reported, "the network dialog (GameCentre::NetWorkUI)");
}

loseUI* loseScreen() {
  static bool reported = false;
  return partOf<class loseUI>(&GameCentre::loseUI, reported, "the lose screen (GameCentre::loseUI)");
}

winUI* shareWinScreen() {
  static bool reported = false;
  return partOf<class winUI>(&GameCentre::winUI, reported, "the share win screen (GameCentre::winUI)");
}

}  // namespace game
