/*
 * Runs the home screen: update copies the shared DataManager counters into the texts each frame,
 * and taps become level starts, rewards and saves. Tapping a locked mode stores it in
 * DataManager::val, from which unlockModeByVideo learns what to unlock before startMode plays it.
 * The chest follows two shared values, boxTime and boxReword: showBoxOpen makes it openable,
 * openBoxCLick pays and lowers the count, and freshBox sets it up again. Callbacks that touch the
 * menu hold a Ref and test it, since the menu may be gone when they run.
 */
#include "game/ui/mainUI.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"
#include "game/progress/ToolLogic.h"
#include "game/services/soundManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/check2UI.h"
#include "game/ui/coinFlight.h"
#include "game/ui/gameUI.h"
#include "game/ui/powerUI.h"
#include "game/ui/skinUI.h"

namespace game {
namespace {

constexpr std::string_view kTag = "mainUI";
constexpr float kPanelFade = 0.2f;
// 1334 : 750, the design's height to width, as a float.
constexpr float kDesignTallness = 1.7786666f;

// The child may be a path such as "coin/num". A missing parent, child or text component skips the
// write, so update can call this for optional parts of the layout.
void setText(ink::Object* parent, std::string_view child, const std::string& text) {
  ink::Object* o = parent ? parent->find(child) : nullptr;
  if (auto* t = o ? o->getComponent<ink::Text>() : nullptr) t->text = text;
}

// Acts through the panel's FadeGroup alone; a null panel or one without that component is left as
// it is.
void fadePanel(ink::Object* panel, bool show) {
  auto* group = panel ? panel->getComponent<ink::FadeGroup>() : nullptr;
  if (!group) return;
  if (show) {
    group->fadeIn(kPanelFade);
  } else {
    group->fadeOut(kPanelFade);
  }
}

// The unlock table sets the range: with two entries, 0 and 1 pass. The sign is tested before
// callers cast to size_t, where -1 would become a huge index.
bool validMode(int mode) { return mode >= 0 && mode < static_cast<int>(DataManager::unlock.size()); }

// The value in memory changes even without a preference store, so the unlock offer works for the
// session either way.
void saveVal(int mode) {
  DataManager::val = mode;
  if (GameContext::prefs) GameContext::prefs->setInt("val", mode);
}

void saveUnlock() {
  if (GameContext::prefs) GameContext::prefs->setText("unlock", ToolLogic::Join(DataManager::unlock));
}

// Indexes levels directly, so levelType must already hold a mode that table covers; startMode
// assigns it before calling this.
std::string modeLevelSuffix() {
  return std::to_string(DataManager::levelType) + "_" +
         std::to_string(DataManager::levels[static_cast<size_t>(DataManager::levelType)]);
}

}  // namespace

// 125 gives 125 / 60 = 2 and a rest of 5, so "2:05". Negative input reads "0:00", and minutes are
// not split into hours: 3600 reads "60:00".
std::string mainUI::countDownText(int seconds) {
  const int s = std::max(0, seconds);
  const int rest = s % 60;
  return std::to_string(s / 60) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}

// Takes the level of the record getCheckStart finds, searching with the list's last index, then
// caps it at the mode's last level. A record of 12 with a last level of 10 gives 10, and a 0 is
// raised to 1. A negative mode becomes a huge index, skips both tables and gives 1.
int mainUI::startLevel(int mode) {
  const auto m = static_cast<size_t>(mode);
  int level = 1;
  if (m < DataManager::levelList.size() && !DataManager::levelList[m].empty()) {
    const auto& list = DataManager::levelList[m];
    level = DataManager::getCheckStart(static_cast<int32_t>(list.size()) - 1, mode).check;
  }
  if (m < DataManager::maxLevel.size() && DataManager::maxLevel[m] < level) level = DataManager::maxLevel[m];
  return level < 2 ? 1 : level;
}

ink::FadeGroup* mainUI::fade() const { return object().getComponent<ink::FadeGroup>(); }

void mainUI::awake() {
  if (auto* button = UnlockModelBtn ? UnlockModelBtn->getComponent<ink::Button>() : nullptr) {
    // Bound once; a second binding would request two videos for one click.
    button->onClick += ink::Delegate<>::Target::bind(this, &mainUI::unlockModeByVideo);
  }
}

void mainUI::start() {
  if (GameCentre::instance) GameCentre::instance->mainUI = this;
  setActive(addDeskBtn ? addDeskBtn->findChild("bubble") : nullptr, !DataManager::hadAddDesk);
  freshVoiceMark();
  Platform_SDK::Instance().ShowBanner(true);
  fitDownFrame();
  // Brings the chest in line with the data on the first frame: a finished count-down with a chest
  // left opens it at once, and a count of 0 hides it.
  if (DataManager::boxTime <= 0 && DataManager::boxReword > 0) showBoxOpen();
  if (DataManager::boxReword == 0) setActive(boxBtn, false);
}

// Because the counters are polled, code that changes money, keys, stamina or locks needs no call
// to refresh the menu.
void mainUI::update(float) {
  setText(coinTop, "num", "x" + std::to_string(DataManager::money));
  setText(keyTop, "num", std::to_string(DataManager::keyNum));
  if (DataManager::power < 10) setText(powerTop, "time", countDownText(DataManager::powerTime));
  setActive(powerTop ? powerTop->findChild("time") : nullptr, DataManager::power < 10);
  setText(powerTop, "num", std::to_string(DataManager::power));
  // Stops at the shorter list, so a layout with fewer cards than modes, or more, stays within
  // both.
  for (size_t m = 0; m < modeLocks.size() && m < DataManager::unlock.size(); ++m) {
    setActive(modeLocks[m], DataManager::unlock[m] == 0);
  }
  // A resized window fits the bottom group again, from the layout's value.
  fitDownFrame();
  // Must stay behind the other counters, since the return skips whatever follows. A negative time
  // leaves the chest's label untouched; at exactly 0 the text is written but the label is hidden.
  if (DataManager::boxTime < 0) return;
  setText(boxBtn, "time", countDownText(DataManager::boxTime));
  setActive(boxBtn ? boxBtn->findChild("time") : nullptr, DataManager::boxTime > 0);
}

void mainUI::fitDownFrame() {
  const ink::Vec2 screen = ink::uiSystemOf(world()).screenSize();
  // A width of 0 would divide by zero below. Returning here also puts off reading the layout's
  // height until there is a usable size.
  if (!downFrame || screen.x <= 0) return;
  if (!downFrameRead_) {
    downFrameY_ = downFrame->anchoredPosition().y;
    downFrameRead_ = true;
  }
  const float tallness = screen.y / screen.x;
  // 1080 x 2400 has tallness 2.22, so the factor is about 1.25 and a layout y of -400 becomes
  // about -500. Screens less tall than the design are held at 1 and keep the layout's y.
  const float factor = std::max(1.0f, tallness / kDesignTallness);
  downFrame->setAnchoredPosition({0, downFrameY_ * factor});
}

void mainUI::freshVoiceMark() { setActive(voiceBtn ? voiceBtn->child(1) : nullptr, !DataManager::isVoice); }

void mainUI::showMainUI() {
  if (ink::FadeGroup* group = fade()) group->fadeIn(0.2f).appendInterval(0.3f);
  freshVoiceMark();
  Platform_SDK::Instance().ShowBanner(true);
  setActive(coinTop, true);
}

// The two scale steps of 0.2 s together last as long as the 0.4 s fade, so the bounce plays while
// the menu disappears.
void mainUI::hideMainUI() {
  if (ink::FadeGroup* group = fade()) group->fadeOut(0.4f);
  ink::Object* self = &object();
  world()
      .tweens()
      .sequence()
      .append(ink::tween::scaleTo(self, {0.9f, 0.9f, 1}, 0.2f))
      .append(ink::tween::scaleTo(self, {1.1f, 1.1f, 1}, 0.2f))
      .appendCallback([self] {
        // The bounce ends at 1.1 and showMainUI does not touch the scale, so without this reset
        // the menu would come back enlarged.
        self->setLocalScale({1, 1, 1});
      })
      .setOwner(self);
}

void mainUI::startMode(int mode) {
  const auto m = static_cast<size_t>(mode);
  // Needed before startLevel, which returns at least 1 even for a mode without levels. The cast
  // also turns a negative mode into an index past the table.
  if (m >= DataManager::maxLevel.size() || DataManager::maxLevel[m] < 1) {
    ink::Log::error(kTag, "mode " + std::to_string(mode) + " has no level in its table; nothing started");
    return;
  }
  // Assigned before the report and the start, because modeLevelSuffix takes its mode from here.
  DataManager::levelType = mode;
  const int level = startLevel(mode);
  Platform_SDK::Instance().ReportButtonType("mian", "startGame_quick_" + modeLevelSuffix(), "0");
  if (!GameCentre::instance) return;
  ink::Ref<mainUI> self(this);
  // The menu leaves and the HUD is activated inside the callback, so neither happens until
  // startGame runs it. The HUD may have been switched off by hideGameUI.
  GameCentre::instance->startGame(level, rewardCallback_Delegate::Target::fn([self] {
                                    if (mainUI* menu = self.get()) menu->hideMainUI();
                                    if (gameUI* ui = hud()) ui->object().setActive(true);
                                  }));
}

void mainUI::startGameClick(int type) {
  if (!validMode(type)) {
    ink::Log::error(kTag, "startGameClick: no level mode " + std::to_string(type));
    return;
  }
  // Stamina is tested before the lock, so at 0 stamina a locked mode shows the stamina screen and
  // not the offer.
  if (DataManager::power <= 0) {
    if (powerUI* p = staminaScreen()) p->showPowerUI();
  } else if (DataManager::unlock[static_cast<size_t>(type)] == 0) {
    showOffer();
  } else {
    startMode(type);
  }
  // Stored whichever branch ran; after showOffer this is how unlockModeByVideo knows the tapped
  // mode.
  saveVal(type);
}

void mainUI::showCheck(int type) {
  if (!validMode(type)) {
    ink::Log::error(kTag, "showCheck: no level mode " + std::to_string(type));
    return;
  }
  // A locked mode's levels cannot be played from its grid: the offer unlocks the mode first.
  if (DataManager::unlock[static_cast<size_t>(type)] == 0) {
    if (DataManager::power <= 0) {
      if (powerUI* p = staminaScreen()) p->showPowerUI();
    } else {
      showOffer();
    }
    saveVal(type);
    return;
  }
  if (DataManager::power <= 0) {
    if (powerUI* p = staminaScreen()) p->showPowerUI();
  }
  // Switched before the grid opens; videoUnlcokCheckType later reads it to decide whose levels to
  // unlock.
  DataManager::levelType = type;
  if (check2UI* grid = levelGrid()) grid->showCheckUI();
  hideMainUI();
}

void mainUI::UnlockModel(int unlock) {
  if (unlock == 1) {
    showOffer();
  } else {
    setActive(ModelUnlock, false);
  }
}

// The offer has two layers, the active flag of ModelUnlock and the fade of unLockFrame, and both
// must be on for it to show.
void mainUI::showOffer() {
  setActive(ModelUnlock, true);
  // A reward fades the frame out; the next offer brings it back.
  fadePanel(unLockFrame, true);
}

void mainUI::unlockModeByVideo() {
  // The mode asked for now, whatever is tapped before the video ends.
  const int mode = DataManager::val;
  if (!validMode(mode)) {
    ink::Log::error(kTag, "the mode unlock offer has no valid mode (val " + std::to_string(mode) + ")");
    return;
  }
  ink::Ref<mainUI> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardCallback_Delegate::Target::fn([self, mode] {
                                                 mainUI* menu = self.get();
                                                 if (!menu) return;
                                                 menu->hideUnlockFrame();
                                                 // The unlock is stored before the mode starts.
                                                 // startMode is called directly, so the lock and
                                                 // stamina tests of startGameClick are not repeated
                                                 // here.
                                                 DataManager::unlock[static_cast<size_t>(mode)] = 1;
                                                 saveUnlock();
                                                 setActive(menu->ModelUnlock, false);
                                                 menu->startMode(mode);
                                               }),
                                               "main", "unlockMode_video_" + std::to_string(mode), "1");
}

// Sets levelUnlock, a separate table from unlock, which governs the mode itself. The mode is fixed
// at the request, and the data is written before the menu is tested, so the reward counts even if
// the menu is gone.
void mainUI::videoUnlcokCheckType() {
  const int mode = DataManager::levelType;
  ink::Ref<mainUI> self(this);
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardCallback_Delegate::Target::fn([self, mode] {
                                                 if (validMode(mode))
                                                   DataManager::levelUnlock[static_cast<size_t>(mode)] = 1;
                                                 DataManager::saveData();
                                                 if (mainUI* menu = self.get()) {
                                                   menu->hideUnlockFrame();
                                                   setActive(menu->ModelUnlock, false);
                                                 }
                                               }),
                                               "main", "unlockCheck_video_" + std::to_string(mode), "1");
}

// These panels change through their fade alone, while YhysPanel is switched by its active flag.
void mainUI::showBeeUnLockFrame() { fadePanel(beeUnlockFrame, true); }
void mainUI::hideBeeUnLockFrame() { fadePanel(beeUnlockFrame, false); }
void mainUI::hideUnlockFrame() { fadePanel(unLockFrame, false); }
void mainUI::showAgreeFrame() { fadePanel(agreeFrame, true); }
void mainUI::hideAgreeFrame() { fadePanel(agreeFrame, false); }
void mainUI::showPhoneFrame() { fadePanel(phoneFrame, true); }
void mainUI::hidePhoneFrame() { fadePanel(phoneFrame, false); }
void mainUI::YhysClick() { setActive(YhysPanel, true); }
void mainUI::CloseYhys() { setActive(YhysPanel, false); }

// The page is fixed when the video is requested, so the report names where the player asked. The
// callback captures nothing and so does not depend on the menu; update shows the new count.
void mainUI::videoGetKey() {
  BattleManager* b = battle();
  const std::string page = b && b->gameIng ? "battle" : "main";
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardCallback_Delegate::Target::fn([] {
                                                 DataManager::keyNum += 1;
                                                 DataManager::saveData();
                                               }),
                                               page, "getKey_" + page + "_video", "1");
}

void mainUI::videoGetCoinClick() {
  Platform_SDK::Instance().ShowRewardedVideoAd(rewardCallback_Delegate::Target::fn([] {
                                                 // The amount also stands in the reported name below,
                                                 // so change both together. An existing shop is
                                                 // refreshed after the coins are added, so it works
                                                 // with the new sum.
                                                 DataManager::money += 30;
                                                 if (skinUI* shop = skinShop()) shop->freshAllOne();
                                                 DataManager::saveData();
                                               }),
                                               "main", "getCoin_topUI_video_" + std::to_string(30), "1");
}

void mainUI::showBoxOpen() {
  if (!boxBtn) return;
  if (auto* button = boxBtn->getComponent<ink::Button>()) button->interactable = true;
  setActive(boxBtn->findChild("guang"), true);
  setActive(boxBtn->findChild("coin"), true);
  // boxReword counts the chests left, so the first of two shows 50 and the last shows 100. These
  // texts must match what openBoxCLick pays.
  if (DataManager::boxReword == 0) {
    boxBtn->setActive(false);
  } else if (DataManager::boxReword == 1) {
    setText(boxBtn, "coin/num", "100");
  } else if (DataManager::boxReword == 2) {
    setText(boxBtn, "coin/num", "50");
  }
}

void mainUI::freshBox() {
  if (!boxBtn) return;
  boxBtn->setActive(DataManager::boxReword > 0);
  if (auto* button = boxBtn->getComponent<ink::Button>()) button->interactable = false;
  setActive(boxBtn->findChild("guang"), false);
  setActive(boxBtn->findChild("coin"), false);
  // Comes last because it undoes the closed look set above when the next chest is already due.
  if (DataManager::boxTime <= 0 && DataManager::boxReword > 0) showBoxOpen();
}

void mainUI::openBoxCLick() {
  if (!boxBtn) return;
  auto* button = boxBtn->getComponent<ink::Button>();
  // Only an openable chest pays (scripted taps and stray clicks reach a closed one too).
  if (DataManager::boxReword <= 0 || DataManager::boxTime > 0 || (button && !button->interactable)) return;
  // Disabled before anything is paid, so a second tap is stopped by the test above until
  // showBoxOpen enables the button again.
  if (button) button->interactable = false;
  setActive(boxBtn->findChild("guang"), false);
  setActive(boxBtn->findChild("coin"), false);
  // With two chests left, this pays 50 and restarts the count-down for the last one; that one pays
  // 100 and hides the button. The branch needs the old count, so boxReword is lowered only after
  // it.
  if (DataManager::boxReword == 2) {
    DataManager::boxTime = DataManager::boxReowrdTime2;
    DataManager::money += 50;
  } else {
    DataManager::money += 100;
    boxBtn->setActive(false);
  }
  showPPFly(boxBtn->position());
  DataManager::boxReword -= 1;
  DataManager::saveData();
  // The new count-down is stored with the chest count, so a quit now cannot open the next chest early.
  if (GameCentre::instance) GameCentre::instance->saveBoxData();
  // Uses the lowered count: the first chest leaves 1 and reports "boxCoin_1", the second leaves 0
  // and reports "boxCoin_2".
  Platform_SDK::Instance().ReportButtonType("main", "boxCoin_" + std::to_string(2 - DataManager::boxReword), "0");
}

// Decoration only: the coins are already credited, so a menu without a coin flight loses nothing
// but the effect.
void mainUI::showPPFly(ink::Vec3 pos) {
  if (coinFly) coinFly->fly(pos);
}

void mainUI::changeVoice() {
  // Flipped first, because the music call, the save and the mark all work from the new value.
  DataManager::isVoice = !DataManager::isVoice;
  soundManager::playMainBgm(DataManager::isVoice);
  DataManager::saveData();
  freshVoiceMark();
}

void mainUI::AddDeskTop() {
  ink::Ref<mainUI> self(this);
  Platform_SDK::Instance().AddDesktop(rewardCallback_Delegate::Target::fn([self] {
    // The flag makes the 3 keys a one-time reward, however often the callback runs. It is set
    // before saving, so keys and flag are stored together.
    if (DataManager::hadAddDesk) return;
    DataManager::keyNum += 3;
    DataManager::hadAddDesk = true;
    DataManager::saveData();
    if (mainUI* menu = self.get()) setActive(menu->addDeskBtn ? menu->addDeskBtn->findChild("bubble") : nullptr, false);
  }));
}

void mainUI::moreGameClick() { Platform_SDK::Instance().MoreGame(); }

void mainUI::showSkinUI() {
  if (skinUI* shop = skinShop()) {
    shop->showSinUI();
  } else {
    ink::Log::error(kTag, "showSkinUI: the scene has no skin shop");
  }
}

void mainUI::CloseTips() {
  if (gameUI* ui = hud()) ui->CloseTips();
}

void mainUI::showLogTip(const std::string& msg) {
  // Newest first: "a" and then "b" on an empty log read as b above a.
  if (tipF) tipF->text = msg + "\n" + tipF->text;
}

}  // namespace game
