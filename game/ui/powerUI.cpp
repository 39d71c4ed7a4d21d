/*
 * Grants stamina for a rewarded video and draws the level marks from DataManager::powerLV. The
 * reward handler raises level and power at once, then waits a second before it runs getCallBack
 * and closes the screen. Declining closes first and runs closeCallBack afterwards. Both callbacks
 * are used up by their call and must be set again for another use.
 */
#include "game/ui/powerUI.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/GameCentre.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"

namespace game {

ink::FadeGroup* powerUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void powerUI::start() {
  if (GameCentre::instance) GameCentre::instance->PowerUI = this;
  // The stored level has to be loaded before showLevel, which reads powerLV.
  DataManager::powerLV = DataManager::savedInt("powerLV", 0);
  showLevel();
}

void powerUI::showPowerUI() {
  object().setActive(true);
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.2f);
  showLevel();
}

void powerUI::showLevel() {
  for (size_t i = 0; lvFrame && i < 3 && i < lvFrame->childCount(); ++i) {
    // Level 2 switches on the marks of slots 0 and 1 and switches off that of slot 2.
    if (ink::Object* mark = lvFrame->child(i)->child(0)) mark->setActive(static_cast<int>(i) < DataManager::powerLV);
  }
  ink::Object* progress = DataManager::powerLV >= 3   ? prograss3
                          : DataManager::powerLV == 2 ? prograss2
                          : DataManager::powerLV == 1 ? prograss1
                                                      : nullptr;
  if (progress) progress->setActive(true);
}

void powerUI::videoGet() {
  ink::Ref<powerUI> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(
      rewardCallback_Delegate::Target::fn([self] {
        // The grant comes before the screen is looked up, so it holds even if the screen is gone.
        // The level stops at 3, but the ten points are added every time.
        DataManager::powerLV = std::min(DataManager::powerLV + 1, kTopLevel);
        DataManager::power += 10;
        if (powerUI* screen = self.get()) {
          screen->showLevel();
          screen->world().tweens().delay(
              1.0f,
              [self] {
                powerUI* s = self.get();
                if (!s) return;
                if (s->rewordFrame) s->rewordFrame->setActive(false);
                // With no callback set, the screen stays open after the reward.
                if (!s->getCallBack.empty()) {
                  rewardCallback_Delegate callBack = s->getCallBack;
                  s->getCallBack.clear();
                  callBack();
                  s->closePowerUI();
                }
              },
              screen);
        }
        DataManager::saveData();
        Platform_SDK::Instance().ReportVideoType(
            "powerUI", "addPowerLv_" + std::to_string(DataManager::powerLV) + "_video_over", "2");
      }),
      "powerUI", "addPowerLv_" + std::to_string(DataManager::powerLV + 1) + "_video", "1");
}

void powerUI::closePowerUI() {
  object().setActive(false);
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.2f);
}

void powerUI::noClick() {
  closePowerUI();
  if (!closeCallBack.empty()) {
    // Copied and cleared before the call, so a new closeCallBack set from inside it is not wiped.
    rewardCallback_Delegate callBack = closeCallBack;
    closeCallBack.clear();
    callBack();
  }
}

}  // namespace game
