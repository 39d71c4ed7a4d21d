#pragma once
#include "engine/core/Component.h"

namespace game {

/// A rain drop: gone shortly after its first contact.
class rainDropControl : public ink::Component {
 public:
  ~rainDropControl() override;

  /// The drop has hit something.
  bool hadOver = false;
};

}  // namespace game
