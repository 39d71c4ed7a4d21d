#pragma once
#include "engine/core/Component.h"

namespace game {

/// The saw of prop type 25; its blade is the first child.
class saw_25 : public ink::Component {
 public:
  ~saw_25() override;
};

}  // namespace game
