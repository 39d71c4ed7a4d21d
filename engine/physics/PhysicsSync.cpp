/*
 * Keeps objects and the Box2D world in agreement, in both directions. syncTransforms pushes object
 * poses, collider shapes, masses and springs into Box2D, creating or rebuilding what changed;
 * writeBack puts simulated poses back on the objects. The synced pose fields connect the two:
 * writeBack stores what the object then holds, so a later difference means something else moved
 * it. Memo fields guarded by pose stamps spare working out world poses of objects that have not
 * moved.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace ink {

namespace {
// Tolerance on a collider's matrix to its body; the pose round trip through objects drifts ~1e-6.
constexpr float kMatrixEpsilon = 1e-4f;
constexpr float kSpringMaxLength = 1000.0f;

// Scale is left at 1 because a Box2D body has none. An object's scale therefore ends up in the
// collider's matrix to the body and is built into its shapes.
Affine2 bodyFrame(const Object& o) { return Affine2::trs(o.position().xy(), PhysicsWorld::frameAngle(o), {1, 1}); }

// The tolerance applies to each matrix entry: an offset that drifted by 0.00005 keeps the
// fixtures, one that moved by 0.001 rebuilds them.
bool nearlyEqual(const Affine2& x, const Affine2& y) {
  auto close = [](float p, float q) { return std::fabs(p - q) <= kMatrixEpsilon; };
  return close(x.a, y.a) && close(x.b, y.b) && close(x.c, y.c) && close(x.d, y.d) && close(x.tx, y.tx) &&
         close(x.ty, y.ty);
}
}  // namespace

// Marks the mass of host_, the body the fixtures were built for, so this must run before host_ is
// changed.
void PhysicsWorld::destroyFixtures(Collider& c) {
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  if (!c.fixtures_.empty() && c.host_) c.host_->massDirty_ = true;
  c.fixtures_.clear();
}

void PhysicsWorld::createBody(Rigidbody& rb) {
  const Object& o = rb.object();
  Vec2 pos = o.position().xy();
  float rot = frameAngle(o);
  b2BodyDef def;
  switch (rb.type_) {
    case BodyType::Static:
      def.type = b2_staticBody;
      break;
    case BodyType::Kinematic:
      def.type = b2_kinematicBody;
      break;
    case BodyType::Dynamic:
      def.type = b2_dynamicBody;
      break;
  }
  def.position = toB2(pos);
  def.angle = rot * kDegToRad;
  def.linearVelocity = toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.linearDamping = rb.linearDamping_;
  def.angularDamping = rb.angularDamping_;
  def.fixedRotation = rb.fixedRotation_;
  def.bullet = false;
  def.gravityScale = rb.gravityScale_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2_->CreateBody(&def);
  // Every created body gets a new id. syncJoint compares ids because a new body could reuse the
  // address of a destroyed one.
  rb.bodyId_ = nextBodyId_++;
  // Starting with all poses equal means the next sync sees no move and drawing has no earlier pose
  // to slide from.
  rb.syncedPosition_ = pos;
  rb.syncedRotation_ = rot;
  rb.previousPosition_ = rb.currentPosition_ = pos;
  rb.previousAngle_ = rb.currentAngle_ = def.angle;
  // The mass is set later by applyMass, once the colliders have their fixtures.
  rb.massDirty_ = true;
}

void PhysicsWorld::syncBody(Rigidbody& rb) {
  if (!rb.body_) createBody(rb);
  const Object& o = rb.object();
  bool enabled = rb.simulated_ && o.activeInHierarchy() && !o.destroyPendingInHierarchy();
  if (rb.body_->IsEnabled() != enabled) rb.body_->SetEnabled(enabled);
  // The position and angle are worked out again only if the pose stamp of the object's chain is
  // later than the memo.
  if (o.chainPoseStamp() > rb.poseMemoStamp_) {
    rb.poseMemoStamp_ = Object::poseClock();
    rb.poseMemoPosition_ = o.position().xy();
    rb.poseMemoRotation_ = frameAngle(o);
  }
  Vec2 pos = rb.poseMemoPosition_;
  float rot = rb.poseMemoRotation_;
  // Exact comparison works because writeBack stores the values read back from the object. Motion
  // from the simulation therefore compares equal, and only a move from elsewhere resets the body's
  // transform and wakes it.
  if (pos != rb.syncedPosition_ || rot != rb.syncedRotation_) {
    rb.body_->SetTransform(toB2(pos), rot * kDegToRad);
    rb.body_->SetAwake(true);
    rb.syncedPosition_ = pos;
    rb.syncedRotation_ = rot;
    // A teleport, not motion: drawing must not slide from the old pose.
    rb.previousPosition_ = rb.currentPosition_ = pos;
    rb.previousAngle_ = rb.currentAngle_ = rot * kDegToRad;
  }
}

void PhysicsWorld::syncCollider(Collider& c) {
  const Object& o = c.object();
  bool active = c.enabled() && !c.destroyPending() && o.activeInHierarchy() && !o.destroyPendingInHierarchy();
  if (!active) {
    // An inactive collider loses its fixtures but keeps its own body, disabled, for later use.
    // Clearing builtActive_ forces a rebuild when it becomes active again.
    destroyFixtures(c);
    if (c.ownBody_ && c.ownBody_->IsEnabled()) c.ownBody_->SetEnabled(false);
    c.builtActive_ = false;
    return;
  }
  if (o.chainPoseStamp() > c.poseMemoStamp_) {
    const Object* parent = o.parent();
    // True when the collider is its own frame and its parent, scale and parent chain are
    // unchanged. Its body follows it, so the matrix between them is kept and only marked stale;
    // any other change clears memoFrame_, which forces the matrix to be worked out below.
    const bool ownPlaceOnly = c.memoFrame_ == &o && parent == c.memoParent_ && o.localScale() == c.memoScale_ &&
                              (!parent || parent->chainPoseStamp() <= c.poseMemoStamp_);
    c.poseMemoStamp_ = Object::poseClock();
    c.memoHasPose_ = false;
    if (ownPlaceOnly) {
      c.memoToBodyStale_ = true;
    } else {
      c.memoFrame_ = nullptr;
    }
  }
  Rigidbody* host = o.getComponentInParent<Rigidbody>();
  // The loop over bodies has already run, so a host that is in no physics world yet is added and
  // synced here; the code below needs its Box2D body.
  if (host && !host->physics_) {
    add(host);
    syncBody(*host);
  }
  // A host that belongs to another physics world counts as none, and the collider gets a static
  // body of its own.
  if (host && host->physics_ != this) host = nullptr;
  b2Body* body = nullptr;
  const Object* frameObject = &o;
  if (host) {
    if (c.ownBody_) {
      // The fixtures go first: destroying a Box2D body frees its fixtures, which would leave
      // dangling pointers in fixtures_.
      destroyFixtures(c);
      b2_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
    body = host->body_;
    frameObject = &host->object();
  } else {
    if (!c.memoHasPose_) {
      c.memoPosition_ = o.position().xy();
      c.memoRotation_ = frameAngle(o);
      c.memoHasPose_ = true;
    }
    Vec2 pos = c.memoPosition_;
    float rot = c.memoRotation_;
    if (!c.ownBody_) {
      // Fixtures still present here sit on a former host. The new body is static, the default type
      // of b2BodyDef.
      destroyFixtures(c);
      b2BodyDef def;
      def.position = toB2(pos);
      def.angle = rot * kDegToRad;
      c.ownBody_ = b2_->CreateBody(&def);
      c.ownSyncedPosition_ = pos;
      c.ownSyncedRotation_ = rot;
    } else if (pos != c.ownSyncedPosition_ || rot != c.ownSyncedRotation_) {
      c.ownBody_->SetTransform(toB2(pos), rot * kDegToRad);
      c.ownSyncedPosition_ = pos;
      c.ownSyncedRotation_ = rot;
    }
    if (!c.ownBody_->IsEnabled()) c.ownBody_->SetEnabled(true);
    body = c.ownBody_;
  }
  auto workOutToBody = [&] {
    // Gives the collider's matrix as seen from the body. With an unrotated body at (10, 0) and the
    // object at (12, 1) with scale 2, the offset is (2, 1) and the scale 2.
    c.memoToBody_ = bodyFrame(*frameObject).inverse() * o.localToWorld();
    c.memoFrame_ = frameObject;
    c.memoParent_ = o.parent();
    c.memoScale_ = o.localScale();
    c.memoToBodyStale_ = false;
  };
  if (c.memoFrame_ != frameObject) workOutToBody();
  Affine2 toBody = c.memoToBody_;
  // Rounded segments are used only on bodies that can move. Box2D makes no contact between two
  // edges, so capsules on static bodies keep the polygon form that a moving rounded segment can
  // touch.
  const bool rounded = host && host->type_ != BodyType::Static && !c.exactFormOnly_ && c.allowsRoundedSegments();
  bool rebuild = c.dirty_ || !c.builtActive_ || c.host_ != host || o.layer() != c.builtLayer_ ||
                 rounded != c.builtRounded_ ||
                 !nearlyEqual(toBody, c.builtToBody_) ||
                 (c.fixtures_.empty() ? false : c.fixtures_[0]->GetBody() != body);
  if (rebuild) {
    // A stale matrix is good enough for the comparison above, but shapes are built from a fresh
    // one.
    if (c.memoToBodyStale_) {
      workOutToBody();
      toBody = c.memoToBody_;
    }
    // Runs before host_ is replaced, so the old host has its mass redone as well; the new host is
    // marked after the shapes are built.
    destroyFixtures(c);
    c.host_ = host;
    c.builtActive_ = true;
    c.builtRounded_ = rounded;
    // The layer is stored as the object has it, even out of range, so it compares equal at the
    // next sync and the warning below appears once per rebuild.
    c.builtLayer_ = o.layer();
    c.builtToBody_ = toBody;
    c.dirty_ = false;
    if (usableLayer(o.layer()) != o.layer()) {
      Log::warning("PHYSICS", "object \"" + o.name() + "\" has layer " + std::to_string(o.layer()) +
                                  " (valid: 0-31); its collider uses layer 0");
    }
    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.restitution_;
    def.isSensor = c.isTrigger_;
    // Mass comes from Rigidbody::mass; zero density keeps Box2D from recomputing it per fixture.
    def.density = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    def.filter = layerFilter(layers_, c.builtLayer_);
    FixtureBuilder builder(body, c, c.fixtures_, def, rounded);
    c.buildShapes(toBody, builder);
    if (host) host->massDirty_ = true;
  } else if (c.builtLayersVersion_ != layers_.version()) {
    // Only the collision matrix changed, so the filters are replaced in place and the fixtures
    // stay. SetFilterData also makes Box2D check existing contacts again.
    b2Filter filter = layerFilter(layers_, c.builtLayer_);
    for (b2Fixture* f : c.fixtures_) f->SetFilterData(filter);
  }
  c.builtLayersVersion_ = layers_.version();
}

void PhysicsWorld::syncJoint(SpringJoint& j) {
  const Object& o = j.object();
  Rigidbody* rb = o.getComponent<Rigidbody>();
  if (rb && !rb->physics_) {
    add(rb);
    syncBody(*rb);
  }
  Rigidbody* other = j.connectedBody_.get();
  if (other && !other->physics_) {
    add(other);
    syncBody(*other);
  }
  bool want = j.enabled() && !j.destroyPending() && o.activeInHierarchy() && !o.destroyPendingInHierarchy() && rb &&
              rb->physics_ == this && rb->body_;
  // A connected body that died takes the spring with it.
  if (j.hasConnectedBody_ && (!other || other->physics_ != this || !other->body_ || other == rb)) want = false;
  uint64_t idA = rb ? rb->bodyId_ : 0;
  uint64_t idB = other ? other->bodyId_ : 0;
  // Stiffness comes from the masses that move, so a type change counts as a mass change.
  auto movingMass = [](const Rigidbody* body) { return body && body->type_ == BodyType::Dynamic ? body->mass_ : 0; };
  float massA = movingMass(rb);
  float massB = movingMass(other);
  bool changed = j.dirty_ || want != (j.joint_ != nullptr) || idA != j.builtBodyA_ || idB != j.builtBodyB_ ||
                 massA != j.builtMassA_ || massB != j.builtMassB_;
  if (!changed) return;
  if (j.joint_) {
    b2_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
  }
  // The built state is recorded before the early returns, so a spring that cannot be made is not
  // tried and logged again until one of its inputs changes.
  j.dirty_ = false;
  j.builtBodyA_ = idA;
  j.builtBodyB_ = idB;
  j.builtMassA_ = massA;
  j.builtMassB_ = massB;
  if (!rb) Log::warning("PHYSICS", "SpringJoint on \"" + o.name() + "\" needs a Rigidbody on its object; no spring");
  if (!want) return;
  if (other == rb) {
    Log::warning("PHYSICS", "SpringJoint on \"" + o.name() + "\" is connected to its own body; no spring");
    return;
  }
  b2Body* a = rb->body_;
  // Without a connected body the spring hangs on the ground body, and connectedAnchor_ is read as
  // a world point.
  b2Body* b = other ? other->body_ : ground_;
  Vec2 worldA = o.transformPoint(j.anchor_);
  Vec2 worldB = other ? other->object().transformPoint(j.connectedAnchor_) : j.connectedAnchor_;
  // The rest length is measured while needsMeasure_ is set. A rebuild for another reason, such as
  // a new mass, then keeps it instead of adopting the spring's current stretch.
  if (j.autoConfigureDistance_ && j.needsMeasure_) j.distance_ = distance(worldA, worldB);
  j.needsMeasure_ = false;
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(toB2(worldA));
  def.localAnchorB = b->GetLocalPoint(toB2(worldB));
  def.length = j.distance_;
  if (j.frequency_ > 0) {
    // Limits far beyond any board, so the spring alone pulls toward the rest length from either side.
    def.minLength = 0;
    def.maxLength = kSpringMaxLength;
    // Reads the masses of the Box2D bodies, so they must be applied first. A body of mass 2 on the
    // ground at frequency 1 gets a stiffness of about 79, which is 2 times (2π) squared.
    b2LinearStiffness(def.stiffness, def.damping, j.frequency_, j.dampingRatio_, a, b);
  } else {
    // With no positive frequency, equal limits make the joint a rigid rod of the rest length.
    def.minLength = def.maxLength = j.distance_;
  }
  j.joint_ = b2_->CreateJoint(&def);
}

void PhysicsWorld::syncTransforms() {
  // The order matters: colliders need the bodies of their hosts, building fixtures marks masses as
  // dirty, and spring stiffness depends on the finished masses.
  for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
  for (Rigidbody* rb : bodies_) {
    if (rb->massDirty_) rb->applyMass();
  }
  for (size_t i = 0; i < joints_.size(); ++i) syncJoint(*joints_[i]);
}

void PhysicsWorld::writeBack() {
  // Parents first: moving a parent object moves its children, which must not undo their own write-back.
  // Ordered by depth, bodies of one depth in list order (a stable sort without its buffer).
  writeDepths_.clear();
  int deepest = 0;
  for (Rigidbody* rb : bodies_) {
    int depth = 0;
    for (const Object* p = rb->object().parent(); p; p = p->parent()) ++depth;
    writeDepths_.push_back(depth);
    deepest = std::max(deepest, depth);
  }
  // Makes one pass over the list per depth: depths {1, 0, 1} write body 1 first, then bodies 0 and
  // 2.
  for (int depth = 0; depth <= deepest; ++depth) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      if (writeDepths_[i] != depth) continue;
      Rigidbody* rb = bodies_[i];
      b2Body* b = rb->body_;
      if (!b || !b->IsEnabled()) continue;
      // Shifts the last pose back before reading the new one, so drawing has both ends of the
      // step.
      rb->previousPosition_ = rb->currentPosition_;
      rb->previousAngle_ = rb->currentAngle_;
      rb->currentPosition_ = toInk(b->GetPosition());
      rb->currentAngle_ = b->GetAngle();
      // A static body records its pose, but its object is never written.
      if (rb->type_ == BodyType::Static) continue;
      Object& o = rb->object();
      // Placing the object changes no rotation or scale: a frame angle remembered from an unmoved
      // chain still holds after it (and parents carry z through unchanged).
      const bool angleKnown = o.chainPoseStamp() <= rb->poseMemoStamp_;
      o.setPosition({rb->currentPosition_, o.localPosition().z});
      const float angle = angleKnown ? rb->poseMemoRotation_ : frameAngle(o);
      // Box2D angles keep counting past a full turn, so the difference is wrapped: a body at 725
      // degrees over an object at 0 gives a turn of 5.
      float turn = wrapDegrees(rb->currentAngle_ * kRadToDeg - angle);
      // Under a mirrored ancestor a local turn shows the other way round. A body that did not turn (a bee,
      // any body with fixed rotation) keeps its object's rotation and the frame angle just worked out.
      if (turn != 0) o.setLocalRotation(wrapDegrees(o.localRotation() + frameTurnSign(o) * turn));
      // Read back: the next sync compares against what the object really holds.
      rb->poseMemoStamp_ = Object::poseClock();
      rb->syncedPosition_ = rb->poseMemoPosition_ = o.position().xy();
      rb->syncedRotation_ = rb->poseMemoRotation_ = turn != 0 ? frameAngle(o) : angle;
    }
  }
}

}  // namespace ink
