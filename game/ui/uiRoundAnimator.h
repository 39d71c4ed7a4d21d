#pragma once
#include "engine/core/Component.h"

namespace game {

/// Turns its element for ever, +180 degrees a second at an even pace (a turn every 2 s).
class uiRoundAnimator : public ink::Component {
 protected:
  void start() override;
};

/// Pulses its element for ever: to 1.1 over 0.2 s, back to 1 over 0.2 s, a 0.1 s pause.
class breathBtn : public ink::Component {
 protected:
  void start() override;
};

}  // namespace game
