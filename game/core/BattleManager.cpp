/*
 * Runs a level from board set-up to verdict. gameStart clears the old board, builds the map and
 * opens play; startBattle then releases bees, gives bodies gravity and starts the countdown. The
 * countdown, the dog and the owner end in gameWin or gameLose, where gameIng lets only the first
 * verdict count. Both show their picture and finish in a delayed step, which goes ahead only if
 * levelRun_ still has the value it had at the verdict. FreshGame is the shared reset for starting,
 * winning and leaving.
 */
#include "game/core/BattleManager.h"

#include "engine/app/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/bee.h"
#include "game/actors/cloudControl.h"
#include "game/core/GameCentre.h"
#include "game/core/Names.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/services/EventCenter.h"
#include "game/services/soundManager.h"
#include "game/ui/check2UI.h"
#include "game/ui/gameUI.h"
#include "game/ui/skinRewordUI.h"
#include "game/ui/win2UI.h"

namespace game {
void BattleManager::start() {
  // The scene builder wires the root already; a controller built elsewhere still registers on its first frame.
  if (GameCentre* root = centre()) root->battle_M = this;
}

// A shorter line earns more stars, and a length equal to a threshold still gets the better result.
// With first thresholds of 100 and 200, a length of 100 gives 3, 200 gives 2 and 201 gives 1; the
// third entry is not read.
int BattleManager::starsForLength(int num, const std::array<int, 3>& thresholds) {
  if (num > thresholds[1]) return 1;
  if (num > thresholds[0]) return 2;
  return 3;
}

// Call before FreshGame, which clears drawOver: a level ended before the battle began records 0
// seconds. A pending reason wins over the fallback and is used up here.
void BattleManager::decide(bool won, const char* fallbackReason) {
  decision_.decided = true;
  decision_.won = won;
  decision_.reason = pendingReason_ ? pendingReason_ : fallbackReason;
  decision_.battleSeconds = drawOver ? world().clock().time() - battleStartTime_ : 0;
  pendingReason_ = nullptr;
}

void BattleManager::gameStart(int check) {
  decision_ = {};
  pendingReason_ = nullptr;
  // A new number lets the delayed steps of an earlier win or loss recognise that they are out of
  // date.
  ++levelRun_;
  Platform_SDK::Instance().StartRecord();
  // A replay (-1) is the same level: its restarts keep counting.
  if (check != -1 && check != theCheck) restartNum = 0;
  if (check != -1) theCheck = check;
  FreshGame();
  setMap();
  gameIng = true;
  if (gameUI* ui = hud()) ui->showGameUI();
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
    setCountdownFill(1);
    timerTip->setLocalRotation(0);
    timerTip->setActive(false);
  }
  // Removal takes effect at the end of the frame; the walks see every child present now.
  if (checkFrame) {
    for (ink::Object* child : checkFrame->children()) {
      if (!isScenePiece(*child)) child->destroy();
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


void BattleManager::setCountdownFill(float fill) {
  yuanFill_ = fill;
  ink::Object* ring = timerTip ? timerTip->findChild("yuan") : nullptr;
  if (auto* image = ring ? ring->getComponent<ink::Image>() : nullptr) image->fillAmount = fill;
}

void BattleManager::setCountdownNumber(int value) {
  shownNumber_ = value;
  ink::Object* num = timerTip ? timerTip->findChild("num") : nullptr;
  if (auto* text = num ? num->getComponent<ink::Text>() : nullptr) text->text = std::to_string(value);
}

void BattleManager::startBattle() {
  drawOver = true;
  battleStartTime_ = world().clock().time();
  if (DataManager::levelType != mode::kReversed) outBee(nullptr);
  if (timerTip) timerTip->setActive(true);
  timerRun();
  for (ink::Object* child : checkFrame->children()) {
    const int type = propType(*child);
    if (type == prop::kPin) child->destroy();
    // Until now the board's bodies float; the battle lets them fall.
    for (auto* body : child->getComponentsInChildren<ink::Rigidbody>()) body->setGravityScale(1);
    if (type == prop::kCloud) {
      if (auto* cloud = child->getComponent<cloudControl>()) cloud->DropRain();
    }
  }
  // Comes after the loop has set gravity to 1: popo's handler puts its own back to 0, and the loop
  // would undo that if it ran later.
  EventCenter::Broadcast(EventType::DrawOver);
  if (gameUI* ui = hud()) ui->showTipButton(false);
}

// A null touchHiv releases from each hive still present, otherwise only from the one given. Big
// and small bees run as two series side by side, 0.3 s apart: with 2 big and 3 small, a pair
// leaves at 0 s and at 0.3 s and the last small one at 0.6 s.
void BattleManager::outBee(ink::Object* touchHiv) {
  for (const hivData& hive : hivDatas) {
    ink::Object* h = hive.hiv.get();
    if (!h || (touchHiv && h != touchHiv)) continue;
    ink::Ref<ink::Object> ref(h);
    auto release = [this, ref](bool isBig, int index) {
      return [this, ref, isBig, index] {
        // A release due after the board was cleared finds drawing allowed again and does nothing.
        if (!canDrow) setBee(isBig, ref, index);
      };
    };
    for (int j = 0; j < hive.bigBee; ++j) world().tweens().delay(0.3f * static_cast<float>(j), release(true, j), this);
    for (int j = 0; j < hive.smallBee; ++j) world().tweens().delay(0.3f * static_cast<float>(j), release(false, j), this);
  }
}

void BattleManager::touchOutBee(ink::Object* touchHiv) { outBee(touchHiv); }

void BattleManager::setBee(bool isBig, ink::Ref<ink::Object> biv, int index) {
  ink::Object* hive = biv.get();
  if (!hive) return;
  // Every bee needs a target; a level without one releases none (validate reports such levels).
  std::vector<ink::Object*> targets;
  for (const auto& m : masters) {
    if (m.get()) targets.push_back(m.get());
  }
  if (targets.empty()) {
    ink::Log::warning("BATTLE", "level " + std::to_string(theCheck) +
                                           " has hives but no bee target (type 1); no bees released");
    return;
  }
  ink::Object* b = world().instantiate(beePre, beeFrame);
  ink::Object* target = targets[static_cast<size_t>(world().random().range(0, static_cast<int>(targets.size())))];
  b->setName((isBig ? "BigBee" : "Bee") + std::to_string(index));
  if (auto* theBee = b->getComponent<bee>()) {
    theBee->isBig = isBig;
    theBee->aimObj = target;
  }
  // Half a unit on both axes moves from the hive's origin to the middle of its cell, so a hive at
  // (3, 2) releases at (3.5, 2.5).
  ink::Vec3 at = hive->position();
  b->setPosition({at.x + 0.5f, at.y + 0.5f, 0});
}

// Plays one second of the countdown and calls itself for the next. Starting from 6 it shows 6, 5,
// 4, 3, 2, 1 and 0 for a second each, so the verdict comes about seven seconds after startBattle.
// The wobble takes 0.8 s and fits inside one tick.
void BattleManager::timerRun() {
  if (!timerTip) return;
  setCountdownNumber(timer);
  ink::Sequence& wobble = world().tweens().sequence();
  wobble.append(ink::tween::localRotateTo(timerTip, 15, 0.2f))
      .append(ink::tween::localRotateTo(timerTip, -15, 0.4f))
      .append(ink::tween::localRotateTo(timerTip, 0, 0.2f));
  ink::Sequence& countdown = world().tweens().sequence();
  countdown.setId("timerRun").setOwner(this);
  // The ring drains at an even pace: the first tick ends at 5/6, the one showing 1 ends at 0.
  countdown
      .append(ink::tween::floatTo(this, [this] { return countdownFill(); }, [this](float v) { setCountdownFill(v); },
                                  static_cast<float>(timer - 1) / 6.0f, 1.0f)
                  .setEase(ink::Ease::Linear))
      .appendCallback([this] {
        if (timer != 0) {
          timer -= 1;
          timerRun();
        } else if (gameIng) {
          pendingReason_ = "countdown";
          // Lasting out the clock normally wins; it loses in the reversed mode, where the bees'
          // bite is the goal, and while the bone is uneaten.
          if (DataManager::levelType == mode::kReversed || isBone) {
            gameLose();
          } else {
            gameWin();
          }
        }
      });
}

void BattleManager::gameWin() {
  if (!gameIng) return;
  world().tweens().kill("timerRun");
  decide(true, "countdown");
  Platform_SDK::Instance().ReportNormalType(
      "battle", "winGame_" + std::to_string(DataManager::levelType) + "_" + std::to_string(theCheck), "0");
  gameIng = false;
  ++wins_;
  if (gameUI* ui = hud()) ui->showResoulPIc(true, false);
  // If this is run 4 and a restart makes it 5 within the half second, the step below compares 4
  // with 5 and leaves the new board alone.
  const int run = levelRun_;
  world().tweens().delay(
      0.5f,
      [this, run] {
        // A restart or a return to the grid during the win picture keeps the board it made.
        if (run != levelRun_) return;
        FreshGame();
        Platform_SDK::Instance().StopRecord();
        gameIng = false;
        if (gameUI* ui = hud()) ui->hiedGameUI();
        afterWin();
      },
      this);
  if (soundManager* s = soundManager::Instance()) soundManager::playSound(s->win_Sound);
}

void BattleManager::afterWin() {
  if (skinRewordUI* reward = skinReward()) {
    reward->judgeSkinReowrd();
  } else if (win2UI* screen = winScreen()) {
    screen->showWin2UI();
  } else {
    ink::Log::error("BATTLE", "level " + std::to_string(theCheck) + " won, but the scene has no win screen");
  }
}

void BattleManager::gameLose() {
  if (!gameIng) return;
  world().tweens().kill("timerRun");
  // The master is the one caller that gives no reason of its own.
  decide(false, "master-died");
  gameIng = false;
  Platform_SDK::Instance().ReportNormalType(
      "battle", "loseGame_" + std::to_string(DataManager::levelType) + "_" + std::to_string(theCheck), "0");
  if (soundManager* s = soundManager::Instance()) soundManager::playSound(s->lose_Sound);
  if (gameUI* ui = hud()) ui->showResoulPIc(false, false);
  const int run = levelRun_;
  world().tweens().delay(
      1.5f,
      [this, run] {
        // The player restarted or left during the lose picture: that level is not replayed again.
        if (run == levelRun_) restartGame();
      },
      this);
}

void BattleManager::DogByBite() {
  // Set only during play, so a report arriving after the verdict leaves no reason behind.
  if (gameIng) pendingReason_ = "bitten";
  if (DataManager::levelType == mode::kReversed) {
    gameWin();
  } else {
    gameLose();
  }
}

void BattleManager::DogDied() {
  if (gameIng) pendingReason_ = "dog-died";
  gameLose();
}

void BattleManager::restartGame() {
  ink::Log::info("BATTLE", "重置 " + std::to_string(restartNum));
  GameCentre* root = centre();
  if (!root) return;
  // The count goes up in the callback rather than here, so it follows startGame's decision to run
  // it; from the second counted restart on, the next-level button is shown.
  root->startGame(theCheck, rewardCallback_Delegate::Target::fn([this] {
                                    restartNum += 1;
                                    if (gameUI* ui = hud(); ui && restartNum > 1) ui->showNextBtn();
                                  }));
}

void BattleManager::clickRestart() {
  Platform_SDK::Instance().ReportButtonType(
      "battle", "resGameClick_" + std::to_string(DataManager::levelType) + "_" + std::to_string(theCheck), "0");
  restartGame();
}

// The reward callback can run long after this call, so it holds a Ref and gives up if the manager
// is gone. Progress is saved before the next level starts: from level 7 it stores, unlocks and
// starts 8, and the changed number makes gameStart reset restartNum.
void BattleManager::nextCheck() {
  ink::Ref<BattleManager> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(
      rewardCallback_Delegate::Target::fn([self] {
        BattleManager* b = self.get();
        if (!b) return;
        int id = b->theCheck + 1;
        DataManager::levels[static_cast<size_t>(DataManager::levelType)] = id;
        DataManager::checkAdd(id, 0);
        if (check2UI* grid = levelGrid()) grid->unlockOneClose(id);
        DataManager::saveData();
        DataManager::saveLevelData();
        b->gameStart(id);
      }),
      "battle", "skipCheck_video_" + std::to_string(DataManager::levelType) + "_" + std::to_string(theCheck), "1");
}

// Leaves a level in play without a verdict, so decision_ stays undecided. Once the level is
// decided it does nothing, and the delayed win or lose step takes over.
void BattleManager::backMain() {
  if (!gameIng) return;
  check2UI* grid = levelGrid();
  if (grid) grid->battleToMain = true;
  gameIng = false;
  ++levelRun_;
  FreshGame();
  if (gameUI* ui = hud()) ui->hideGameUI();
  if (grid) grid->showCheckUI();
}

}  // namespace game
