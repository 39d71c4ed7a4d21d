#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/platform/rewardCallback_Delegate.h"

namespace ink {
class FadeGroup;
class Text;
}  // namespace ink

namespace game {

/// The in-game HUD: level number, goal, the star bar that follows the line, the hint and skip
/// buttons, the tutorials of three early levels, the result pictures and the stamina tip panel.
/// It never starts or ends a level: the battle controller, the map builder, the drawing controller
/// and the line call it. Wired as the root's GameUI by the scene builder (and on its first frame).
class gameUI : public ink::Component {
 public:
  // Scene references (set by the HUD's builder).
  ink::Object* nextBtn = nullptr;        ///< skip button; its child "logo" nudges sideways
  ink::Text* checkLabel = nullptr;       ///< the level number
  ink::Object* tipBtn1 = nullptr;        ///< hint button: child "logo" pulses, child "tip" is the reminder badge
  ink::Object* resoulFrame = nullptr;    ///< child 0 the win picture (a filled image), child 1 the lose picture
  ink::Object* guideFrame = nullptr;     ///< tutorial of level 1 of mode 0; child 1 is the hand
  ink::Object* guide2Frame = nullptr;    ///< tutorial of level 26 of mode 0; child 1 is the hand
  ink::Object* guide1Frame = nullptr;    ///< tutorial of level 1 of mode 1 (nothing moves)
  ink::Object* aimLabelFrame = nullptr;  ///< goal labels: 0 protect the dog from bees, 1 the bone, 2 the goal of mode 1, 3 no bees: keep the dog safe
  ink::Object* downFrame = nullptr;      ///< bottom bar
  ink::Object* starLineFrame = nullptr;  ///< star bar: "dark" holds the three lost-star markers, "mask/process" the bar
  ink::Object* coinTopFrame = nullptr;   ///< coin counter, hidden while a level is played
  ink::Object* PowerTip = nullptr;       ///< stamina tip panel

  // Layout the HUD's steps move to (design pixels; set by the HUD's builder).
  ink::Vec2 fullBarSize;           ///< size of the star bar's "mask/process" when full
  ink::Vec2 nextOutOfView;         ///< anchored position of the skip button before it slides in
  float nextInViewX = 0;           ///< anchored x the skip button slides to
  ink::Vec2 shortScreenDownFrame;  ///< anchored position of the bottom bar on screens shorter than 1:2

  /// Stars the current line still earns: 3, 2 or 1; the star win screen reads it.
  int32_t starNum = 3;

  /// Shows the HUD for the level the battle controller has just built.
  void showGameUI();
  /// Hides and deactivates the HUD (leaving a level for the level list).
  void hideGameUI();
  /// Fades the HUD out and hides the tutorials; the HUD stays active (after a win).
  void hiedGameUI();
  /// Full bar, three stars, no lost-star markers.
  void setStarLineFrame();
  /// Stars and bar for a line of `num` tenths of a world unit.
  void freshStarLine(int num);
  void showTipButton(bool isShow);
  /// `isFresh`: both pictures hidden; otherwise the win or the lose picture appears.
  void showResoulPIc(bool isWin, bool isFresh);
  /// Slides the skip button into view.
  void showNextBtn();
  /// Hides every tutorial and stops the hand loops.
  void hideGuideFrame();
  /// Spends a hint key and opens the hint picture; nothing without keys.
  void keyShowTip();
  /// Opens the hint picture after a rewarded video.
  void videoShowTip();
  /// The hint button: a key while there are keys, a video otherwise.
  void clickTip();
  void ShowTips();
  void CloseTips();

 protected:
  void start() override;

 private:
  void fixScreen();
  void setBtnAnim();
  void showGuideFrame0();
  void showGuideFrame1();
  void showGuideFrame2();
  void runGuideHand();
  void runGuideHand2();
  void chooseGuide();
  void freshTipCost();
  void openTipUI();
  [[nodiscard]] ink::FadeGroup* fade() const;
  [[nodiscard]] ink::Object* starChild(const char* path) const;

  // Built on the first video request and reused.
  rewardCallback_Delegate tipReward_;
};

}  // namespace game
