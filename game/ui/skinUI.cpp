/*
 * Builds the shop items once under preFrame and keeps their buttons in step with the owned and
 * worn skins in DataManager. Position carries identity: child i is skin i + 1 for both buildItem
 * and freshAllOne, so other children of preFrame would shift the ids. Wearing a skin or earning a
 * reward changes DataManager, saves it and redraws the items. Opening the shop redraws them too,
 * since skins can also be gained in the reward dialog.
 */
#include "game/ui/skinUI.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/mainUI.h"

namespace game {
bool skinUI::owns(int id) {
  return std::find(DataManager::skinHas.begin(), DataManager::skinHas.end(), id) != DataManager::skinHas.end();
}

std::string skinUI::skinSprite(int id) { return "skin_" + std::to_string(id); }

ink::FadeGroup* skinUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void skinUI::start() {
  // Filled before the items are built, because buildItem copies each price into a label once. Skin
  // 4 takes entry 3, which is 400.
  prices = {0, 600, 600, 400, 400, 450, 450, 450, 500, 500, 700};
  if (GameCentre::instance) GameCentre::instance->SkinUI = this;
  // Without the flag, a second run would append ten more children, which freshAllOne would number
  // from 11.
  if (!built_ && preFrame) {
    built_ = true;
    for (int i = 0; i < kSkins; ++i) buildItem(i);
    // Ten items in two columns make five rows of 420, hence 2100.
    preFrame->sizeDelta = {0, 2100};
  }
  const ink::Vec2 screen = ink::uiSystemOf(world()).screenSize();
  // The height follows the screen's height-to-width ratio: a ratio of 2.2266667 gives 1100, and a
  // 1000 by 2000 screen gives about 988. The width test prevents a division by zero.
  if (scorllView && screen.x > 0) scorllView->sizeDelta = {700, screen.y / screen.x / 2.2266667f * 1100};
  freshAllOne();
}

void skinUI::buildItem(int index) {
  const int id = index + 1;
  ink::Object* item = world().instantiate(onePre, &preFrame->object());
  item->setName("skin" + std::to_string(id));
  if (auto* rt = item->getComponent<ink::RectTransform>()) {
    // Integer division gives the row and the remainder the column. Index 3 is column 1, row 1, so
    // it lands at x = 180, y = -630.
    rt->setAnchoredPosition({static_cast<float>(index % 2) * 360 - 180, -static_cast<float>(index / 2) * 420 - 210});
  }
  if (ink::Object* pic = item->findChild("pic")) {
    if (auto* image = pic->getComponent<ink::Image>()) image->sprite = skinSprite(id);
  }
  ink::Object* video = item->findChild("videoBtn");
  if (ink::Object* num = video ? video->find("num") : nullptr) {
    if (auto* text = num->getComponent<ink::Text>()) text->text = std::to_string(prices[static_cast<size_t>(index)]);
  }
  ink::Ref<skinUI> self(this);
  if (ink::Object* use = item->findChild("useBtn")) {
    if (auto* button = use->getComponent<ink::Button>()) {
      button->onClick += ink::Delegate<>::Target::fn([self, id] {
        if (skinUI* shop = self.get()) shop->useSkin(id);
      });
      button->operation = "useSkin:" + std::to_string(id);
    }
  }
  if (auto* button = video ? video->getComponent<ink::Button>() : nullptr) {
    button->onClick += ink::Delegate<>::Target::fn([self, id] {
      if (skinUI* shop = self.get()) shop->videoGetSkin(id);
    });
    button->operation = "videoGetSkin:" + std::to_string(id);
  }
}

void skinUI::useSkin(int id) {
  // Ownership is the caller's duty; the items meet it by showing useBtn only for owned skins.
  DataManager::skinUse = id;
  DataManager::saveData();
  freshAllOne();
}

void skinUI::videoGetSkin(int id) {
  ink::Ref<skinUI> self(this);
  // The reward adds the skin without wearing it, unlike the video in the reward dialog. Granting
  // and saving do not need the shop to exist; only the redraw does.
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardOnce([self, id] {
                                                 ink::Log::info("SKIN", "showRewardAd");
                                                 if (!owns(id)) DataManager::skinHas.push_back(id);
                                                 DataManager::saveData();
                                                 if (skinUI* shop = self.get()) shop->freshAllOne();
                                               }),
                                               "skin", "getskin_video_" + std::to_string(id), "0");
}

void skinUI::freshAllOne() {
  if (!preFrame) return;
  ink::Object& content = preFrame->object();
  for (size_t i = 0; i < content.childCount(); ++i) {
    ink::Object* item = content.child(i);
    const int id = static_cast<int>(i) + 1;
    ink::Object* used = item->findChild("usedBtn");
    ink::Object* use = item->findChild("useBtn");
    ink::Object* video = item->findChild("videoBtn");
    setActive(used, false);
    setActive(use, false);
    setActive(video, false);
    // The worn test comes first because a worn skin is normally owned too and would otherwise show
    // the use button. All three buttons were switched off above, so exactly one state remains
    // visible.
    if (DataManager::skinUse == id) {
      setActive(used, true);
    } else if (owns(id)) {
      setActive(use, true);
    } else {
      setActive(video, true);
    }
  }
}

void skinUI::showSinUI() {
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.3f);
  freshAllOne();
}

void skinUI::hideSkinUI() {
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
}

void skinUI::backMain() {
  hideSkinUI();
  if (mainUI* m = menu()) m->showMainUI();
}

void skinUI::videoGetCoinClick() {
  ink::Ref<skinUI> self(this);
  // The coins are added and saved even when the shop no longer exists.
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardOnce([self] {
                                                 DataManager::money += 30;
                                                 if (skinUI* shop = self.get()) shop->freshAllOne();
                                                 DataManager::saveData();
                                               }),
                                               "skin", "getCoin_skinUI_video_" + std::to_string(30), "1");
}

}  // namespace game
