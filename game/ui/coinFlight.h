#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

/// Decoration for a payout: copies of a coin picture burst out at a start point and fly to a counter.
/// Lives on the screen whose children the coins become (the main menu, the star win screen).
class coinFlight : public ink::Component {
 public:
  static constexpr int kCoins = 8;

  /// One flying coin.
  ink::Template coinPre;
  /// Where the coins land: its world position when the flight starts.
  ink::Object* target = nullptr;

  /// Eight coins from world position `from`: each jumps by a random offset of -10..9 in 0.2 s,
  /// waits 0.1 s, flies to the target in 0.3 s and is destroyed.
  void fly(ink::Vec3 from);
};

}  // namespace game
