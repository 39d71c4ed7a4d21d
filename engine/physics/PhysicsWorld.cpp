/*
 * Runs a Box2D simulation in fixed steps for the components registered with it. The add()
 * overloads link a component to this world and list it without creating Box2D objects, while
 * remove() undoes both sides, because the lists hold raw pointers. advance() turns frame time into
 * step() calls, and step() syncs the scene, applies pending forces, lets Box2D solve, bounds the
 * push on overlapping bodies, then writes poses back and runs contact hooks. That order matters,
 * since the limiter needs poses from before the solve and must finish before the write-back.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RoundedSegmentContact.h"
#include "engine/physics/SpringJoint.h"

namespace ink {

PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), b2_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
  installRoundedSegmentContacts();
  b2_->SetContactListener(listener_.get());
  b2_->SetContactFilter(listener_.get());
  b2BodyDef def;
  // A default body definition is static at the origin. This body belongs to no component, which is
  // why bodyCount() subtracts one.
  ground_ = b2_->CreateBody(&def);
  // The first simulation installed stays the service; a later one for the same World leaves it
  // alone, and the destructor clears the slot just when it still points here.
  if (!world.services().physics) world.services().physics = this;
  for (Object* root : world.rootObjects()) adoptExisting(*root);
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the simulation: leave them without Box2D objects instead of dangling.
  for (Rigidbody* rb : bodies_) {
    rb->physics_ = nullptr;
    rb->body_ = nullptr;
  }
  for (Collider* c : colliders_) {
    c->physics_ = nullptr;
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->host_ = nullptr;
  }
  for (SpringJoint* j : joints_) {
    j->physics_ = nullptr;
    j->joint_ = nullptr;
  }
  if (world_ && world_->services().physics == this) world_->services().physics = nullptr;
  // Members are destroyed in reverse order of declaration, so listener_ would go before b2_.
  // Resetting here ends the Box2D world while the listener it points to still exists.
  b2_.reset();
}

// Walks the tree depth first. Components already linked to a simulation are skipped by add(), so
// none is listed twice.
void PhysicsWorld::adoptExisting(Object& object) {
  for (auto& comp : object.components()) {
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) add(rb);
    if (auto* c = dynamic_cast<Collider*>(comp.get())) add(c);
    if (auto* j = dynamic_cast<SpringJoint*>(comp.get())) add(j);
  }
  for (Object* child : object.children()) adoptExisting(*child);
}

void PhysicsWorld::add(Rigidbody* body) {
  if (body->physics_) return;
  body->physics_ = this;
  bodies_.push_back(body);
}

void PhysicsWorld::add(Collider* collider) {
  if (collider->physics_) return;
  collider->physics_ = this;
  // Marks the collider as needing work at the next sync, even if it was clean when it left an
  // earlier simulation.
  collider->dirty_ = true;
  colliders_.push_back(collider);
}

void PhysicsWorld::add(SpringJoint* joint) {
  if (joint->physics_) return;
  joint->physics_ = this;
  joint->dirty_ = true;
  joints_.push_back(joint);
}

// Must run before DestroyBody(), because it reads the bodies through joints that call frees.
// Clearing joint_ also keeps remove(SpringJoint*) from destroying the same joint again.
void PhysicsWorld::forgetBody(b2Body* body) {
  // Box2D destroys the body's joints with it.
  for (SpringJoint* j : joints_) {
    if (j->joint_ && (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body)) j->joint_ = nullptr;
  }
}

void PhysicsWorld::remove(Rigidbody* body) {
  if (body->physics_ != this) return;
  for (Collider* c : colliders_) {
    if (c->host_ != body) continue;
    // The fixtures go with the body; the collider finds a new home at the next sync.
    c->fixtures_.clear();
    c->host_ = nullptr;
    c->dirty_ = true;
  }
  if (body->body_) {
    forgetBody(body->body_);
    b2_->DestroyBody(body->body_);
    body->body_ = nullptr;
  }
  std::erase(bodies_, body);
  body->physics_ = nullptr;
}

void PhysicsWorld::remove(Collider* collider) {
  if (collider->physics_ != this) return;
  // Fixtures go first, while the body that carries them still exists.
  destroyFixtures(*collider);
  if (collider->ownBody_) {
    b2_->DestroyBody(collider->ownBody_);
    collider->ownBody_ = nullptr;
  }
  // The map is keyed by raw pointers, so pairs with this collider on either side must leave with
  // it or they would outlast the component.
  std::erase_if(touching_,
                [collider](const auto& kv) { return kv.first.first == collider || kv.first.second == collider; });
  std::erase(colliders_, collider);
  collider->host_ = nullptr;
  collider->physics_ = nullptr;
}

void PhysicsWorld::remove(SpringJoint* joint) {
  if (joint->physics_ != this) return;
  // joint_ is already null when one of the joined bodies was removed first, since Box2D destroyed
  // the joint with it.
  if (joint->joint_) {
    b2_->DestroyJoint(joint->joint_);
    joint->joint_ = nullptr;
  }
  std::erase(joints_, joint);
  joint->physics_ = nullptr;
}

void PhysicsWorld::step() {
  if (stepping_) {
    Log::warning("PHYSICS", "step() called from a contact hook; ignored");
    return;
  }
  // Stays set until the contact hooks have run, so a hook that calls step() meets the check above
  // instead of re-entering the solver.
  stepping_ = true;
  syncTransforms();
  for (Rigidbody* rb : bodies_) {
    if (rb->body_ && rb->type_ == BodyType::Dynamic) {
      // A zero force is not passed on, because the call wakes the body and would keep resting
      // bodies from sleeping.
      if (rb->pendingForce_.lengthSquared() > 0) rb->body_->ApplyForceToCenter(toB2(rb->pendingForce_), true);
      if (rb->pendingTorque_ != 0) rb->body_->ApplyTorque(rb->pendingTorque_, true);
      if (rb->continuous_) {
        // With a 0.02 s step and 0.05 units of travel, the bullet flag goes on above 2.5 units per
        // second and off again at or below it.
        bool fast = rb->body_->GetLinearVelocity().Length() * kFixedStep > kContinuousTravel;
        if (rb->body_->IsBullet() != fast) rb->body_->SetBullet(fast);
      }
    }
    // Cleared for bodies that are not dynamic too, so forces added to a static body do not pile up
    // and fire when its type changes.
    rb->pendingForce_ = {};
    rb->pendingTorque_ = 0;
  }
  events_.clear();
  begunThisStep_.clear();
  startSeparationLimits();
  b2_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
  // Must come before limitSeparation(), whose overlap test skips disabled contacts.
  for (b2Contact* c : heldThisStep_) c->SetEnabled(true);
  heldThisStep_.clear();
  ++stepCount_;
  limitSeparation();
  writeBack();
  collectStays();
  dispatchContacts();
  stepping_ = false;
}

namespace {
// Deeper than a resting contact sinks (about one slop): the bodies were made overlapping.
constexpr float kDeepOverlap = 3 * b2_linearSlop;

// Judged at the body's pose before the step: afterwards the solver has already pushed it out.
bool deeplyOverlapping(b2Body* body, const b2Transform& before) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (!c->IsTouching() || !c->IsEnabled() || fa->IsSensor() || fb->IsSensor()) continue;
    const b2Transform& xfA = fa->GetBody() == body ? before : fa->GetBody()->GetTransform();
    const b2Transform& xfB = fb->GetBody() == body ? before : fb->GetBody()->GetTransform();
    b2WorldManifold wm;
    wm.Initialize(c->GetManifold(), xfA, fa->GetShape()->m_radius, xfB, fb->GetShape()->m_radius);
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
      if (wm.separations[i] < -kDeepOverlap) return true;
    }
  }
  return false;
}

// Farthest reach of the body's fixtures from its centre of mass.
float reach(b2Body* body) {
  float r = 0;
  b2Vec2 centre = body->GetWorldCenter();
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB box = f->GetAABB(child);
      for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                            b2Vec2(box.upperBound.x, box.lowerBound.y)}) {
        r = std::max(r, (corner - centre).Length());
      }
    }
  }
  return r;
}
}  // namespace

void PhysicsWorld::startSeparationLimits() {
  limited_.clear();
  for (Rigidbody* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->maxSeparationSpeed_ <= 0 || !b || !b->IsEnabled() || rb->type_ != BodyType::Dynamic) continue;
    // The centre of mass is stored, not the origin, because Box2D moves the centre by the velocity
    // and turns the body about it.
    rb->stepStartCentre_ = toInk(b->GetWorldCenter());
    rb->stepStartAngle_ = b->GetAngle();
    limited_.push_back(rb);
  }
}

void PhysicsWorld::limitSeparation() {
  // Box2D's position solver moves overlapping bodies apart by up to 0.2 units an iteration, which
  // throws a body made inside a solid across the board; the limited ones keep their velocity's move
  // and only a bounded part of the solver's push.
  for (Rigidbody* rb : limited_) {
    b2Body* b = rb->body_;
    b2Rot startRot(rb->stepStartAngle_);
    // Recovers the origin from the stored centre: origin = centre - rotated local centre.
    b2Transform before(toB2(rb->stepStartCentre_) - b2Mul(startRot, b->GetLocalCenter()), startRot);
    if (!deeplyOverlapping(b, before)) continue;
    const float limit = rb->maxSeparationSpeed_ * kFixedStep;
    // The velocity after the solve is the one Box2D moved the body with, so what remains beyond
    // this prediction is mostly the position solver's push.
    Vec2 expected = rb->stepStartCentre_ + toInk(b->GetLinearVelocity()) * kFixedStep;
    float expectedAngle = rb->stepStartAngle_ + b->GetAngularVelocity() * kFixedStep;
    Vec2 push = toInk(b->GetWorldCenter()) - expected;
    float turn = b->GetAngle() - expectedAngle;
    float pushLength = push.length();
    // Bounds the turn so the farthest point moves about as far as the linear limit allows. The
    // floor of 0.1 avoids dividing by zero for tiny bodies.
    float turnLimit = limit / std::max(reach(b), 0.1f);
    if (pushLength <= limit && std::fabs(turn) <= turnLimit) continue;
    // At a separation speed of 2 the limit is 0.04 units, so a push of 0.2 is scaled by 0.2 to
    // 0.04 and keeps its direction.
    if (pushLength > limit) push = push * (limit / pushLength);
    turn = std::clamp(turn, -turnLimit, turnLimit);
    float angle = expectedAngle + turn;
    b2Rot rot(angle);
    b->SetTransform(toB2(expected + push) - b2Mul(rot, b->GetLocalCenter()), angle);
  }
}

void PhysicsWorld::advance(float frameDt) {
  if (!std::isfinite(frameDt) || frameDt < 0) {
    Log::warning("PHYSICS", "advance: frame time " + std::to_string(frameDt) + " is not usable; ignored");
    return;
  }
  accumulator_ += frameDt;
  int steps = 0;
  // The tiny tolerance lets a sum that rounding left just short of a step still count. A 0.05 s
  // frame runs two steps and keeps 0.01; a 0.25 s frame runs five, and the fmod below cuts the
  // remaining 0.15 to about 0.01.
  while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxStepsPerFrame) {
    step();
    accumulator_ -= kFixedStep;
    ++steps;
  }
  // A long frame (a hitch, a debugger) would otherwise snowball into ever more steps.
  if (accumulator_ >= kFixedStep) accumulator_ = std::fmod(accumulator_, static_cast<double>(kFixedStep));
  // The tolerance above can leave a slightly negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
}

float PhysicsWorld::interpolationAlpha() const {
  return static_cast<float>(std::clamp(accumulator_ / kFixedStep, 0.0, 1.0));
}

// Starts at the parent, so the object's own mirroring does not count. Two mirrored ancestors
// cancel out.
float PhysicsWorld::frameTurnSign(const Object& o) {
  float sign = 1;
  for (const Object* p = o.parent(); p; p = p->parent()) {
    Vec3 sc = p->localScale();
    if (sc.x * sc.y < 0) sign = -sign;
  }
  return sign;
}

float PhysicsWorld::frameAngle(const Object& o) {
  float angle = 0;
  // A child turned 30 degrees under a mirrored parent turned 10 gives 10 - 30 = -20 before
  // wrapping.
  for (const Object* n = &o; n; n = n->parent()) angle += frameTurnSign(*n) * n->localRotation();
  return wrapDegrees(angle);
}

Vec2 PhysicsWorld::gravity() const { return toInk(b2_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 gravity) {
  b2_->SetGravity(toB2(gravity));
  // Sleeping bodies would otherwise hang in the air under the new gravity.
  for (b2Body* b = b2_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

int PhysicsWorld::bodyCount() const { return b2_->GetBodyCount() - 1; }

int PhysicsWorld::fixtureCount() const {
  int n = 0;
  for (const b2Body* b = b2_->GetBodyList(); b; b = b->GetNext()) {
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  }
  return n;
}

int PhysicsWorld::jointCount() const { return b2_->GetJointCount(); }

}  // namespace ink
