#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ink {
class FadeGroup;
}  // namespace ink

namespace game {

/// The rate-the-game dialog: five stars to choose from, a confirm button that opens the store's
/// rating page once a star is chosen, and a close button. Registers as GameCentre::instance->ScoreUI.
class scoreUI : public ink::Component {
 public:
  ink::Object* lightStarGroup = nullptr;  ///< five lit stars, children 0..4
  ink::Object* shanStartGroup = nullptr;  ///< blinking stars (a fade group)
  ink::Object* trueBtn = nullptr;

  /// The chosen rating 1..5; 0 before a choice.
  int32_t score = 0;

  void showScoreUI();
  /// Star `num` (0..4) chosen: stars 0..num lit.
  void starClick(int num);
  void trueClick();
  void closeFrame();

 protected:
  void awake() override;
  void start() override;

 private:
  void lightStars(int count);
  void setConfirmable(bool on);
  [[nodiscard]] ink::FadeGroup* fade() const;
};

}  // namespace game
