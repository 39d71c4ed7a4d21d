/*
 * Keeps the chosen rating in score, with the lit stars and the confirm button following it. The
 * handler given to the platform in awake opens the dialog; opening resets the choice, a star click
 * makes one, and confirming opens the rating page and fades out. The handler holds a Ref, so a
 * call after the dialog is gone does nothing.
 */
#include "game/ui/scoreUI.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/GameCentre.h"
#include "game/platform/Platform_SDK.h"

namespace game {

ink::FadeGroup* scoreUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void scoreUI::awake() {
  // Set when created, so a level started with the scene (--level) already finds the dialog.
  ink::Ref<scoreUI> self(this);
  Platform_SDK::Instance().onShowScoreUI = [self] {
    if (scoreUI* dialog = self.get()) dialog->showScoreUI();
  };
}

void scoreUI::start() {
  if (GameCentre::instance) GameCentre::instance->ScoreUI = this;
  auto* blink = shanStartGroup ? shanStartGroup->getComponent<ink::FadeGroup>() : nullptr;
  if (!blink) return;
  world()
      .tweens()
      .sequence()
      .append(blink->fadeTo(1, 0.5f))
      .appendInterval(0.5f)
      .append(blink->fadeTo(0, 0.5f))
      .setLoops(-1)
      .setOwner(this);
}

void scoreUI::lightStars(int count) {
  for (size_t i = 0; lightStarGroup && i < lightStarGroup->childCount(); ++i) {
    // Count 3 lights children 0, 1 and 2 and switches off the rest; count 0 clears the row.
    lightStarGroup->child(i)->setActive(static_cast<int>(i) < count);
  }
}

void scoreUI::setConfirmable(bool on) {
  if (auto* button = trueBtn ? trueBtn->getComponent<ink::Button>() : nullptr) button->interactable = on;
}

void scoreUI::showScoreUI() {
  score = 0;
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.2f);
  lightStars(0);
  setConfirmable(false);
}

void scoreUI::starClick(int num) {
  // An index outside 0..4 leaves the earlier choice untouched.
  if (num < 0 || num > 4) return;
  lightStars(num + 1);
  score = num + 1;
  setConfirmable(true);
}

void scoreUI::trueClick() {
  // Only a chosen rating is confirmed (a scripted tap reaches a disabled button too).
  if (score == 0) return;
  Platform_SDK::Instance().RateApp();
  closeFrame();
}

void scoreUI::closeFrame() {
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.2f);
}

}  // namespace game
