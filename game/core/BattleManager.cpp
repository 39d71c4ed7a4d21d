#include "game/core/BattleManager.h"

#include "engine/app/Log.h"
#include "engine/time/Tween.h"
#include "game/core/GameCentre.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"

namespace game {

void BattleManager::start() {
  if (GameCentre::instance) GameCentre::instance->battle_M = this;
}

void BattleManager::gameStart(int check) {
  Platform_SDK::Instance().StartRecord();
  if (check != theCheck) restartNum = 0;
  if (check != -1) theCheck = check;
  FreshGame();
  setMap();
  gameIng = true;
  Platform_SDK::Instance().ReportNormalType(
      "battle", "startGame_" + std::to_string(DataManager::levelType) + "_" + std::to_string(theCheck), "0");
}

void BattleManager::FreshGame() {
  timer = 6;
  masters.clear();
  hivDatas.clear();
  drawOver = false;
  canDrow = true;
  starLineNum = {0, 0, 0};
  isBone = false;
  if (timerTip) {
    timerTip->setLocalRotation(0);
    timerTip->setActive(false);
  }
  // Removal takes effect at the end of the frame; the walks see every child present now.
  if (checkFrame) {
    for (ink::Object* child : checkFrame->children()) {
      if (!child->name().starts_with("0")) child->destroy();
    }
  }
  if (beeFrame) {
    for (ink::Object* child : beeFrame->children()) child->destroy();
  }
  if (lineFrame) {
    for (ink::Object* child : lineFrame->children()) {
      if (child->name() != "xuLine") child->destroy();
    }
  }
  world().tweens().kill("timerRun");
}

}  // namespace game
