#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

/// The bubble gun of prop type 27; its first child is the barrel, which faces left in the template.
class bubbleGun_27 : public ink::Component {
 public:
  /// The bubble fired by the gun; set in the template.
  ink::Template PoPoPre;
  /// Direction letter given by initDiretion.
  std::string DirStr;

  /// Stores the direction letter and turns the barrel to face it ("L", "R", "U", "D"; others leave it).
  void initDiretion(const std::string& dirStr);
};

}  // namespace game
