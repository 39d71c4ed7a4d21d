/*
 * Opens and closes the hint dialog around a paused battle. showTipUI() saves the battle's gameIng
 * flag, clears it, sets the picture and starts a 1 s timer that brings in the close button;
 * hideTipUI() puts the flag back. open_ and opening_ tell a late timer whether its own opening is
 * still the current one.
 */
#include "game/ui/TipUI.h"

#include "engine/core/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/progress/DataManager.h"
#include "game/ui/Widgets.h"

namespace game {

std::string TipUI::hintSprite(int mode, int level) {
  return "hint_" + std::to_string(mode) + "_" + std::to_string(level);
}

ink::FadeGroup* TipUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void TipUI::start() {
  if (GameCentre::instance) GameCentre::instance->TipUI = this;
}

void TipUI::showTipUI() {
  BattleManager* b = battle();
  // Reopening while open keeps the state saved at the first opening.
  if (!open_) battleWasOn_ = b && b->gameIng;
  open_ = true;
  ++opening_;
  if (b) b->gameIng = false;
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.2f);
  if (auto* image = tipPic ? tipPic->getComponent<ink::Image>() : nullptr) {
    image->sprite = hintSprite(DataManager::levelType, b ? b->theCheck : 0);
  }
  auto* closeImage = noBtn ? noBtn->getComponent<ink::Image>() : nullptr;
  if (closeImage) closeImage->setOpacity(0);
  setActive(noBtn, false);
  ink::Ref<TipUI> self(this);
  // Opened, closed and reopened after 0.5 s, the first timer fires halfway through the second
  // wait. It holds 1 while opening_ is 2, so it leaves the button hidden.
  const int opening = opening_;
  world().tweens().delay(
      1.0f,
      [self, opening] {
        TipUI* dialog = self.get();
        if (!dialog || !dialog->open_ || dialog->opening_ != opening || !dialog->noBtn) return;
        dialog->noBtn->setActive(true);
        if (auto* image = dialog->noBtn->getComponent<ink::Image>()) {
          dialog->world().tweens().sequence().append(image->fadeTo(1, 0.2f));
        }
      },
      this);
}

void TipUI::hideTipUI() {
  // Without this, a hide with no dialog open would overwrite gameIng with an old saved value.
  if (!open_) return;
  open_ = false;
  if (BattleManager* b = battle()) b->gameIng = battleWasOn_;
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
}

}  // namespace game
