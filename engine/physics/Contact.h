#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ink {

class Rigidbody;
class Collider;

/// What a contact hook receives: the other side of the touch, seen from the receiving collider.
/// `other` is the other collider's rigidbody object when it has one, else the other collider's object.
struct Contact {
  /// The other object (its rigidbody's object when attached, else its collider's object).
  Ref<Object> other;
  /// Tag of `other` when the contact was reported.
  std::string otherTag;
  /// Layer of `other` when the contact was reported.
  int otherLayer = 0;
  /// The other collider's rigidbody, empty for a collider on its own static body.
  Ref<Rigidbody> otherBody;
  /// The other collider.
  Ref<Collider> otherCollider;
  /// The receiving side's own collider.
  Ref<Collider> collider;
  /// World point of the touch (average of the manifold points; a closest point for triggers).
  Vec2 point;
  /// Unit normal pointing from the other object toward this one.
  Vec2 normal;
  /// Velocity of the other side minus this side's at `point`; for Begin, taken before the step solved it.
  Vec2 relativeVelocity;
};

}  // namespace ink
