#pragma once
#include "engine/core/Component.h"

namespace game {

/// A hive on the board; in level mode 1 it releases its bees when knocked.
class beeHive : public ink::Component {
 public:
  ~beeHive() override;

  /// The hive has already released its bees (level mode 1).
  bool isOut = false;
};

}  // namespace game
