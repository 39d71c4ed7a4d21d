#pragma once
#include "game/core/GameCentre.h"

namespace game {

/// Reaches the root's private steps from tests (GameCentre names it as a friend).
class GameCentreTestAccess {
 public:
  static void LoadCheckJson(GameCentre& centre) { centre.LoadCheckJson(); }
  static void LoadCheckExcel(GameCentre& centre) { centre.LoadCheckExcel(); }
  static void getCheckLength(GameCentre& centre) { centre.getCheckLength(); }
  static void setKeyTip(GameCentre& root, int seconds) { root.keyTipTNum = seconds; }
};

}  // namespace game
