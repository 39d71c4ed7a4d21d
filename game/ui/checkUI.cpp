/*
 * Builds one list of numbers in start(), as many as mode 0 has levels, and reuses it for whichever
 * mode is current. showCheckUI() loads that mode's progress and level count into theCheck and
 * checkLength, refreshes the marks through freshlOne(), then scrolls, sizes and trims the list. A
 * click is checked against theCheck before startGame() passes the level to GameCentre.
 */
#include "game/ui/checkUI.h"

#include "engine/app/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/progress/DataManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/mainUI.h"

namespace game {
namespace {

// Rows needed for n items at three a row: 9 gives 3, 10 gives 4.
int ceilThird(int n) { return (n + 2) / 3; }

}  // namespace

ink::FadeGroup* checkUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void checkUI::start() {
  if (GameCentre::instance) GameCentre::instance->checkUI = this;
  checkLength = DataManager::maxLevel.empty() ? 0 : DataManager::maxLevel[0];
  arryCheck();
}

void checkUI::arryCheck() {
  for (int i = 0; i < checkLength; ++i) setCheckOne(i);
  setFrameHeight();
}

void checkUI::setCheckOne(int index) {
  if (!oneFrame || onePre.empty()) {
    ink::Log::error("checkUI", "setCheckOne: no list content or no item template");
    return;
  }
  ink::Object* one = world().instantiate(onePre, oneFrame);
  one->setName(std::to_string(index + 1));
  // Three columns 220 apart around x = 0 and rows 160 apart: index 0 lands at (-220, -80), index 4
  // at (0, -240).
  const ink::Vec2 at{static_cast<float>(index % 3) * 220 - 220, -static_cast<float>(index / 3) * 160 - 80};
  if (auto* rt = one->getComponent<ink::RectTransform>()) rt->setAnchoredPosition(at);
  if (auto* num = one->find("num") ? one->find("num")->getComponent<ink::Text>() : nullptr) {
    num->text = std::to_string(index + 1);
  }
  if (auto* button = one->getComponent<ink::Button>()) {
    ink::Ref<checkUI> self(this);
    button->onClick += ink::Delegate<>::Target::fn([self, index] {
      checkUI* list = self.get();
      // theCheck is read at the click, not when the item is built. At 5, levels 1 to 5 start and
      // level 6 does nothing; before the first showing it is 0 and no level starts.
      if (list && index <= list->theCheck - 1) list->startGame(index + 1);
    });
    button->operation = "startGame:" + std::to_string(index + 1);
  }
}

void checkUI::setFrameHeight() {
  if (auto* rt = oneFrame ? oneFrame->getComponent<ink::RectTransform>() : nullptr) {
    rt->sizeDelta = {rt->sizeDelta.x, static_cast<float>(ceilThird(checkLength)) * 160 + 100};
  }
}

void checkUI::showCheckUI() {
  // A negative mode becomes a huge value in this cast, so the check below rejects it as well.
  const auto m = static_cast<size_t>(DataManager::levelType);
  if (m >= DataManager::levels.size() || m >= DataManager::maxLevel.size()) return;
  theCheck = DataManager::levels[m];
  checkLength = DataManager::maxLevel[m];
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.3f);
  const int built = oneFrame ? static_cast<int>(oneFrame->childCount()) : 0;
  if (checkLength > built) {
    ink::Log::error("checkUI", "mode " + std::to_string(m) + " has more levels than the list has numbers (" +
                                   std::to_string(built) + "); the rest are not shown");
    // Cut to what exists, so the refresh, the height and the final loop agree on the same number
    // of items.
    checkLength = built;
  }
  for (int i = 0; i < checkLength; ++i) freshlOne(i);
  auto* rt = oneFrame ? oneFrame->getComponent<ink::RectTransform>() : nullptr;
  // For level 20, ceilThird(8) is 3 and the offset is 500. Up to level 12 the position is left
  // alone.
  if (rt && theCheck > 12) rt->setAnchoredPosition({0, static_cast<float>(ceilThird(theCheck - 12)) * 180 - 40});
  setFrameHeight();
  // Also switches items back on that a mode with fewer levels had hidden.
  for (int i = 0; i < built; ++i) oneFrame->child(static_cast<size_t>(i))->setActive(i < checkLength);
}

void checkUI::freshlOne(int index) {
  ink::Object* one = oneFrame ? oneFrame->child(static_cast<size_t>(index)) : nullptr;
  if (!one) return;
  // With theCheck at 5, index 3 gets "overDi", index 4 gets "nowDi" and "startB" in place of its
  // number, and index 5 shows the number alone.
  setActive(one->findChild("overDi"), index < theCheck - 1);
  setActive(one->findChild("nowDi"), index + 1 == theCheck);
  setActive(one->findChild("startB"), index + 1 == theCheck);
  setActive(one->findChild("num"), index + 1 != theCheck);
}

void checkUI::startGame(int check) {
  if (!GameCentre::instance) return;
  ink::Ref<checkUI> self(this);
  GameCentre::instance->startGame(check, rewardCallback_Delegate::Target::fn([self] {
                                    if (checkUI* list = self.get()) list->hideCheckUI();
                                  }));
}

void checkUI::hideCheckUI() {
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
}

void checkUI::backMain() {
  hideCheckUI();
  if (mainUI* m = menu()) m->showMainUI();
}

}  // namespace game
