#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

/// The rain cloud of prop type 20: from the battle's start it drops a rain drop every 0.2 s
/// (tween id "dropRain") somewhere in the band 0.2 to 1.8 right of its origin, for as long as it exists.
class cloudControl : public ink::Component {
 public:
  ~cloudControl() override;

  /// The rain drop; set in the template.
  ink::Template RanDrop;

  /// Drops one rain drop 0.2 s from now, then keeps raining.
  void DropRain();

 protected:
  void onDestroy() override;

 private:
  void dropOne();
};

}  // namespace game
