/*
 * Settles a won level, then plays its result. showWin2UI charges stamina, records the stars,
 * unlocks the next level, pays the base coins and starts a timed sequence. In it, starStep reveals
 * the stars and starts the multiplier pointer, and decisionStep either offers the missing stars or
 * brings the next button. level_, stars_ and best_ are set at opening and read by the later steps.
 * shown_ and opening_ make work delayed through later lapse once the screen is hidden or opened
 * anew.
 */
#include "game/ui/win2UI.h"

#include <algorithm>
#include <memory>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/check2UI.h"
#include "game/ui/coinFlight.h"
#include "game/ui/gameUI.h"
#include "game/ui/mainUI.h"
#include "game/ui/powerUI.h"

namespace game {
namespace {

constexpr std::string_view kTag = "WIN";

// A mode beyond the table gives 0, and so does a negative one, since the cast turns it into a huge
// index.
int lastLevel(int mode) {
  const auto m = static_cast<size_t>(mode);
  return m < DataManager::maxLevel.size() ? DataManager::maxLevel[m] : 0;
}

std::string modeLevel(int level) { return std::to_string(DataManager::levelType) + "_" + std::to_string(level); }

}  // namespace

ink::FadeGroup* win2UI::fade() const { return object().getComponent<ink::FadeGroup>(); }

// A boundary belongs to the higher band: 84 gives 2, 85 gives 3, 175 gives 4 and 245 gives 5. The
// pointer moves between 0 and 300, so 5 covers the last 55 units.
int win2UI::multiplierAt(float x) {
  if (x < 85) return 2;
  if (x < 175) return 3;
  if (x < 245) return 4;
  return 5;
}

void win2UI::start() {
  if (GameCentre::instance) GameCentre::instance->win2UI = this;
  rewordCoin = 20;
  starsShan();
  ink::Ref<win2UI> self(this);
  Platform_SDK::Instance().onInterstitialOver = [self] {
    // An advert that ends after the player left the screen has no next button to show.
    if (win2UI* screen = self.get(); screen && screen->shown_) screen->showNextBtn();
  };
}

void win2UI::onDestroy() {
  // Only its own registration is removed, so another screen that has registered since stays
  // reachable.
  if (GameCentre::instance && GameCentre::instance->win2UI == this) GameCentre::instance->win2UI = nullptr;
}

void win2UI::update(float) {
  ink::Object* num = coinTopFrame ? coinTopFrame->findChild("num") : nullptr;
  // Written every frame, so code that changes money need not refresh the label.
  if (auto* text = num ? num->getComponent<ink::Text>() : nullptr) text->text = "x" + std::to_string(DataManager::money);
}

void win2UI::starsShan() {
  auto* twinkle = shanStars ? shanStars->getComponent<ink::FadeGroup>() : nullptr;
  if (!twinkle) return;
  world().tweens().sequence().append(twinkle->fadeTo(0.8f, 0.5f)).append(twinkle->fadeTo(0, 0.5f)).setLoops(-1).setOwner(
      this);
}

// Runs fn after the delay only if the same showing is still up. Opening and hiding both raise
// opening_, so anything scheduled before either is dropped. The screen is checked before fn is
// called, which is why callers may capture this.
void win2UI::later(float seconds, std::function<void()> fn) {
  ink::Ref<win2UI> self(this);
  const int opening = opening_;
  world().tweens().delay(
      seconds,
      [self, opening, fn = std::move(fn)] {
        if (win2UI* screen = self.get(); screen && screen->opening_ == opening && screen->shown_) fn();
      },
      this);
}

void win2UI::showWin2UI() {
  BattleManager* battleM = battle();
  if (!battleM) return;
  // The win count identifies the win, so a repeated call for the same one returns before stamina
  // is charged or coins are paid again.
  if (battleM->winCount() == shownWin_) {
    ink::Log::warning(kTag, "showWin2UI: level " + std::to_string(battleM->theCheck) +
                                " was already shown as won; not opened again");
    return;
  }
  shownWin_ = battleM->winCount();
  ++opening_;
  shown_ = true;
  level_ = battleM->theCheck;
  const int mode = DataManager::levelType;
  const int last = lastLevel(mode);

  if (DataManager::power > 0) {
    DataManager::power -= 1;
    // powerTime is set to powerRecoverT only on the step from 10 to 9. A step from 9 to 8 leaves
    // it alone, so a wait already begun is not restarted.
    if (DataManager::power == 9 && GameCentre::instance) DataManager::powerTime = GameCentre::instance->powerRecoverT;
  }
  ink::Log::info(kTag, "showWin1" + std::to_string(DataManager::power));
  DataManager::saveData();
  if (GameCentre::instance) GameCentre::instance->savePowerData();
  ink::Log::info(kTag, "showWin2" + std::to_string(DataManager::power));

  gameUI* ui = hud();
  // A missing HUD counts as one star, and a starNum of 0 is raised to 1.
  stars_ = std::clamp(ui ? ui->starNum : 1, 1, 3);

  setActive(coinTopFrame, true);
  object().setLocalScale({0, 0, 1});
  for (size_t i = 0; starsFrame && i < starsFrame->childCount() && i < 3; ++i) starsFrame->child(i)->setActive(false);

  setActive(nextBtn, false);
  // Again and back exclude each other: with a last level of 30, level 29 shows again and level 30
  // shows back.
  setActive(againBtn, level_ < last);
  setActive(backBtn, level_ >= last);
  setActive(videoBtn, true);
  setActive(videoNumFrame, true);
  setActive(StarGetFrame, false);

  // On the last level, next is level_ itself. The zero-star call for next therefore comes first
  // and the earned stars are recorded after it.
  const int next = std::min(level_ + 1, last);
  DataManager::checkAdd(next, 0);
  DataManager::checkAdd(level_, stars_);
  if (check2UI* grid = levelGrid()) {
    grid->unlockOneClose(next);
    grid->unlockOneClose(level_);
  }

  if (chgeckNum) chgeckNum->text = (DataManager::isEnglish ? "Level" : "关卡") + std::to_string(level_);
  // Read back from the stored entry instead of using stars_: the star offer and the report go by
  // the record, while starStep shows the stars of this win.
  best_ = DataManager::checkGetContent(level_, mode).star;

  ink::Object* self = &object();
  world()
      .tweens()
      .sequence()
      .append(ink::tween::scaleTo(self, {1.1f, 1.1f, 1}, 0.2f))
      .append(ink::tween::scaleTo(self, {1, 1, 1}, 0.1f))
      .setOwner(self);
  // The callbacks of this sequence do not check opening_, so one left from an earlier showing must
  // be stopped before a new one starts.
  if (main_.get()) main_->kill();
  if (ink::FadeGroup* group = fade()) {
    group->takesTouches = false;
    // The fade takes 0.3 s and the wait after it 0.5 s, so starStep runs at 0.8 s.
    ink::Sequence& seq = world().tweens().sequence();
    // Touches come on with the decision at 1.3 s, not when the fade ends.
    seq.append(group->fadeTo(1, 0.3f))
        .appendCallback([self] { self->setLocalScale({1, 1, 1}); })
        .appendInterval(0.5f)
        .appendCallback([this] { starStep(); })
        .appendInterval(0.5f)
        .appendCallback([this] { decisionStep(); })
        .setOwner(this);
    main_ = &seq;
  }

  DataManager::saveLevelData();
  // The base 20 coins are paid at once, and a video pays on top: multiplier 3 adds 60, for 80 in
  // all.
  getReword(1);
  Platform_SDK::Instance().ReportNormalType("win", "winGetStar_" + modeLevel(level_) + "_" + std::to_string(best_), "0");
}

void win2UI::starStep() {
  for (int i = 0; starsFrame && i < stars_ && static_cast<size_t>(i) < starsFrame->childCount(); ++i) {
    ink::Object* star = starsFrame->child(static_cast<size_t>(i));
    star->setLocalScale({4, 4, 1});
    ink::Ref<ink::Object> handle(star);
    // The stars start 0.3 s apart, at 0, 0.3 and 0.6 s, and each shrinks from four times its size
    // in 0.15 s. A star stays inactive until its turn, so the large scale set above is not seen
    // early.
    world()
        .tweens()
        .sequence()
        .appendInterval(0.3f * static_cast<float>(i))
        .appendCallback([handle] {
          if (ink::Object* s = handle.get()) s->setActive(true);
        })
        .append(ink::tween::scaleTo(star, {1, 1, 1}, 0.15f))
        .setOwner(star);
  }
  runVideoNum();
}

void win2UI::decisionStep() {
  if (ink::FadeGroup* group = fade()) group->takesTouches = true;
  // A record of one or two stars leads to the star offer, and the advert is then left to
  // closeStarGetF.
  if (best_ <= 2) {
    showStartGetF(best_);
    return;
  }
  // Level 1 of mode 0 goes without an advert.
  if (!(DataManager::levelType == 0 && level_ == 1)) Platform_SDK::Instance().ShowInterstitialAd();
  showNextBtn();
}

void win2UI::showNextBtn() {
  later(2.0f, [this] { setActive(nextBtn, true); });
}

// The next button is available at once, while the offer's own nobtn waits two seconds. With
// starNum 2, children 0 and 1 of "di" are lit and child 2 is dark.
void win2UI::showStartGetF(int starNum) {
  setActive(StarGetFrame, true);
  setActive(nextBtn, true);
  ink::Object* no = StarGetFrame ? StarGetFrame->findChild("nobtn") : nullptr;
  setActive(no, false);
  later(2.0f, [no] {
    ink::Log::info(kTag, "xxxxx");
    setActive(no, true);
  });
  ink::Object* di = StarGetFrame ? StarGetFrame->findChild("di") : nullptr;
  for (size_t i = 0; di && i < di->childCount() && i < 3; ++i) di->child(i)->setActive(static_cast<int>(i) < starNum);
}

void win2UI::videoGetStar() {
  const int level = level_;
  const int mode = DataManager::levelType;
  ink::Ref<win2UI> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(
      rewardOnce([self, level, mode] {
        // The stars belong to the level of this offer, whatever the player did since.
        const int current = DataManager::levelType;
        // checkAdd takes no mode, so levelType is switched to the offer's mode around the call and
        // put back straight after.
        DataManager::levelType = mode;
        DataManager::checkAdd(level, 3);
        DataManager::levelType = current;
        if (check2UI* grid = levelGrid()) grid->unlockOneClose(level);
        DataManager::saveLevelData();
        win2UI* screen = self.get();
        // The stars are already granted and saved here. What follows only redraws the screen, and
        // only while it still shows the level of the offer.
        if (!screen || screen->level_ != level || !screen->shown_) return;
        ink::Object* di = screen->StarGetFrame ? screen->StarGetFrame->findChild("di") : nullptr;
        for (size_t i = 0; di && i < di->childCount(); ++i) di->child(i)->setActive(true);
        for (size_t i = 0; screen->starsFrame && i < screen->starsFrame->childCount(); ++i) {
          ink::Object* star = screen->starsFrame->child(i);
          star->setLocalScale({1, 1, 1});
          star->setActive(true);
        }
        screen->closeStarGetF();
      }),
      "win", "collectStar_video_" + std::to_string(mode) + "_" + std::to_string(level), "1");
}

void win2UI::closeStarGetF() {
  setActive(StarGetFrame, false);
  // In mode 0, levels 1 and 2 skip the advert and go directly to showNextBtn. Otherwise
  // showNextBtn is reached through onInterstitialOver when the advert ends.
  if (DataManager::levelType != 0 || level_ > 2) {
    Platform_SDK::Instance().ShowInterstitialAd();
    return;
  }
  showNextBtn();
}

void win2UI::runVideoNum() {
  // One pointer loop at a time: a re-arm replaces the loop that runs.
  world().tweens().kill("NumRun");
  ink::Object* pointer = videoNumFrame ? videoNumFrame->findChild("tiao") : nullptr;
  auto* rt = pointer ? pointer->getComponent<ink::RectTransform>() : nullptr;
  if (!rt) return;
  // Each loop starts at the left end and takes 0.4 s each way, so the pointer is back at 0 after
  // 0.8 s.
  rt->setAnchoredPosition({0, 15});
  world()
      .tweens()
      .sequence()
      .append(rt->anchoredMoveTo({300, 15}, 0.4f))
      .append(rt->anchoredMoveTo({0, 15}, 0.4f))
      .setLoops(-1)
      .setId("NumRun")
      .setOwner(pointer);
}

void win2UI::videoCoinClick() { stopNumRun(); }

void win2UI::stopNumRun() {
  // The loop is stopped before the position is read, so the multiplier matches the place where the
  // player sees the pointer halt.
  world().tweens().kill("NumRun");
  ink::Object* pointer = videoNumFrame ? videoNumFrame->findChild("tiao") : nullptr;
  auto* rt = pointer ? pointer->getComponent<ink::RectTransform>() : nullptr;
  const int n = multiplierAt(rt ? rt->anchoredPosition().x : 0);
  ink::Log::info(kTag, "倍数  " + std::to_string(n));
  // Shared by the reward and the one-second check below, so either can run first and the flag
  // outlives this call.
  auto watched = std::make_shared<bool>(false);
  ink::Ref<win2UI> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardOnce([self, watched, n] {
                                                 *watched = true;
                                                 win2UI* screen = self.get();
                                                 if (!screen) return;
                                                 screen->getReword(n);
                                                 screen->showPPFly();
                                                 setActive(screen->videoBtn, false);
                                               }),
                                               "win", "winReword_video_" + modeLevel(level_) + "_" + std::to_string(n), "1");
  // If no reward has come after a second, the pointer runs again. A later reward still pays n, the
  // multiplier fixed at the tap.
  later(1.0f, [this, watched] {
    if (*watched) {
      setActive(videoNumFrame, false);
    } else {
      runVideoNum();
    }
  });
}

void win2UI::getReword(int num) {
  DataManager::money += num * rewordCoin;
  DataManager::saveData();
}

void win2UI::showPPFly() {
  if (coinFly) coinFly->fly(object().position());
}

void win2UI::nextGame() {
  // Stamina is tested before the last-level rule, so without it even the last level leads to the
  // stamina screen.
  if (DataManager::power <= 0) {
    if (powerUI* p = staminaScreen()) p->showPowerUI();
    return;
  }
  // No level lies past a table's last: Next there leads to the level grid.
  if (level_ >= lastLevel(DataManager::levelType)) {
    backCheckUI();
    return;
  }
  if (!GameCentre::instance) return;
  ink::Ref<win2UI> self(this);
  // The screen is hidden from the callback, so it stays up until startGame calls back.
  GameCentre::instance->startGame(level_ + 1, rewardCallback_Delegate::Target::fn([self] {
                                    if (win2UI* screen = self.get()) screen->hideWin2UI();
                                  }));
}

void win2UI::againGame() {
  if (!GameCentre::instance) return;
  ink::Ref<win2UI> self(this);
  // Built before the start, since level_ and levelType may have changed by the time the callback
  // reports it.
  const std::string name = "againGame_" + modeLevel(level_);
  GameCentre::instance->startGame(level_, rewardCallback_Delegate::Target::fn([self, name] {
                                    Platform_SDK::Instance().ReportButtonType("win", name, "0");
                                    if (win2UI* screen = self.get()) screen->hideWin2UI();
                                  }));
}

void win2UI::backMain() {
  ink::Log::info(kTag, "修改之后" + std::to_string(DataManager::power));
  hideWin2UI();
  if (mainUI* m = menu()) m->showMainUI();
}

void win2UI::backCheckUI() {
  hideWin2UI();
  if (check2UI* grid = levelGrid()) grid->showCheckUI();
}

void win2UI::hideWin2UI() {
  // Pending work is stopped in three ways: the pointer loop by its id, delayed calls through
  // shown_ and opening_, and the main sequence by kill. Without that last one, hiding before 1.3 s
  // would let decisionStep turn touches on again for a faded screen. shownWin_ is kept, so the
  // same win cannot be settled again.
  world().tweens().kill("NumRun");
  shown_ = false;
  ++opening_;
  if (main_.get()) main_->kill();
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
  object().setLocalScale({1, 1, 1});
}

void win2UI::CloseTips() {
  if (gameUI* ui = hud()) ui->CloseTips();
}

}  // namespace game
