#pragma once
#include "engine/core/Component.h"

namespace ink {
class AudioSource;
}  // namespace ink

namespace game {

/// A bubble; one whose object name begins with "2" is big, any other small.
class popo : public ink::Component {
 public:
  ~popo() override;

  /// The bubble has burst.
  bool hadBoom = false;
  /// Small bubble (bursts on any contact).
  bool minPoPo = false;
  /// Added when the bubble is created.
  ink::AudioSource* popoSound = nullptr;
};

}  // namespace game
