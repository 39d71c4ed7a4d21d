#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ink {
class FadeGroup;
}  // namespace ink

namespace game {

/// The hint dialog: the solution picture of the level being played. Drawing pauses while it is up.
/// Registers as GameCentre::instance->TipUI on its first frame.
class TipUI : public ink::Component {
 public:
  ink::Object* tipPic = nullptr;  ///< image of the hint picture
  ink::Object* noBtn = nullptr;   ///< the close button, pressable 1 s after opening

  /// The hint picture of level `level` of mode `mode` ("hint_<mode>_<level>").
  [[nodiscard]] static std::string hintSprite(int mode, int level);

  void showTipUI();
  /// Closes the dialog and gives the battle back the state it had when the dialog opened.
  void hideTipUI();

 protected:
  void start() override;

 private:
  [[nodiscard]] ink::FadeGroup* fade() const;
  bool open_ = false;
  bool battleWasOn_ = false;
  int opening_ = 0;
};

}  // namespace game
