#pragma once

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/time/Tween.h"
#include "game/ui/ScreensScene.h"
#include "game/ui/TipUI.h"
#include "game/ui/netWorkUI.h"
#include "game/ui/scoreUI.h"
#include "game/ui/skinRewordUI.h"
#include "game/ui/skinUI.h"
#include "game/ui/win2UI.h"
#include "game/platform/FirstReport.h"

namespace screens_test {

/// The screens scene with the win path: a level of a mode won with a given star count.
class WinScene : public ScreensScene {
 protected:
  game::win2UI& win() { return *root().win2UI; }
  game::skinRewordUI& reward() { return *root().SkinRewordUI; }
  game::skinUI& shop() { return *root().SkinUI; }
  game::TipUI& tip() { return *root().TipUI; }
  game::scoreUI& rating() { return *root().ScoreUI; }
  game::netWorkUI& network() { return *root().NetWorkUI; }

  /// Plays `level` of `mode` and wins it with `stars` stars; returns after the 0.5 s win picture.
  void winLevel(int level, int stars = 3, int mode = 0) {
    playLevel(level, mode);
    root().GameUI->starNum = stars;
    battle().gameWin();
    engine().runSeconds(0.55);
  }
  void playLevel(int level, int mode = 0) {
    game::DataManager::levelType = mode;
    root().startGame(level, game::rewardCallback_Delegate::Target::fn([] {}));
    engine().runFrames(1);
  }
  static bool on(ink::Object* o) { return o && o->activeInHierarchy(); }
  static std::string record(int mode = 0) {
    const auto& list = game::DataManager::levelList[static_cast<size_t>(mode)];
    std::string out;
    for (const auto& r : list) out += (out.empty() ? "" : ",") + r;
    return out;
  }
  int numRunLoops() { return engine().world().tweens().kill("NumRun"); }
};

}  // namespace screens_test
