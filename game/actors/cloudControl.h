#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

/// The rain cloud of prop type 20: drops rain once the battle starts.
class cloudControl : public ink::Component {
 public:
  ~cloudControl() override;

  /// The rain drop; set in the template.
  ink::Template RanDrop;
};

}  // namespace game
