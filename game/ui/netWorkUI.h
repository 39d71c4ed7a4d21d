#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ink {
class FadeGroup;
}  // namespace ink

namespace game {

/// The no-network dialog: opens the device's network settings, or (after 2 s) quits the game.
/// Asks the platform for a network check on its first frame; the platform's NetworkNone opens it.
/// Registers as GameCentre::instance->NetWorkUI.
class netWorkUI : public ink::Component {
 public:
  ink::Object* noBtn = nullptr;  ///< the quit button

  void showNetWorkUI();
  void trueClick();
  void noClick();
  void closeNetWorkUI();

 protected:
  void start() override;

 private:
  [[nodiscard]] ink::FadeGroup* fade() const;
  bool open_ = false;
  int opening_ = 0;
};

}  // namespace game
