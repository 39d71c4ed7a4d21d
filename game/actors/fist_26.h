#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

/// The punching fist of prop type 26; its first child is the arm, which faces right in the template.
/// From DrawOver on it punches every 2.38 s (tween id "run").
class fist_26 : public ink::Component {
 public:
  /// Direction letter given by initDiretion.
  std::string DirStr;
  /// The punching block (carries fistKuai): the first child of the arm; set in the template.
  ink::Object* kuai = nullptr;

  /// Stores the direction letter, turns the arm to face it and gives the block its push direction.
  void initDiretion(const std::string& dirStr);
  /// DrawOver handler: starts the endless punch loop.
  void run();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace game
