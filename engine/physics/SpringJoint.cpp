/*
 * Each setter only records what the spring should be and marks it dirty; the Box2D joint itself
 * stays untouched until PhysicsWorld next syncs. Changes to an anchor or to the connected body
 * also ask for the rest length to be measured again.
 */
#include "engine/physics/SpringJoint.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace ink {

namespace {
float nonNegative(float v, const SpringJoint& j, const char* what) {
  // NaN fails this comparison too, so it also ends as 0.
  if (v >= 0) return v;
  Log::warning("PHYSICS", "SpringJoint on \"" + j.object().name() + "\": " + what + " " + std::to_string(v) +
                              " is negative; using 0");
  return 0;
}
}  // namespace

SpringJoint::~SpringJoint() {
  if (physics_) physics_->remove(this);
}

void SpringJoint::awake() {
  if (PhysicsWorld* pw = world().services().physics) pw->add(this);
}

void SpringJoint::onDestroy() {
  if (physics_) physics_->remove(this);
}

void SpringJoint::setConnectedBody(Ref<Rigidbody> body) {
  connectedBody_ = body;
  // Kept apart from the reference, which alone could not tell a connected body that has died from
  // a joint meant for the world.
  hasConnectedBody_ = body.valid();
  needsMeasure_ = true;
  dirty_ = true;
}

void SpringJoint::setAnchor(Vec2 anchor) {
  anchor_ = anchor;
  needsMeasure_ = true;
  dirty_ = true;
}

void SpringJoint::setConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  needsMeasure_ = true;
  dirty_ = true;
}

void SpringJoint::setDistance(float distance) {
  distance_ = nonNegative(distance, *this, "distance");
  // Turned off so that a later measurement cannot replace the length given here.
  autoConfigureDistance_ = false;
  dirty_ = true;
}

void SpringJoint::setAutoConfigureDistance(bool on) {
  autoConfigureDistance_ = on;
  if (on) needsMeasure_ = true;
  dirty_ = true;
}

void SpringJoint::setFrequency(float hertz) {
  frequency_ = nonNegative(hertz, *this, "frequency");
  dirty_ = true;
}

void SpringJoint::setDampingRatio(float ratio) {
  dampingRatio_ = nonNegative(ratio, *this, "damping ratio");
  dirty_ = true;
}

}  // namespace ink
