/*
 * Builds the items of all modes once in start(), then shows one mode's frame at a time.
 * showCheckUI() reads the mode from DataManager::levelType, sizes and scrolls that frame and adds
 * up its stars. A tap goes through itemClick(), which starts the level or, while the item's lock
 * is active, asks for the rewarded video first. Callbacks that may run late hold a Ref to the grid
 * and do nothing once it is gone.
 */
#include "game/ui/check2UI.h"

#include "engine/app/Log.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/gameUI.h"
#include "game/ui/mainUI.h"

namespace game {
namespace {

constexpr std::string_view kTag = "check2UI";
constexpr float kCell = 360;
// 1670 : 750 as a float: a screen of that shape gets a view 1100 high.
constexpr float kViewTallness = 2.2266667f;

int ceilHalf(int n) { return (n + 1) / 2; }

void showStars(ink::Object& item, int id, int mode) {
  const int stars = DataManager::checkGetContent(id, mode).star;
  // With 2 stars, children 0 and 1 are shown and child 2 is hidden. An item without a star row is
  // skipped by setActive().
  ink::Object* row = item.findChild("stars");
  for (int k = 0; k < 3; ++k) setActive(row ? row->child(static_cast<size_t>(k)) : nullptr, k < stars);
}

// What a tap on the item runs, for scripted play: the unlock video while locked, else the start.
void nameOperation(ink::Object& item, int id) {
  auto* button = item.getComponent<ink::Button>();
  if (!button) return;
  ink::Object* close = item.findChild("close");
  button->operation = (close && close->activeSelf() ? "videoUnlcokCheck:" : "startGame:") + std::to_string(id);
}

}  // namespace

ink::FadeGroup* check2UI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void check2UI::start() {
  if (GameCentre::instance) GameCentre::instance->check2UI = this;
  maxType = kModes;
  arryCheck();
  fitView();
}

void check2UI::fitView() {
  const ink::Vec2 screen = ink::uiSystemOf(world()).screenSize();
  if (!scorllView || screen.x <= 0) return;
  // A 1080 x 1920 screen has a tallness of about 1.78, which gives a view about 878 high. The
  // width check above keeps this from dividing by zero.
  const float tallness = screen.y / screen.x;
  if (auto* rt = scorllView->object().getComponent<ink::RectTransform>()) {
    rt->sizeDelta = {700, tallness / kViewTallness * 1100};
  }
}

void check2UI::arryCheck() {
  // A mode beyond the end of maxLevel gets no items instead of an out-of-range read.
  for (int m = 0; m < kModes; ++m) {
    const int levels =
        static_cast<size_t>(m) < DataManager::maxLevel.size() ? DataManager::maxLevel[static_cast<size_t>(m)] : 0;
    for (int i = 0; i < levels; ++i) setCheckOne(i, m);
  }
}

void check2UI::setCheckOne(int index, int type) {
  ink::Object* frame = oneFrames ? oneFrames->child(static_cast<size_t>(type)) : nullptr;
  if (!frame || checkOnePre.empty()) {
    ink::Log::error(kTag, "setCheckOne: no frame for mode " + std::to_string(type) + " or no item template");
    return;
  }
  const int id = index + 1;
  // Items are created in index order under their frame, and item() depends on it: level id is
  // child id - 1.
  ink::Object* one = world().instantiate(checkOnePre, frame);
  one->setName(std::to_string(id));
  // Two columns centred on x = 0: index 0 lands at (-180, 0), index 1 at (180, 0) and index 2 at
  // (-180, -360).
  const ink::Vec2 at{static_cast<float>(index % 2) * kCell - kCell / 2, -static_cast<float>(index / 2) * kCell};
  if (auto* rt = one->getComponent<ink::RectTransform>()) {
    rt->setAnchoredPosition(at);
  } else {
    one->setLocalPosition({at.x, at.y, 0});
  }
  if (auto* num = one->find("num") ? one->find("num")->getComponent<ink::Text>() : nullptr)
    num->text = std::to_string(id);
  if (auto* pic = one->find("Mask/pic") ? one->find("Mask/pic")->getComponent<ink::Image>() : nullptr) {
    pic->sprite = coverAtlas[static_cast<size_t>(type)] + std::to_string(id);
  }
  // A level counts as unlocked when it has a record, so the lock shows only where there is none.
  setActive(one->findChild("close"), !DataManager::checkContains(id, type));
  showStars(*one, id, type);
  if (auto* button = one->getComponent<ink::Button>()) {
    ink::Ref<check2UI> self(this);
    button->onClick += ink::Delegate<>::Target::fn([self, type, id] {
      if (check2UI* grid = self.get()) grid->itemClick(type, id);
    });
  }
  // Comes after the lock is set, because the operation name depends on whether "close" is active.
  nameOperation(*one, id);
}

void check2UI::itemClick(int mode, int id) {
  ink::Object* one = item(mode, id, "item click");
  if (!one) return;
  ink::Object* close = one->findChild("close");
  // The lock on the item decides, not the saved record, so whoever unlocks a level must also hide
  // its "close". Neither call passes the mode on: the video takes it from DataManager::levelType,
  // whose frame is the one showCheckUI() leaves active.
  if (close && close->activeSelf()) {
    videoUnlcokCheck(id);
  } else {
    startGame(id);
  }
  if (gameUI* ui = hud()) ui->object().setActive(true);
}

ink::Object* check2UI::item(int mode, int id, std::string_view caller) const {
  // Negative modes and ids below 1 are refused before the casts, which would turn them into huge
  // indexes.
  ink::Object* frame = oneFrames && mode >= 0 ? oneFrames->child(static_cast<size_t>(mode)) : nullptr;
  ink::Object* one = frame && id >= 1 ? frame->child(static_cast<size_t>(id - 1)) : nullptr;
  if (!one) {
    ink::Log::error(kTag, std::string(caller) + ": mode " + std::to_string(mode) + " has no level item " +
                              std::to_string(id) + "; ignored");
  }
  return one;
}

void check2UI::showCheckUI() {
  const int mode = DataManager::levelType;
  if (mode < 0 || mode >= kModes || !oneFrames) {
    ink::Log::error(kTag, "showCheckUI: no grid for mode " + std::to_string(mode));
    return;
  }
  const auto m = static_cast<size_t>(mode);
  theCheck = DataManager::levels[m];
  checkLength = m < DataManager::maxLevel.size() ? DataManager::maxLevel[m] : 0;
  shown_ = true;
  // Each showing keeps its own number for the delayed step below. Shown, hidden and shown again
  // within 0.8 s, the numbers run 1, 2, 3: the first step holds 1 and stops, the last holds 3 and
  // goes on.
  const int showing = ++showing_;
  // The window may have been resized since the grid was last shown.
  fitView();

  ink::Object* self = &object();
  self->setLocalScale({0.5f, 0.5f, 1});
  world().tweens().sequence().append(ink::tween::scaleTo(self, {1, 1, 1}, 0.3f)).setOwner(self);
  if (ink::FadeGroup* group = fade()) {
    ink::Ref<check2UI> handle(this);
    group->fadeIn(0.3f).appendInterval(0.5f).appendCallback([handle, showing] {
      check2UI* grid = handle.get();
      // Hidden (or shown again) meanwhile: this showing's interstitial is void.
      if (!grid || !grid->shown_ || grid->showing_ != showing) return;
      if (grid->battleToMain) {
        // Cleared before the ad is requested, so one return from a level asks for one ad at most.
        grid->battleToMain = false;
        Platform_SDK::Instance().ShowInterstitialAd();
      }
    });
  }

  ink::Object* frame = oneFrames->child(m);
  if (frame && static_cast<int>(frame->childCount()) < checkLength) {
    ink::Log::error(kTag, "mode " + std::to_string(mode) + " has " + std::to_string(checkLength) + " levels but only " +
                              std::to_string(frame->childCount()) + " items; the rest are not shown");
  }
  auto* content = frame ? frame->getComponent<ink::RectTransform>() : nullptr;
  if (content) {
    // Seven levels fill 4 rows, so the content is 4 * 360 + 100 = 1540 high.
    content->sizeDelta = {0, static_cast<float>(ceilHalf(checkLength)) * kCell + 100};
  }
  // Exactly the current mode's frame stays active; the scroll view is then pointed at the same
  // frame.
  for (size_t i = 0; i < oneFrames->childCount(); ++i) oneFrames->child(i)->setActive(i == m);
  if (scorllView) scorllView->content = content;
  const int d = DataManager::levels[m];
  // Scrolls down to the player's progress: 9 gives ceilHalf(3) = 2 rows, an offset of 720. At 6 or
  // below the position stays as it was.
  if (content && d > 6) content->setAnchoredPosition({0, static_cast<float>(ceilHalf(d - 6)) * kCell});

  int stars = 0;
  // Walks the records by position from 0, unlike showStars(), which looks a level up by its id.
  // The label sets the sum against 3 stars per level, so 50 levels read "/150".
  for (size_t i = 0; i < DataManager::levelList[m].size(); ++i) {
    stars += DataManager::getCheckStart(static_cast<int32_t>(i), mode).star;
  }
  if (starLabel) starLabel->text = std::to_string(stars) + "/" + std::to_string(3 * checkLength);
}

void check2UI::hideCheckUI() {
  shown_ = false;
  // Makes the number held by a waiting step out of date, so its ad is dropped even if the grid is
  // shown again at once.
  ++showing_;
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.1f);
}

void check2UI::backMain() {
  hideCheckUI();
  if (mainUI* menu = game::menu()) menu->showMainUI();
}

void check2UI::unlockOneClose(int id) {
  ink::Object* one = item(DataManager::levelType, id, "unlockOneClose");
  if (!one) return;
  setActive(one->findChild("close"), false);
  // The tap's operation name still says video until it is rebuilt, so this must follow the hiding
  // of the lock.
  nameOperation(*one, id);
  showStars(*one, id, DataManager::levelType);
}

void check2UI::videoUnlcokCheck(int id) {
  // Taken now and captured below, since levelType may change while the video plays.
  const int mode = DataManager::levelType;
  if (!item(mode, id, "videoUnlcokCheck")) return;
  ink::Ref<check2UI> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(
      rewardCallback_Delegate::Target::fn([self, mode, id] {
        check2UI* grid = self.get();
        if (!grid) return;
        // Looked up again by mode and id instead of keeping a pointer to the item across the
        // video.
        ink::Object* one = grid->item(mode, id, "videoUnlcokCheck reward");
        if (!one) return;
        setActive(one->findChild("close"), false);
        nameOperation(*one, id);
        // The level of the mode the video was asked for, even if another mode was chosen meanwhile.
        DataManager::levelType = mode;
        // checkAdd() is given no mode, so levelType has to be set first. Saving comes before the
        // start, so the unlock is stored before the level begins.
        DataManager::checkAdd(id, 0);
        DataManager::saveLevelData();
        grid->startGame(id);
      }),
      "check", "unlockCheck_video_" + std::to_string(mode) + "_" + std::to_string(id), "1");
}

void check2UI::startGame(int check) {
  if (!GameCentre::instance) return;
  ink::Ref<check2UI> self(this);
  // The grid hides only when GameCentre runs this callback; until then it stays up.
  GameCentre::instance->startGame(check, rewardCallback_Delegate::Target::fn([self] {
                                    if (check2UI* grid = self.get()) grid->hideCheckUI();
                                  }));
}

}  // namespace game
