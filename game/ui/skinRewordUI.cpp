/*
 * Stands between a won level and the star win screen: judgeSkinReowrd either opens an offer or
 * goes straight on to showWin2UI. An offer picks one missing skin and ends in hideSkinUI, which
 * leads to the same win screen. open_ and opening_ tie the delayed decline button and the video
 * reward to the offer they started from.
 */
#include "game/ui/skinRewordUI.h"

#include <algorithm>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/skinUI.h"
#include "game/ui/win2UI.h"

namespace game {
namespace {

constexpr std::string_view kTag = "SKIN";

}  // namespace

ink::FadeGroup* skinRewordUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void skinRewordUI::start() {
  freeSkinLen = 2;
  if (GameCentre::instance) GameCentre::instance->SkinRewordUI = this;
}

void skinRewordUI::judgeSkinReowrd() {
  const auto n = static_cast<int>(DataManager::levelList[0].size());
  ink::Log::info(kTag, "判断皮肤奖励 " + std::to_string(n));
  // At most nine entries in skinHas cannot cover ids 1 to 10, so showDialog finds at least one
  // missing skin. Its unchecked missing.front() and the random pick depend on this.
  if (n >= 2 && DataManager::skinHas.size() <= 9 && DataManager::levelType == 0) {
    ink::Log::info(kTag, "显示皮肤奖励 ");
    showDialog();
  } else {
    ink::Log::info(kTag, "显示胜利界面 ");
    if (win2UI* screen = winScreen()) screen->showWin2UI();
  }
}

void skinRewordUI::showDialog() {
  open_ = true;
  ++opening_;
  setActive(noBtn, false);
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.3f);
  // With one skin owned, 1 < 2 makes the offer free; with two owned it costs a video.
  const bool free = static_cast<int>(DataManager::skinHas.size()) < freeSkinLen;
  for (ink::Object* o : {getBtn, freeeLabel, freeTittle}) setActive(o, free);
  for (ink::Object* o : {videoBtn, videoLabel, videoTittle}) setActive(o, !free);
  std::vector<int> missing;
  for (int id = 1; id <= skinUI::kSkins; ++id) {
    if (!skinUI::owns(id)) missing.push_back(id);
  }
  if (free) {
    // The list is built in ascending order, so the free skin is the lowest missing id: owning only
    // skin 1 gives skin 2.
    theSkinId = missing.front();
    // A free skin is owned as soon as it is offered, even if the player declines; useClick merely
    // puts it on.
    DataManager::skinHas.push_back(theSkinId);
  } else {
    theSkinId = missing[static_cast<size_t>(world().random().range(0, static_cast<int>(missing.size())))];
  }
  if (auto* image = headPic ? headPic->getComponent<ink::Image>() : nullptr) image->sprite = skinUI::skinSprite(theSkinId);
  DataManager::saveLevelData();
  DataManager::saveData();
  ink::Ref<skinRewordUI> self(this);
  const int opening = opening_;
  world().tweens().delay(
      2.0f,
      [self, opening] {
        if (skinRewordUI* dialog = self.get(); dialog && dialog->open_ && dialog->opening_ == opening) {
          setActive(dialog->noBtn, true);
        }
      },
      this);
}

void skinRewordUI::useClick() {
  if (!open_) return;
  Platform_SDK::Instance().ReportButtonType("win", "rewordSkin_free_" + std::to_string(theSkinId), "0");
  DataManager::skinUse = theSkinId;
  DataManager::saveData();
  hideSkinUI();
}

void skinRewordUI::videoGetClick() {
  if (!open_) return;
  // Copied now, because a later offer can overwrite theSkinId and opening_ before the reward
  // arrives.
  const int id = theSkinId;
  const int opening = opening_;
  ink::Ref<skinRewordUI> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardOnce([self, id, opening] {
                                                 // The skin may have been gained in the shop
                                                 // meanwhile; the test avoids a duplicate entry,
                                                 // which would distort the counts taken from
                                                 // skinHas.size().
                                                 if (!skinUI::owns(id)) DataManager::skinHas.push_back(id);
                                                 DataManager::skinUse = id;
                                                 DataManager::saveData();
                                                 // A late reward grants the skin but never closes a later dialog.
                                                 skinRewordUI* dialog = self.get();
                                                 if (dialog && dialog->open_ && dialog->opening_ == opening) dialog->hideSkinUI();
                                               }),
                                               "win", "rewordSkin_video_" + std::to_string(id), "1");
}

void skinRewordUI::hideSkinUI() {
  // Closing twice (a stray tap during the fade) opens the star win screen once.
  if (!open_) return;
  open_ = false;
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
  if (win2UI* screen = winScreen()) screen->showWin2UI();
}

}  // namespace game
