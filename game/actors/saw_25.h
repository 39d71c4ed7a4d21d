#pragma once
#include "engine/core/Component.h"

namespace game {

/// The saw of prop type 25; its blade is the first child, spun once a turn every 2 s from DrawOver
/// on (tween id "run").
class saw_25 : public ink::Component {
 public:
  ~saw_25() override;

  /// DrawOver handler: starts the endless spin.
  void run();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace game
