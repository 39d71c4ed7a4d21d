/*
 * Fades the dialog in with the quit button hidden and lets a delayed callback reveal it. A flag
 * and an opening counter, both updated when the dialog opens, tell that callback whether its own
 * showing is still the one on screen.
 */
#include "game/ui/netWorkUI.h"

#include "engine/core/World.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/GameCentre.h"
#include "game/platform/Platform_SDK.h"
#include "game/ui/Widgets.h"

namespace game {

ink::FadeGroup* netWorkUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void netWorkUI::start() {
  if (GameCentre::instance) GameCentre::instance->NetWorkUI = this;
  Platform_SDK::Instance().checkNetWork("");
}

void netWorkUI::showNetWorkUI() {
  open_ = true;
  // If the dialog is closed and reopened within two seconds, the first callback holds 1 while
  // opening_ is 2, so it cannot cut the second wait short.
  const int opening = ++opening_;
  setActive(noBtn, false);
  ink::FadeGroup* group = fade();
  if (!group) return;
  ink::Ref<netWorkUI> self(this);
  group->fadeIn(0.1f).appendInterval(2.0f).appendCallback([self, opening] {
    if (netWorkUI* dialog = self.get(); dialog && dialog->open_ && dialog->opening_ == opening) {
      setActive(dialog->noBtn, true);
    }
  });
}

void netWorkUI::trueClick() {
  Platform_SDK::Instance().ToSetting("");
  closeNetWorkUI();
}

void netWorkUI::noClick() { Platform_SDK::Instance().CloseGame(); }

void netWorkUI::closeNetWorkUI() {
  open_ = false;
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
}

}  // namespace game
