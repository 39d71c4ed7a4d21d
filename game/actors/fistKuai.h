#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {
struct Contact;
}  // namespace ink

namespace game {

/// The punching block of the fist: pushes what it touches during the outward punch.
class fistKuai : public ink::Component {
 public:
  /// The block pushes what it touches (only during the outward punch).
  bool canForce = false;
  /// Unit push direction; zero until setDirForce sets it.
  ink::Vec3 dirForce{};

  /// Sets the push direction from a letter ("L", "R", "U", "D"; others keep it) and clears canForce.
  void setDirForce(const std::string& dirStr);

 protected:
  void onContactBegin(const ink::Contact& contact) override;
};

}  // namespace game
