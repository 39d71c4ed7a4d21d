/*
 * Drives the in-game HUD from the battle controller and the static progress data. showGameUI
 * prepares a level: it resets pictures, labels and leftover tutorials, then lets chooseGuide pick
 * a tutorial once the HUD has faded in. While a line is drawn, freshStarLine turns its length into
 * stars and bar width; setStarLineFrame has to put these back for a new line, because
 * freshStarLine never gives back the third star or hides a marker. The hint button spends a key or
 * plays a video, and both routes end in openTipUI.
 */
#include "game/core/Names.h"
#include "game/ui/gameUI.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/ui/TipUI.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

constexpr std::string_view kTag = "HUD";

// A null parent or an index past the last child gives null, which rectOf passes on, so a layout
// with fewer children loses just that element's effect.
ink::Object* childAt(const ink::Object* parent, size_t index) {
  return parent && index < parent->childCount() ? parent->child(index) : nullptr;
}

ink::RectTransform* rectOf(ink::Object* object) { return object ? object->getComponent<ink::RectTransform>() : nullptr; }

// Tweens the anchored x alone, so the slide and the nudge keep the element's height.
ink::Tweener anchoredXTo(ink::RectTransform* rt, float x, float duration) {
  // The setter reads y again at each step, so a change of height during the tween survives. Both
  // lambdas hold rt as a bare pointer, so it must outlive the tween; the callers name it as the
  // sequence's owner.
  return ink::tween::floatTo(
      rt, [rt] { return rt->anchoredPosition().x; },
      [rt](float v) { rt->setAnchoredPosition({v, rt->anchoredPosition().y}); }, x, duration);
}

// Mode and level for the reports: level 5 of mode 1 gives "1_5", and without a battle the level
// reads 0.
std::string levelSuffix() {
  const BattleManager* b = battle();
  return std::to_string(DataManager::levelType) + "_" + std::to_string(b ? b->theCheck : 0);
}

// A mode outside the table gives 0, which keeps the skip button hidden, since no level number is
// below it.
int lastLevel(int mode) {
  const auto& maxLevel = DataManager::maxLevel;
  return mode >= 0 && static_cast<size_t>(mode) < maxLevel.size() ? maxLevel[static_cast<size_t>(mode)] : 0;
}

}  // namespace

void gameUI::start() {
  // The scene builder wires the root already; a HUD built elsewhere still registers on its first frame.
  if (GameCentre* root = centre()) root->GameUI = this;
  fixScreen();
  setBtnAnim();
}

ink::FadeGroup* gameUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

ink::Object* gameUI::starChild(const char* path) const { return starLineFrame ? starLineFrame->find(path) : nullptr; }

void gameUI::fixScreen() {
  const ink::Vec2 screen = ink::uiSystemOf(world()).screenSize();
  const float ratio = screen.y / screen.x;
  // A 750 x 1334 screen has ratio 1.78 and gets the short-screen position; 1080 x 2400 has 2.22
  // and keeps the builder's.
  if (ratio >= 2.0f) return;
  if (ink::RectTransform* rt = rectOf(downFrame)) rt->setAnchoredPosition(shortScreenDownFrame);
}

// Both loops repeat without end, so this belongs in start, which runs once; a second call would
// put two loops on the same logo.
void gameUI::setBtnAnim() {
  if (ink::Object* logo = tipBtn1 ? tipBtn1->findChild("logo") : nullptr) {
    // Two pulses of 0.4 s and a rest of 5 s make one round of 5.8 s. It ends at scale 1, so the
    // next round starts without a jump.
    auto scale = [logo](float s) { return ink::tween::scaleTo(logo, {s, s, s}, 0.2f); };
    world().tweens().sequence().setOwner(logo).append(scale(1.2f)).append(scale(1.0f)).append(scale(1.2f))
        .append(scale(1.0f)).appendInterval(5).setLoops(-1);
  }
  if (ink::RectTransform* logo = rectOf(nextBtn ? nextBtn->findChild("logo") : nullptr)) {
    world().tweens().sequence().setOwner(logo).append(anchoredXTo(logo, -20, 0.2f)).append(anchoredXTo(logo, -40, 0.2f))
        .appendInterval(2).setLoops(-1);
  }
}

void gameUI::showGameUI() {
  const BattleManager* b = battle();
  const int level = b ? b->theCheck : 0;
  const int mode = DataManager::levelType;
  setActive(coinTopFrame, false);
  // Has to come before chooseGuide: it stops a hand loop left from the previous level, which would
  // otherwise run beside the new one.
  hideGuideFrame();
  if (ink::FadeGroup* group = fade()) {
    // The tutorial waits for the fade, and a newer fade of the HUD cancels it.
    group->fadeIn(0.3f).appendCallback([this] { chooseGuide(); });
  } else {
    chooseGuide();
  }
  if (nextBtn) {
    // With a last level of 7, level 6 offers the skip and level 7 does not.
    nextBtn->setActive(level < lastLevel(mode));
    // A restart keeps the offer where the second failure slid it.
    if (b && b->restartNum == 0) {
      if (ink::RectTransform* rt = rectOf(nextBtn)) rt->setAnchoredPosition(nextOutOfView);
    }
  }
  if (checkLabel) checkLabel->text = std::to_string(level);
  showTipButton(true);
  showResoulPIc(true, true);
  const bool bone = b && b->isBone;
  // Rain, water and lava levels have no hive: asking to guard the dog from bees would mislead.
  const bool bees = b && !b->hivDatas.empty();
  // The four conditions exclude each other, so exactly one applies: reversed mode takes label 2,
  // then a bone label 1, then bees label 0, and the rest label 3. Without a battle both flags are
  // false.
  setActive(childAt(aimLabelFrame, 0), !bone && bees && mode != mode::kReversed);
  setActive(childAt(aimLabelFrame, 1), bone && mode != mode::kReversed);
  setActive(childAt(aimLabelFrame, 2), mode == mode::kReversed);
  setActive(childAt(aimLabelFrame, 3), !bone && !bees && mode != mode::kReversed);
}

// The object is switched off right after the fade is requested, so it must be activated again
// before the next level; mainUI::startMode does that in its start callback.
void gameUI::hideGameUI() {
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
  object().setActive(false);
}

void gameUI::hiedGameUI() {
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
  hideGuideFrame();
}

void gameUI::setStarLineFrame() {
  ink::Object* dark = starChild("dark");
  for (size_t i = 0; i < 3; ++i) setActive(childAt(dark, i), false);
  if (ink::Object* process = starChild("mask/process")) {
    if (ink::RectTransform* rt = rectOf(process)) rt->setSize(fullBarSize);
    // freshStarLine switches the image off once the bar is used up, so restoring the size alone
    // would leave it invisible.
    if (auto* bar = process->getComponent<ink::Image>()) bar->setEnabled(true);
  }
  starNum = 3;
}

// With thresholds 100, 200 and 300, a line of 50 gives 0.66 + 0.33 * 0.5 = 0.825 of the bar, 150
// gives 0.495 with 2 stars, and 250 gives 0.165 with 1 star. A length equal to a threshold still
// keeps its star. The thresholds must ascend.
void gameUI::freshStarLine(int num) {
  const BattleManager* b = battle();
  if (!b) return;
  const auto& t = b->starLineNum;
  const float n = static_cast<float>(num);
  const float t0 = static_cast<float>(t[0]), t1 = static_cast<float>(t[1]), t2 = static_cast<float>(t[2]);
  ink::Object* dark = starChild("dark");
  // 0.33 and 0.66 rather than thirds: the bar starts at 0.99 and meets 0.66 and 0.33 at the thresholds.
  float bar = 0;
  if (num > t[0]) {
    starNum = 2;
    setActive(childAt(dark, 0), true);
    bar = 0.33f + 0.33f * (1 - (n - t0) / (t1 - t0));
  } else {
    bar = 0.66f + 0.33f * (1 - n / t0);
  }
  // Not an else branch: a line that jumps past two thresholds between calls must light both
  // markers, and this bar value then replaces the one above.
  if (num > t[1]) {
    starNum = 1;
    setActive(childAt(dark, 1), true);
    bar = 0.33f * (1 - (n - t1) / (t2 - t1));
  }
  ink::Object* process = starChild("mask/process");
  // Stars and markers are already up to date here, so a missing bar does not affect the result the
  // win screen reads.
  if (!process) return;
  // The stars' arithmetic scales the full bar's width.
  const float width = fullBarSize.x * bar;
  if (ink::RectTransform* rt = rectOf(process)) rt->setSize({width, fullBarSize.y});
  // Past the last threshold (or with thresholds of 0) the width is negative or not a number: show an empty bar.
  if (auto* image = process->getComponent<ink::Image>()) image->setEnabled(std::isfinite(width) && width > 0);
}

void gameUI::showTipButton(bool isShow) {
  setActive(tipBtn1, isShow);
  if (isShow) freshTipCost();
}

// Shows what the next hint costs, a key or a video. The button does not follow keyNum by itself,
// so keyShowTip calls this after spending one.
void gameUI::freshTipCost() {
  if (!tipBtn1) return;
  const bool hasKey = DataManager::keyNum >= 1;
  ink::Object* key = tipBtn1->findChild("key");
  setActive(key, hasKey);
  setActive(tipBtn1->findChild("video"), !hasKey);
  if (ink::Text* count = key ? key->getComponentInChildren<ink::Text>(true) : nullptr) {
    count->text = "x" + std::to_string(DataManager::keyNum);
  }
}

// isFresh outranks isWin, which is then ignored. Neither result branch hides the other picture, so
// the reset has to run between two results; showGameUI does it for each level.
void gameUI::showResoulPIc(bool isWin, bool isFresh) {
  ink::Object* win = childAt(resoulFrame, 0);
  ink::Object* lose = childAt(resoulFrame, 1);
  if (isFresh) {
    setActive(win, false);
    setActive(lose, false);
    return;
  }
  if (isWin) {
    setActive(win, true);
    if (auto* picture = win ? win->getComponent<ink::Image>() : nullptr) {
      // Emptied first, so the picture wipes in from nothing even when an earlier win left it full.
      picture->fillAmount = 0;
      world().tweens().sequence().setOwner(picture).append(picture->fillTo(1, 0.2f));
    }
  } else if (lose) {
    lose->setActive(true);
    lose->setLocalScale({2, 2, 2});
    world().tweens().sequence().setOwner(lose).append(ink::tween::scaleTo(lose, {1, 1, 1}, 0.2f));
  }
}

void gameUI::showNextBtn() {
  ink::Log::info(kTag, "nextshow");
  if (ink::RectTransform* rt = rectOf(nextBtn)) {
    world().tweens().sequence().setOwner(rt).append(anchoredXTo(rt, nextInViewX, 0.2f));
  }
}

// Reads mode and level when the fade ends, not when showGameUI was called, and does nothing if the
// battle is gone by then.
void gameUI::chooseGuide() {
  const BattleManager* b = battle();
  if (!b) return;
  const int mode = DataManager::levelType;
  if (mode == mode::kDog && b->theCheck == 1) {
    showGuideFrame0();
  } else if (mode == mode::kDog && b->theCheck == 26) {
    showGuideFrame2();
  } else if (mode == mode::kReversed && b->theCheck == 1) {
    showGuideFrame1();
  }
}

void gameUI::showGuideFrame0() {
  setActive(guideFrame, true);
  runGuideHand();
}

void gameUI::showGuideFrame1() { setActive(guide1Frame, true); }

void gameUI::showGuideFrame2() {
  setActive(guide2Frame, true);
  runGuideHand2();
}

// One pass takes three moves of 1 s from a fixed start point. The closing callback starts the next
// pass instead of setLoops, so the loop ends by itself once the frame is hidden.
void gameUI::runGuideHand() {
  ink::RectTransform* hand = rectOf(childAt(guideFrame, 1));
  if (!hand) return;
  hand->setAnchoredPosition({-100, -400});
  ink::Sequence& s = world().tweens().sequence().setId("guide0").setOwner(this);
  for (ink::Vec2 p : {ink::Vec2{-100, -200}, ink::Vec2{180, -200}, ink::Vec2{180, -400}}) s.append(hand->anchoredMoveTo(p, 1));
  s.appendCallback([this] {
    if (guideFrame && guideFrame->activeSelf()) runGuideHand();
  });
}

void gameUI::runGuideHand2() {
  ink::RectTransform* hand = rectOf(childAt(guide2Frame, 1));
  if (!hand) return;
  hand->setAnchoredPosition({-250, -400});
  ink::Sequence& s = world().tweens().sequence().setId("guide2").setOwner(this);
  // Five moves of 0.5 s make a pass of 2.5 s, restarted in the same way as runGuideHand.
  for (ink::Vec2 p : {ink::Vec2{-80, -400}, ink::Vec2{-80, -250}, ink::Vec2{70, -250}, ink::Vec2{70, -400},
                      ink::Vec2{240, -400}}) {
    s.append(hand->anchoredMoveTo(p, 0.5f));
  }
  s.appendCallback([this] {
    if (guide2Frame && guide2Frame->activeSelf()) runGuideHand2();
  });
}

void gameUI::hideGuideFrame() {
  for (ink::Object* frame : {guideFrame, guide2Frame, guide1Frame}) {
    if (frame && frame->activeSelf()) frame->setActive(false);
  }
  // The ids must match those set in the two hand methods. Killing stops the hand in mid-pass;
  // waiting for its callback would let a quickly reopened tutorial run two loops on one hand.
  world().tweens().kill("guide0");
  world().tweens().kill("guide2");
}

void gameUI::keyShowTip() {
  if (DataManager::keyNum < 1) return;
  Platform_SDK::Instance().ReportVideoType("battle", "getTip_key_" + levelSuffix(), "0");
  // The lower count is saved before the hint opens. Spending the last key makes freshTipCost swap
  // the key mark for the video mark.
  DataManager::keyNum -= 1;
  DataManager::saveData();
  freshTipCost();
  openTipUI();
}

void gameUI::videoShowTip() {
  // The delegate is a member and += adds a target, so filling it on each request would open the
  // hint several times after one video. The Ref is tested when the reward arrives, as the HUD may
  // be gone by then.
  if (tipReward_.empty()) {
    ink::Ref<gameUI> self(this);
    tipReward_ += rewardCallback_Delegate::Target::fn([self] {
      if (gameUI* ui = self.get()) ui->openTipUI();
    });
  }
  Platform_SDK::Instance().ShowRewardedVideoAd(tipReward_, "battle", "getTip_video_" + levelSuffix(), "1");
}

void gameUI::clickTip() {
  // Asking for a hint answers the reminder badge, and the reminder starts counting again.
  setActive(tipBtn1 ? tipBtn1->findChild("tip") : nullptr, false);
  if (GameCentre* root = centre()) root->freshKeyTip();
  // This test picks the route; keyShowTip checks again because it is public and can be called
  // directly.
  if (DataManager::keyNum >= 1) {
    keyShowTip();
  } else {
    videoShowTip();
  }
}

void gameUI::openTipUI() {
  if (TipUI* dialog = hintDialog()) {
    dialog->showTipUI();
  } else {
    ink::Log::error(kTag, "hint picture of level " + levelSuffix() + ": the scene has no hint dialog");
  }
}

void gameUI::ShowTips() { setActive(PowerTip, true); }

void gameUI::CloseTips() {
  ink::Log::info(kTag, "QQQ");
  setActive(PowerTip, false);
}

}  // namespace game
