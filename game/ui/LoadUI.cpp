/*
 * Runs the boot as a chain: consent, hand-over to the host, the host's answer, then the scene
 * load. Stored consent skips straight to the hand-over. The answer arrives through onMessage() or
 * a direct call to FinishAnti(), which creates load_; until then update() does nothing. From there
 * update() moves the bar and finally lets the loaded scene take over.
 */
#include "game/ui/LoadUI.h"

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameContext.h"
#include "game/platform/Platform_SDK.h"

namespace game {
namespace {
constexpr const char* kTag = "BOOT";
constexpr const char* kAgreed = "agreed";
}  // namespace

ink::Object* LoadUI::tick() const {
  ink::Object* box = agreeMent ? agreeMent->findChild("kuang") : nullptr;
  return box ? box->child(0) : nullptr;
}

ink::Button* LoadUI::agreeButton() const {
  ink::Object* agree = agreeMent ? agreeMent->findChild("agreen") : nullptr;
  return agree ? agree->getComponent<ink::Button>() : nullptr;
}

void LoadUI::start() {
  // A missing store or a missing key reads as not agreed, so the panel is shown.
  const bool agreed = GameContext::prefs && GameContext::prefs->getInt(kAgreed).value_or(0) == 1;
  if (loadingFrame) loadingFrame->setActive(agreed);
  if (agreed) {
    if (agreeMent) agreeMent->setActive(false);
    handOver();
    return;
  }
  // Unticked and not agreeable until the player ticks the box.
  if (ink::Object* mark = tick()) mark->setActive(false);
  if (ink::Button* agree = agreeButton()) agree->interactable = false;
  if (agreeMent) agreeMent->setActive(true);
}

void LoadUI::clickGou() {
  ink::Object* mark = tick();
  ink::Button* agree = agreeButton();
  if (!mark || !agree) {
    ink::Log::error(kTag, "clickGou: the consent panel has no \"kuang\" tick or \"agreen\" button");
    return;
  }
  // The tick's own active state is the only record of the choice; the button follows it, so the
  // two cannot disagree.
  const bool ticked = !mark->activeSelf();
  mark->setActive(ticked);
  agree->interactable = ticked;
}

void LoadUI::agreenBtn() {
  if (agreeMent) agreeMent->setActive(false);
  if (loadingFrame) loadingFrame->setActive(true);
  // Stored before the host hears of it: a crash during the host's start-up must not ask again.
  if (GameContext::prefs) {
    GameContext::prefs->setInt(kAgreed, 1);
  } else {
    ink::Log::error(kTag, "agreenBtn: no preferences store; the consent is not remembered");
  }
  handOver();
}

void LoadUI::NoAgreenBtn() {
  ink::Log::info(kTag, "consent refused; asking the host to close the game");
  Platform_SDK::Instance().CloseGame();
}

void LoadUI::YhysClick() {
  if (YsPanel) YsPanel->setActive(true);
}

void LoadUI::CloceYhsy() {
  if (YsPanel) YsPanel->setActive(false);
}

void LoadUI::handOver() {
  // Set before the call, so that a host answering FinishAnti from inside AfterGameInit() is not
  // turned away as too early.
  afterGameInit_ = true;
  Platform_SDK::Instance().AfterGameInit();
}

void LoadUI::FinishAnti() {
  if (!afterGameInit_) {
    ink::Log::warning(kTag, "FinishAnti before AfterGameInit; ignored");
    return;
  }
  if (load_) {
    ink::Log::warning(kTag, "FinishAnti again; the main scene is already loading");
    return;
  }
  ink::Log::info(kTag, "-------------加载");
  counter_ = 0;
  target_ = 0;
  load_ = world().loadSceneAsync(mainScene);
  // Holds the loaded scene back until update() has finished counting.
  load_->allowSceneActivation = false;
}

void LoadUI::update(float) {
  // allowSceneActivation also serves as the end mark: once it is true, the counting is over.
  if (!load_ || load_->allowSceneActivation) return;
  // At progress 0.5 the target is 50 and the counter climbs towards it by one per update, while
  // the bar shows the target itself.
  if (load_->progress < 0.9f) {
    target_ = static_cast<int>(load_->progress * 100);
    if (counter_ < target_) {
      ++counter_;
      if (prograss) prograss->fillAmount = static_cast<float>(target_) / 100.0f;
    }
    return;
  }
  target_ = 100;
  // The counter still has to reach 100 one update at a time, however fast the load was. From 40
  // that takes 60 updates, and the one after them activates the scene.
  if (counter_ < 100) {
    ++counter_;
    if (prograss) prograss->fillAmount = 1;
    return;
  }
  load_->allowSceneActivation = true;
}

bool LoadUI::onMessage(std::string_view method, const std::string* arg) {
  // Returns false for a FinishAnti that carries an argument, even an empty one, and does not run
  // it.
  if (method != "FinishAnti" || arg) return false;
  FinishAnti();
  return true;
}

}  // namespace game
