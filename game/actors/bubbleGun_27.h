#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {

/// The bubble gun of prop type 27; its first child is the barrel, which faces left in the template.
/// From DrawOver on it fires a burst of 8 bubbles every 2 s (tween id "run") while the level is in play.
class bubbleGun_27 : public ink::Component {
 public:
  /// The bubble fired by the gun; set in the template.
  ink::Template PoPoPre;
  /// Direction letter given by initDiretion.
  std::string DirStr;

  /// Stores the direction letter and turns the barrel to face it ("L", "R", "U", "D"; others leave it).
  void initDiretion(const std::string& dirStr);
  /// DrawOver handler: starts the endless burst loop.
  void releasePoPo();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void burst(ink::Vec3 force, ink::Vec3 offset);
  void shot(ink::Vec3 force, ink::Vec3 offset);
};

}  // namespace game
