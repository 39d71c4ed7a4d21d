#include "game/core/GameCentre.h"

#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/BattleManager.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/DataManager.h"
#include "game/services/soundManager.h"

namespace game {

GameCentre* GameCentre::instance = nullptr;

void GameCentre::awake() {
  if (instance && instance != this) {
    // The first root stays in charge; a second one only removes its own component.
    destroySelf();
    return;
  }
  instance = this;
  fitView();
  LoadCheckJson();
  countPower();
  newDayCount();
  timeRun();
  keyTipCanShow = true;
}

void GameCentre::onDestroy() {
  if (instance == this) instance = nullptr;
}

void GameCentre::fitView() {
  auto* cam = mainCamera ? mainCamera->getComponent<ink::Camera>() : nullptr;
  // The scene's own camera size, kept so that fitting again after a resize starts from it.
  if (cam && designCameraSize_ <= 0) designCameraSize_ = cam->orthographicSize;
  const ink::Vec2 screen = ink::uiSystemOf(world()).screenSize();
  float aspect = screen.x / screen.y;
  const bool narrow = aspect < fDefaultRatio;
  // Narrower than the design: widen the view so the whole board width stays visible.
  if (cam) cam->orthographicSize = designCameraSize_ * (narrow ? fDefaultRatio / aspect : 1.0f);
  if (backGround) {
    float s = narrow ? 1.0f : 1.0f / (fDefaultRatio / aspect);
    backGround->setLocalScale({s, s, s});
  }
  if (auto* scaler = mainCanvas ? mainCanvas->getComponent<ink::CanvasScaler>() : nullptr) {
    scaler->matchWidthOrHeight = narrow ? 0.0f : 1.0f;
  }
}

void GameCentre::startGame(int check, const rewardCallback_Delegate& callBack, const rewardCallback_Delegate& closeBack) {
  (void)closeBack;  // accepted for the callers' sake; nothing closes a level start
  if (!battle_M) {
    ink::Log::error("GAME", "startGame: no battle controller in the scene; level " + std::to_string(check) +
                                      " not started");
    return;
  }
  battle_M->gameStart(check);
  if (callBack.empty()) {
    ink::Log::error("GAME", "startGame: called without a callback for level " + std::to_string(check));
    return;
  }
  callBack();
}

void GameCentre::BtnSound() { soundManager::btnSound(); }

void GameCentre::OnApplicationQuit() {
  DataManager::saveData();
  DataManager::saveLevelData();
  savePowerData();
  saveBoxData();
}

}  // namespace game
