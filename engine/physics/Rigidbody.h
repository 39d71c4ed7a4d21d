#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace ink {

class PhysicsWorld;

/// How a body moves: static never moves, kinematic follows its velocity, dynamic feels forces.
enum class BodyType { Static, Kinematic, Dynamic };

/// "static", "kinematic" or "dynamic".
const char* bodyTypeName(BodyType type);
/// The body type with this name, or nullopt (with a log line).
std::optional<BodyType> bodyTypeFromName(std::string_view name);

/// A simulated body for its object and the colliders below it (down to the next Rigidbody).
/// The Box2D body is created at the first sync at the object's world pose; after each step a
/// dynamic or kinematic body writes its pose back to the object. Moving the object moves the body.
class Rigidbody final : public Component {
 public:
  /// A body of the given type (dynamic by default) with mass 1.
  explicit Rigidbody(BodyType type = BodyType::Dynamic);
  /// Destroys the body; its colliders are left without fixtures until the next sync rehomes them.
  ~Rigidbody() override;

  /// Current body type.
  [[nodiscard]] BodyType type() const { return type_; }
  /// Changes the body type (mass is reapplied).
  void setType(BodyType type);
  /// Name of the current body type.
  [[nodiscard]] const char* bodyTypeName() const { return ink::bodyTypeName(type_); }

  /// Multiplier on world gravity; 0 floats, negative rises.
  [[nodiscard]] float gravityScale() const { return gravityScale_; }
  /// Sets the gravity multiplier.
  void setGravityScale(float scale);

  /// Linear velocity in units per second.
  [[nodiscard]] Vec2 velocity() const;
  /// Sets the linear velocity (wakes the body).
  void setVelocity(Vec2 v);
  /// Angular velocity in degrees per second, counter-clockwise.
  [[nodiscard]] float angularVelocity() const;
  /// Sets the angular velocity in degrees per second.
  void setAngularVelocity(float degreesPerSecond);

  /// Explicit mass (1 by default), independent of collider sizes.
  [[nodiscard]] float mass() const { return mass_; }
  /// Sets the mass; non-positive or non-finite values are logged and ignored.
  void setMass(float mass);
  /// Linear damping ("drag").
  [[nodiscard]] float linearDamping() const { return linearDamping_; }
  /// Sets linear damping (negative is logged and clamped to 0).
  void setLinearDamping(float damping);
  /// Angular damping.
  [[nodiscard]] float angularDamping() const { return angularDamping_; }
  /// Sets angular damping (negative is logged and clamped to 0).
  void setAngularDamping(float damping);
  /// Whether the body never rotates.
  [[nodiscard]] bool fixedRotation() const { return fixedRotation_; }
  /// Locks or frees rotation.
  void setFixedRotation(bool fixed);
  /// Whether continuous collision also runs against other moving bodies (Box2D bullet) in the steps
  /// the body moves farther than PhysicsWorld::kContinuousTravel; slower, plain contacts stop it.
  [[nodiscard]] bool continuous() const { return continuous_; }
  /// Turns continuous collision against moving bodies on or off.
  void setContinuous(bool on);
  /// Fastest the solver may push the body out of a deep overlap, units per second (0: no limit).
  [[nodiscard]] float maxSeparationSpeed() const { return maxSeparationSpeed_; }
  /// Sets the limit; a body made overlapping a solid then eases out of it instead of jumping clear.
  void setMaxSeparationSpeed(float unitsPerSecond);
  /// Whether the body takes part in the simulation (false: disabled, no contacts).
  [[nodiscard]] bool simulated() const { return simulated_; }
  /// Takes the body in or out of the simulation.
  void setSimulated(bool on);

  /// Adds a force (newtons) at the centre of mass for the next step only.
  void addForce(Vec2 force);
  /// Adds a torque for the next step only.
  void addTorque(float torque);
  /// Changes velocity at once by impulse / mass.
  void addImpulse(Vec2 impulse);

  /// World position of the body (the object's while no body exists yet).
  [[nodiscard]] Vec2 position() const;
  /// World rotation of the body in degrees (the object's while no body exists yet).
  [[nodiscard]] float rotation() const;
  /// World centre of mass (the position while no body exists yet).
  [[nodiscard]] Vec2 worldCenterOfMass() const;
  /// Position between the previous and the latest step, for drawing; alpha from PhysicsWorld::interpolationAlpha.
  [[nodiscard]] Vec2 interpolatedPosition(float alpha) const;
  /// Rotation in degrees between the previous and the latest step.
  [[nodiscard]] float interpolatedRotation(float alpha) const;
  /// Whether the body is awake (false while asleep or not yet created).
  [[nodiscard]] bool isAwake() const;
  /// Whether the Box2D body exists (created at the first sync).
  [[nodiscard]] bool hasBody() const { return body_ != nullptr; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  void applyMass();

  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  // Unique per created b2Body, so joints notice a rebuilt body even at a reused address.
  uint64_t bodyId_ = 0;
  BodyType type_;
  float gravityScale_ = 1;
  float mass_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool continuous_ = false;
  float maxSeparationSpeed_ = 0;
  // Centre of mass and angle before the current step, for the separation limit.
  Vec2 stepStartCentre_{};
  float stepStartAngle_ = 0;
  bool simulated_ = true;
  bool massDirty_ = true;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  Vec2 pendingForce_{};
  float pendingTorque_ = 0;
  // Object pose as last written or synced; a difference means someone moved the object.
  Vec2 syncedPosition_{};
  float syncedRotation_ = 0;
  // The object's world position and frame angle as of the pose clock's poseMemoStamp_: each sync
  // and write-back would otherwise work them out through the whole parent chain.
  uint64_t poseMemoStamp_ = 0;
  Vec2 poseMemoPosition_{};
  float poseMemoRotation_ = 0;
  // Body pose after the previous and the latest step (radians for rotation).
  Vec2 previousPosition_{}, currentPosition_{};
  float previousAngle_ = 0, currentAngle_ = 0;
};

}  // namespace ink
