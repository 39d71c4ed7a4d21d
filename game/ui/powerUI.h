#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/platform/rewardCallback_Delegate.h"

namespace ink {
class FadeGroup;
}  // namespace ink

namespace game {

/// The stamina screen: a rewarded video adds 10 stamina points and raises the day's stamina level
/// (up to 3, where the stock stops refilling over time). Opened when the player wants to play with
/// no stamina. Registers as GameCentre::instance->PowerUI on its first frame.
class powerUI : public ink::Component {
 public:
  static constexpr int kTopLevel = 3;

  ink::Object* lvFrame = nullptr;      ///< level slots; child 0 of each is its reached mark
  ink::Object* rewordFrame = nullptr;  ///< hidden 1 s after an upgrade
  ink::Object* prograss1 = nullptr;
  ink::Object* prograss2 = nullptr;
  ink::Object* prograss3 = nullptr;
  /// Run once after an upgrade, then the screen closes.
  rewardCallback_Delegate getCallBack;
  /// Run once when the player declines.
  rewardCallback_Delegate closeCallBack;

  void showPowerUI();
  void videoGet();
  void noClick();
  void closePowerUI();

 protected:
  void start() override;

 private:
  void showLevel();
  [[nodiscard]] ink::FadeGroup* fade() const;
};

}  // namespace game
