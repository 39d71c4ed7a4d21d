#pragma once
#include "engine/core/Component.h"

namespace ink {
class BoxCollider;
class Rigidbody;
}  // namespace ink

namespace game {

/// The dog's owner: cries on the first bee contact and dies on the third.
class master : public ink::Component {
 public:
  ~master() override;

  /// When true, bee contacts are not counted; only the template sets it.
  bool byBite = false;
  /// Looked up at the first frame.
  ink::BoxCollider* box = nullptr;
  /// Looked up at the first frame.
  ink::Rigidbody* body = nullptr;
  /// Has died.
  bool dieh = false;
  /// Counted bee contacts.
  int bitNum = 0;
};

}  // namespace game
