/*
 * Holds a body's settings and mirrors them into Box2D while a Box2D body exists. Setters store the
 * value and, where Box2D needs it at once, pass it on; motion getters read the live body and fall
 * back to stored or scene values. Forces and torques are collected here and consumed by
 * PhysicsWorld::step(). Whatever makes Box2D recompute mass must be followed by applyMass(), which
 * restores the chosen mass. Angles are degrees at this interface and radians inside Box2D.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace ink {

namespace {
b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_dynamicBody;
}

float nonNegative(float v, const char* what, const Rigidbody& rb) {
  // NaN fails this comparison too and becomes 0.
  if (v >= 0) return v;
  Log::warning("PHYSICS", std::string("Rigidbody on \"") + rb.object().name() + "\": " + what + " " +
                              std::to_string(v) + " is negative; using 0");
  return 0;
}
}  // namespace

const char* bodyTypeName(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return "static";
    case BodyType::Kinematic:
      return "kinematic";
    case BodyType::Dynamic:
      return "dynamic";
  }
  return "dynamic";
}

std::optional<BodyType> bodyTypeFromName(std::string_view name) {
  for (BodyType t : {BodyType::Static, BodyType::Kinematic, BodyType::Dynamic}) {
    // Compares against bodyTypeName(), so both directions share one spelling; the match is
    // case-sensitive.
    if (name == bodyTypeName(t)) return t;
  }
  Log::warning("PHYSICS", "unknown body type \"" + std::string(name) + "\" (static, kinematic or dynamic)");
  return std::nullopt;
}

Rigidbody::Rigidbody(BodyType type) : type_(type) {}

Rigidbody::~Rigidbody() {
  // Does nothing after onDestroy(), because remove() has cleared physics_ by then.
  if (physics_) physics_->remove(this);
}

void Rigidbody::awake() {
  // Without an installed simulation the component stays unregistered until a PhysicsWorld built
  // later adopts it.
  if (PhysicsWorld* pw = world().services().physics) pw->add(this);
}

void Rigidbody::onDestroy() {
  if (physics_) physics_->remove(this);
}

void Rigidbody::setType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (body_) {
    body_->SetType(toB2(type));
    // SetType() makes Box2D recompute mass from the fixtures, which would replace the configured
    // one.
    applyMass();
  }
}

void Rigidbody::setGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    Log::warning("PHYSICS", "Rigidbody on \"" + object().name() + "\": gravity scale is not finite; ignored");
    return;
  }
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body is not integrated, so it would ignore the new scale until something touched
    // it.
    body_->SetAwake(true);
  }
}

Vec2 Rigidbody::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_; }

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody::setMass(float mass) {
  // Written as a negated comparison so that NaN is refused as well.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::warning("PHYSICS", "Rigidbody on \"" + object().name() + "\": mass " + std::to_string(mass) +
                                " must be positive; keeping " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (body_) applyMass();
}

void Rigidbody::setLinearDamping(float damping) {
  linearDamping_ = nonNegative(damping, "linear damping", *this);
  if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody::setAngularDamping(float damping) {
  angularDamping_ = nonNegative(damping, "angular damping", *this);
  if (body_) body_->SetAngularDamping(angularDamping_);
}

void Rigidbody::setFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (body_) {
    body_->SetFixedRotation(fixed);
    // Box2D resets the mass data here.
    applyMass();
  }
}

void Rigidbody::setMaxSeparationSpeed(float unitsPerSecond) {
  if (!(unitsPerSecond >= 0) || !std::isfinite(unitsPerSecond)) {
    Log::warning("PHYSICS", "max separation speed " + std::to_string(unitsPerSecond) + " is not usable; no limit");
    unitsPerSecond = 0;
  }
  maxSeparationSpeed_ = unitsPerSecond;
}

void Rigidbody::setContinuous(bool on) {
  continuous_ = on;
  // Turning it on sets no flag here, because step() decides from the body's speed whether it needs
  // to be a bullet.
  if (body_ && !on) body_->SetBullet(false);
}

void Rigidbody::setSimulated(bool on) { simulated_ = on; }

// Calls add up until the next step, which applies the sum once and clears it, so a lasting force
// has to be added before every step.
void Rigidbody::addForce(Vec2 force) { pendingForce_ += force; }

void Rigidbody::addTorque(float torque) { pendingTorque_ += torque; }

void Rigidbody::addImpulse(Vec2 impulse) {
  if (type_ != BodyType::Dynamic) return;
  if (body_) {
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
  } else {
    // Without a body the impulse becomes a velocity change directly: an impulse of 6 on mass 2
    // adds 3 units per second.
    velocity_ += impulse / mass_;
  }
}

Vec2 Rigidbody::position() const {
  if (!body_) return object().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody::rotation() const {
  return body_ ? wrapDegrees(body_->GetAngle() * kRadToDeg) : PhysicsWorld::frameAngle(object());
}

Vec2 Rigidbody::worldCenterOfMass() const {
  if (!body_) return position();
  b2Vec2 c = body_->GetWorldCenter();
  return {c.x, c.y};
}

Vec2 Rigidbody::interpolatedPosition(float alpha) const {
  if (!body_) return position();
  // Alpha 0 gives the previous pose and 1 the current one; from x = 2 to x = 3, alpha 0.25 gives
  // 2.25.
  return previousPosition_ + (currentPosition_ - previousPosition_) * alpha;
}

float Rigidbody::interpolatedRotation(float alpha) const {
  if (!body_) return rotation();
  // Blends the raw radians and wraps afterwards, so wrapping cannot put a jump between the two
  // angles being blended.
  return wrapDegrees((previousAngle_ + (currentAngle_ - previousAngle_) * alpha) * kRadToDeg);
}

bool Rigidbody::isAwake() const { return body_ && body_->IsAwake(); }

// Sums area, first moment and inertia over the fixtures, then scales them to mass_. Bodies that
// are not dynamic return early, since Box2D gives them no mass.
void Rigidbody::applyMass() {
  massDirty_ = false;
  if (!body_ || type_ != BodyType::Dynamic) return;
  // Unit-density mass data gives the centroid and the shape of the inertia; the mass itself is ours.
  float area = 0;
  b2Vec2 moment(0, 0);
  float inertia = 0;
  auto accumulate = [&](bool withSensors) {
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor() && !withSensors) continue;
      const b2MassData md = unitMass(*f->GetShape());
      area += md.mass;
      moment += md.mass * md.center;
      inertia += md.I;
    }
  };
  accumulate(false);
  // A body made of sensors alone still gets its centre and inertia from their shapes; sensors are
  // ignored once a solid fixture has area.
  if (area <= 1e-9f) {
    area = 0;
    moment.SetZero();
    inertia = 0;
    accumulate(true);
  }
  b2MassData out;
  out.mass = mass_;
  if (area > 1e-9f) {
    b2Vec2 c = (1.0f / area) * moment;
    // Parallel axis theorem: the inertia is moved from the body origin to the centroid, scaled by
    // mass per area, then moved back, because SetMassData() expects it about the origin. A unit
    // square centred at (1, 0) has inertia 7/6; at mass 3 that gives 1/6 * 3 + 3 = 3.5.
    float centroidInertia = inertia - area * b2Dot(c, c);
    out.center = c;
    out.I = centroidInertia * (mass_ / area) + mass_ * b2Dot(c, c);
  } else {
    // No area (bare segments or no fixtures): treat the body as a solid box over its fixtures' bounds.
    b2AABB box;
    bool any = false;
    // Mass data is in body coordinates, so the bounds are taken without the body's pose.
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB b;
        f->GetShape()->ComputeAABB(&b, identity, i);
        if (any) {
          box.Combine(b);
        } else {
          box = b;
          any = true;
        }
      }
    }
    // With no fixtures a 1 by 1 box at the origin stands in, so mass 3 gives an inertia of 0.5 and
    // the body can still turn.
    b2Vec2 extent = any ? box.upperBound - box.lowerBound : b2Vec2(1, 1);
    b2Vec2 c = any ? box.GetCenter() : b2Vec2(0, 0);
    out.center = c;
    out.I = mass_ * (extent.x * extent.x + extent.y * extent.y) / 12.0f + mass_ * b2Dot(c, c);
  }
  // Box2D would keep the origin's velocity as the centre moves; a rebuilt shape must not kick the body.
  b2Vec2 v = body_->GetLinearVelocity();
  // With fixed rotation set, Box2D ignores the inertia passed here and the body does not turn.
  body_->SetMassData(&out);
  body_->SetLinearVelocity(v);
}

}  // namespace ink
