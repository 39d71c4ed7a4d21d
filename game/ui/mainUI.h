#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/platform/rewardCallback_Delegate.h"

namespace ink {
class Button;
class FadeGroup;
class RectTransform;
class Text;
}  // namespace ink

namespace game {

class coinFlight;

/// The home screen: coin, stamina and chest counters, a play and a level-grid button per level mode,
/// the mode unlock offer, the daily chest, currency videos, the sound switch, the home-screen shortcut
/// and the information panels. Every other screen comes back here through showMainUI. Registers as
/// GameCentre::instance->mainUI on its first frame.
class mainUI : public ink::Component {
 public:
  // Layout references (set by the menu's builder).
  ink::Object* keyTop = nullptr;
  ink::Object* coinTop = nullptr;     ///< child "num": the coin text; the coins fly here
  ink::Object* addDeskBtn = nullptr;  ///< child "bubble": the reminder badge
  ink::Object* voiceBtn = nullptr;    ///< child 1: the sound-off mark
  ink::Object* powerTop = nullptr;    ///< children "num" (stamina) and "time" (recovery count-down)
  ink::Object* unLockFrame = nullptr;
  ink::Object* beeUnlockFrame = nullptr;
  ink::Object* agreeFrame = nullptr;
  ink::Object* phoneFrame = nullptr;
  ink::RectTransform* downFrame = nullptr;  ///< bottom buttons, moved down on tall screens
  ink::Object* boxBtn = nullptr;            ///< children "guang", "coin" (with "num") and "time"
  coinFlight* coinFly = nullptr;            ///< the coin flight (its template is the menu's coinPre)
  ink::Text* tipF = nullptr;                ///< on-screen message log
  ink::Object* YhysPanel = nullptr;
  ink::Object* ModelUnlock = nullptr;
  ink::Object* UnlockModelBtn = nullptr;
  /// Per level mode, the lock mark of its card, shown while the mode is locked.
  std::vector<ink::Object*> modeLocks;

  void showMainUI();
  void hideMainUI();
  /// Plays mode `type` from its current level; the stamina screen without stamina, the offer when locked.
  void startGameClick(int type);
  /// Opens the level grid of mode `type`; a locked mode shows the unlock offer instead.
  void showCheck(int type);
  /// Shows the mode unlock offer when `unlock` is 1, hides it otherwise.
  void UnlockModel(int unlock);
  void videoUnlcokCheckType();
  void showBeeUnLockFrame();
  void hideBeeUnLockFrame();
  void hideUnlockFrame();
  void showAgreeFrame();
  void hideAgreeFrame();
  void showPhoneFrame();
  void hidePhoneFrame();
  void YhysClick();
  void CloseYhys();
  void videoGetKey();
  void videoGetCoinClick();
  /// Makes the chest openable (the chest count-down has ended).
  void showBoxOpen();
  /// Puts the chest back for a new day: shown, counting down, not yet openable.
  void freshBox();
  void openBoxCLick();
  /// The coin flight from world position `pos` to the coin counter.
  void showPPFly(ink::Vec3 pos);
  void changeVoice();
  void AddDeskTop();
  void moreGameClick();
  void showSkinUI();
  /// Hides the HUD's stamina tip.
  void CloseTips();
  /// Puts `msg` on top of the message log.
  void showLogTip(const std::string& msg);
  /// The offer's video: unlocks the mode last tapped and plays it.
  void unlockModeByVideo();

  /// Seconds as the count-downs show them: 67 reads 1:07, 600 reads 10:00.
  [[nodiscard]] static std::string countDownText(int seconds);
  /// Where mode `mode` starts: its furthest record, within the mode's table, and at least 1.
  [[nodiscard]] static int startLevel(int mode);

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override;

 private:
  void fitDownFrame();
  void freshVoiceMark();
  void showOffer();
  void startMode(int mode);
  [[nodiscard]] ink::FadeGroup* fade() const;

  // The layout's own height of the bottom group, so fitting again after a resize does not compound.
  float downFrameY_ = 0;
  bool downFrameRead_ = false;
};

}  // namespace game
