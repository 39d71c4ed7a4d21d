#pragma once
#include "engine/core/Component.h"

namespace ink {
class AudioSource;
}  // namespace ink

namespace game {

/// The balloon of prop type 15, on the prop's child "qiqiu"; its child "tail" holds the spring.
class ballon_15 : public ink::Component {
 public:
  ~ballon_15() override;

  /// The balloon has burst.
  bool hadBoom = false;
  /// Added when the balloon is created.
  ink::AudioSource* ballonSound = nullptr;
};

}  // namespace game
