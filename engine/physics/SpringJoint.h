#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Joint;

namespace ink {

class PhysicsWorld;
class Rigidbody;

/// A damped spring from this object's Rigidbody to another body or to a fixed world point.
/// It can stretch and compress around its rest distance; frequency 0 makes it a rigid rod.
/// Rebuilt by the next sync whenever a parameter or either body changes.
class SpringJoint : public Component {
 public:
  /// Anchored to the world at the origin until told otherwise.
  SpringJoint() = default;
  /// Destroys the Box2D joint.
  ~SpringJoint() override;

  /// The other body; empty means anchored to the world at connectedAnchor.
  [[nodiscard]] Ref<Rigidbody> connectedBody() const { return connectedBody_; }
  /// Connects to another body (nullptr: to the world); once that body dies the spring is gone.
  void setConnectedBody(Ref<Rigidbody> body);
  /// Anchor in this object's local frame.
  [[nodiscard]] Vec2 anchor() const { return anchor_; }
  /// Sets the anchor in this object's local frame.
  void setAnchor(Vec2 anchor);
  /// Anchor in the connected body's object frame, or a world point without a connected body.
  [[nodiscard]] Vec2 connectedAnchor() const { return connectedAnchor_; }
  /// Sets the connected anchor.
  void setConnectedAnchor(Vec2 anchor);
  /// Rest length; measured when the joint is built while autoConfigureDistance is on.
  [[nodiscard]] float distance() const { return distance_; }
  /// Sets the rest length and turns autoConfigureDistance off (negative is logged and clamped to 0).
  void setDistance(float distance);
  /// Whether the rest length is measured between the anchors when the joint is (re)connected.
  [[nodiscard]] bool autoConfigureDistance() const { return autoConfigureDistance_; }
  /// Turns measuring the rest length on or off.
  void setAutoConfigureDistance(bool on);
  /// Oscillation frequency in hertz (2 by default; 0 makes the spring rigid).
  [[nodiscard]] float frequency() const { return frequency_; }
  /// Sets the frequency (negative is logged and clamped to 0).
  void setFrequency(float hertz);
  /// Damping ratio, 0 (none) to 1 (critical); 0.5 by default.
  [[nodiscard]] float dampingRatio() const { return dampingRatio_; }
  /// Sets the damping ratio (negative is logged and clamped to 0).
  void setDampingRatio(float ratio);
  /// Whether the Box2D joint currently exists.
  [[nodiscard]] bool hasJoint() const { return joint_ != nullptr; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* physics_ = nullptr;
  b2Joint* joint_ = nullptr;
  Ref<Rigidbody> connectedBody_;
  bool hasConnectedBody_ = false;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  float distance_ = 0;
  bool autoConfigureDistance_ = true;
  float frequency_ = 2;
  float dampingRatio_ = 0.5f;
  bool dirty_ = true;
  bool needsMeasure_ = true;
  // What the joint was built from, compared at every sync.
  uint64_t builtBodyA_ = 0, builtBodyB_ = 0;
  float builtMassA_ = 0, builtMassB_ = 0;
};

}  // namespace ink
