#pragma once
// Internal to the physics world: Box2D's contact callbacks, recorded as events for after the step.
#include <box2d/box2d.h>

#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"

namespace ink {

struct PhysicsWorld::PairEvent {
  ContactKind kind;
  Ref<Collider> a, b;
  Vec2 point;
  // From a toward b.
  Vec2 normal;
  Vec2 velocityA, velocityB;
};

class PhysicsWorld::Listener final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(PhysicsWorld& pw) : pw_(pw) {}

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  static ColliderPair ordered(Collider* a, Collider* b) {
    return std::less<>()(a, b) ? ColliderPair{a, b} : ColliderPair{b, a};
  }

 private:
  PhysicsWorld& pw_;
};

}  // namespace ink
