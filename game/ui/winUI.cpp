/*
 * Runs the screen that follows a won level, plus a small lose screen that only fades in. Opening
 * the win screen reads the level from the battle, sets the text and buttons, moves both the
 * battle's level and the stored one forward, and requests a screen picture that arrives later
 * through a callback. Callbacks hold the screen through an ink::Ref and test it before use, since
 * the screen may be gone when they run.
 */
#include "game/ui/winUI.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/ui/Texts.h"
#include "game/ui/Widgets.h"
#include "game/ui/check2UI.h"
#include "game/ui/scoreUI.h"

namespace game {

ink::FadeGroup* winUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

// Every call moves the level forward, so call it once per win. After level 7 of 30, theCheck and
// the stored level both become 8; after level 30 the back button replaces the next button and the
// stored level stays 30, because `next` is capped at `last`.
void winUI::showWinUI() {
  BattleManager* b = battle();
  if (!b) return;
  const int level = b->theCheck;
  const int mode = DataManager::levelType;
  const auto m = static_cast<size_t>(mode);
  // A mode outside maxLevel treats the level just played as its last, so only the back button
  // shows.
  const int last = m < DataManager::maxLevel.size() ? DataManager::maxLevel[m] : level;
  // Has to run before levels[m] is written below: in mode 0 a win on level 15 can raise that entry
  // to 16, and this test would then fail.
  if (level == 15 && DataManager::levels[0] == 15) {
    if (scoreUI* rating = ratingDialog()) rating->showScoreUI();
  }
  if (winLabel && level >= 1 && level < static_cast<int>(winLabelGroup.size())) {
    winLabel->text = Texts::get(winLabelGroup[static_cast<size_t>(level - 1)]);
  }
  setActive(nextBtn, level < last);
  setActive(BackBtn, level >= last);
  b->theCheck += 1;
  const int next = std::min(level + 1, last);
  if (m < DataManager::levels.size()) DataManager::levels[m] = next;
  setShotPic();
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.3f);
  DataManager::checkAdd(next, 0);
  DataManager::saveLevelData();
  DataManager::saveData();
}

void winUI::hideWinUI() {
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
}

void winUI::nextCheck() {
  BattleManager* b = battle();
  if (!b || !GameCentre::instance) return;
  ink::Ref<winUI> self(this);
  // The first callback hides this screen, the second hides it and opens the level grid instead.
  GameCentre::instance->startGame(b->theCheck, rewardCallback_Delegate::Target::fn([self] {
                                    if (winUI* screen = self.get()) screen->hideWinUI();
                                  }),
                                  rewardCallback_Delegate::Target::fn([self] {
                                    if (winUI* screen = self.get()) screen->backMain();
                                  }));
}

void winUI::backMain() {
  hideWinUI();
  if (check2UI* grid = levelGrid()) grid->showCheckUI();
}

void winUI::shareVideo() {
  Platform_SDK::Instance().ShareVideo(
      rewardCallback_Delegate::Target::fn([] { ink::Log::info("WIN", "分享成功"); }));
}

void winUI::CaptureScreenshot2(ink::PixelRect rect, std::function<void(const ink::RgbImage&)> done) {
  if (!GameContext::engine) return;
  // Drops the fraction of the size, so a width of 749.6 becomes 749; x and y stay as given.
  rect.w = static_cast<float>(static_cast<int>(rect.w));
  rect.h = static_cast<float>(static_cast<int>(rect.h));
  GameContext::engine->requestCapture(rect, std::move(done));
}

void winUI::setShotPic() {
  ink::Ref<winUI> self(this);
  const ink::Vec2 screen = ink::uiSystemOf(world()).screenSize();
  CaptureScreenshot2({0, 0, screen.x, screen.y}, [self](const ink::RgbImage& picture) {
    if (winUI* ui = self.get()) ui->showShot(picture);
  });
}

void winUI::showShot(const ink::RgbImage& picture) {
  // Leaving on an empty picture also protects the division by its width below.
  if (!sharePic || picture.empty()) return;
  auto* rt = sharePic->getComponent<ink::RectTransform>();
  auto* parentRt = sharePic->parent() ? sharePic->parent()->getComponent<ink::RectTransform>() : nullptr;
  if (rt) rt->setSize({static_cast<float>(picture.width), static_cast<float>(picture.height)});
  // Fits the picture to the width of its frame.
  const float k = parentRt ? parentRt->size().x / static_cast<float>(picture.width) : 1.0f;
  // One factor for both axes keeps the proportions: a picture 1000 wide in a frame 500 wide gets
  // 0.5. Without a parent rect it stays at 1.
  sharePic->setLocalScale({k, k, 1});
  if (auto* image = sharePic->getComponent<ink::RawImage>()) image->setPicture(picture);
}

void loseUI::start() {
  if (GameCentre::instance) GameCentre::instance->loseUI = this;
}

void loseUI::showLoseUI() {
  if (auto* group = object().getComponent<ink::FadeGroup>()) group->fadeIn(0.3f);
}

}  // namespace game
