#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/time/Tween.h"

namespace ink {
class FadeGroup;
class Text;
}  // namespace ink

namespace game {

class coinFlight;

/// The star win screen after a won level: pays the level's stamina point, records the stars and
/// unlocks the next level, pays 20 coins, offers the coin multiplier roulette and, below three
/// stars, the three-star video; then the next level, the same level again, or back. Opened once per
/// won level by the skin reward dialog. Registers as GameCentre::instance->win2UI on its first frame.
class win2UI : public ink::Component {
 public:
  // Layout references (set by the screen's builder).
  ink::Text* chgeckNum = nullptr;           ///< the level label
  ink::Object* starsFrame = nullptr;        ///< the three stars of the result, children 0..2
  ink::Object* nextBtn = nullptr;
  ink::Object* againBtn = nullptr;
  ink::Object* backBtn = nullptr;
  ink::Object* videoBtn = nullptr;          ///< stops the roulette and asks for the multiplier video
  ink::Object* StarGetFrame = nullptr;      ///< three-star offer: child "nobtn", child "di" with three markers
  ink::Object* shanStars = nullptr;         ///< twinkle overlay
  ink::Object* coinTopFrame = nullptr;      ///< coin counter shown with the screen; child "num"
  ink::Object* videoNumFrame = nullptr;     ///< the roulette; child "tiao" is the pointer
  coinFlight* coinFly = nullptr;            ///< the coin flight to the menu's coin counter

  /// Coins per reward unit.
  int32_t rewordCoin = 20;

  /// The multiplier under the roulette pointer at anchored x: 2, 3, 4 or 5.
  [[nodiscard]] static int multiplierAt(float x);
  /// True from the opening of the screen until it is hidden.
  [[nodiscard]] bool isShown() const { return shown_; }

  /// Opens the screen for the level just won; does nothing for a win it has already shown.
  void showWin2UI();
  /// Shows the next button 2 s later (also when the platform reports an interstitial is over).
  void showNextBtn();
  void videoCoinClick();
  void videoGetStar();
  void closeStarGetF();
  void nextGame();
  void againGame();
  void backMain();
  void backCheckUI();
  void hideWin2UI();
  /// Pays `num` × rewordCoin coins and saves.
  void getReword(int num);
  void CloseTips();

 protected:
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  void starsShan();
  void starStep();
  void decisionStep();
  void runVideoNum();
  void stopNumRun();
  void showStartGetF(int starNum);
  void showPPFly();
  /// Runs `fn` after `seconds` unless the screen was hidden or opened again meanwhile.
  void later(float seconds, std::function<void()> fn);
  [[nodiscard]] ink::FadeGroup* fade() const;

  int level_ = 0;
  int stars_ = 0;
  int best_ = 0;
  bool shown_ = false;
  // The battle's win count at the last opening, and a count of openings and hidings.
  int shownWin_ = 0;
  int opening_ = 0;
  ink::Ref<ink::Sequence> main_;
};

}  // namespace game
