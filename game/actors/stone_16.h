#pragma once
#include "engine/core/Component.h"

namespace ink {
class AudioSource;
}  // namespace ink

namespace game {

/// The stone of prop type 16: crumbles 2 s after the first touch by anything but a bee.
class stone_16 : public ink::Component {
 public:
  ~stone_16() override;

  /// The stone has started to crumble.
  bool isBreak = false;
  /// Added at the stone's first frame.
  ink::AudioSource* stoneSound = nullptr;
};

}  // namespace game
