/*
 * Bridges the object tree and a Box2D world. Components register through add, and syncTransforms
 * then creates or updates their bodies, fixtures and joints, in that order, before each step and
 * query. A step runs the simulation, copies the poses back to the objects and only then delivers
 * contacts, which the listener queued while Box2D was busy. Fixtures and bodies carry pointers to
 * their components as user data, so removal has to clear both sides. Object angles are in degrees
 * and Box2D's in radians, with the conversion made where values cross over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace ink {

namespace {
// Points closer than this are one point to Box2D's polygon hull.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-5f;
// Tolerance on a collider's matrix to its body; the pose round trip through objects drifts ~1e-6.
constexpr float kMatrixEpsilon = 1e-4f;
constexpr float kSpringMaxLength = 1000.0f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 toInk(const b2Vec2& v) { return {v.x, v.y}; }

// Box2D 2.4 only exposes user data through a non-const accessor.
Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// An out-of-range layer falls back to bit 0, matching usableLayer, so query masks and contact
// filtering both treat such a collider as being on layer 0.
uint32_t layerBit(int layer) { return layer >= 0 && layer < CollisionLayers::kMaxLayers ? 1u << layer : 1u; }

int usableLayer(int layer) { return layer >= 0 && layer < CollisionLayers::kMaxLayers ? layer : 0; }

// Destruction is deferred to the end of the frame; until then a doomed subtree stops colliding.
bool doomed(const Object& o) {
  for (const Object* p = &o; p; p = p->parent()) {
    if (p->destroyPending()) return true;
  }
  return false;
}

// Scale is left at 1 because a Box2D body has only a position and an angle. The object's scale
// therefore stays in the collider-to-body matrix and is baked into the shapes: at scale 2, the
// local corner (0.5, 0.5) lands at (1, 1) in the body.
Affine2 bodyFrame(const Object& o) { return Affine2::trs(o.position().xy(), PhysicsWorld::frameAngle(o), {1, 1}); }

bool nearlyEqual(const Affine2& x, const Affine2& y) {
  auto close = [](float p, float q) { return std::fabs(p - q) <= kMatrixEpsilon; };
  return close(x.a, y.a) && close(x.b, y.b) && close(x.c, y.c) && close(x.d, y.d) && close(x.tx, y.tx) &&
         close(x.ty, y.ty);
}

// Shoelace sum, positive for counter-clockwise loops. The square (0,0), (1,0), (1,1), (0,1) gives
// cross products 0, 1, 1, 0, so the area is 1; reversed, it is -1.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Drops repeated and collinear points, closing the loop too.
std::vector<Vec2> cleanLoop(std::vector<Vec2> p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    // Each removal gives its neighbours a new corner, so the scan restarts from the beginning. In
    // (0,0), (1,0), (2,0), (2,2) the point (1,0) has a zero cross product and goes. The tolerance
    // grows with the squared span, as the cross product itself does. The result may drop below
    // three points, which the caller treats as having no area.
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
      bool repeated = distance(prev, cur) < kWeld;
      float len = distance(prev, next);
      bool collinear = len > 0 && std::fabs(cross(cur - prev, next - cur)) <= 1e-6f * std::max(1.0f, len * len);
      if (repeated || collinear) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

// Expects a loop without collinear points, since a straight corner also counts as not convex here.
bool isConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (cross(b - a, c - b) <= 0) return false;
  }
  return true;
}

// Needs a, b, c in counter-clockwise order. Points on an edge count as inside, so a vertex lying
// on the cut line blocks that ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; false when it is not simple (no ear found).
bool earClip(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
  // Each pass removes one corner, so the loop ends. Without dropped corners, n points give n - 2
  // triangles: an L shape with 6 points yields 4.
  while (p.size() > 3) {
    bool clipped = false;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float turn = cross(b - a, c - b);
      // A straight or doubled-back corner adds no area: drop it so the rest can still be clipped.
      if (std::fabs(turn) <= 1e-9f) {
        p.erase(p.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      // In a counter-clockwise loop a right turn is a reflex corner, which cannot be an ear.
      if (turn < 0) continue;
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        // Vertices at the same position as a corner are ignored, otherwise a loop that touches
        // itself at a point would block its own ears.
        if (p[k] == a || p[k] == b || p[k] == c) continue;
        if (insideTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // Triangles already cut stay in the output, so the caller can still build that part.
    if (!clipped) return false;
  }
  if (p.size() == 3) out.push_back(p);
  return true;
}

// Turns a collider's shapes into fixtures on one body.
class FixtureBuilder final : public ShapeSink {
 public:
  // The definition and the output list are held by reference and must outlive the builder. The
  // list is the collider's own fixture list.
  FixtureBuilder(b2Body* body, Collider& collider, std::vector<b2Fixture*>& out, const b2FixtureDef& def)
      : body_(body), collider_(collider), out_(out), def_(def) {}

  void polygon(const std::vector<Vec2>& points) override {
    // Checked first because comparisons with NaN are false, so a NaN area would pass the
    // minimum-area test below.
    for (Vec2 v : points) {
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        warn("a polygon has a non-finite point; skipped");
        return;
      }
    }
    std::vector<Vec2> p = cleanLoop(points);
    float area = p.size() >= 3 ? signedArea(p) : 0;
    if (std::fabs(area) < kMinArea) {
      warn("a polygon has no area; skipped");
      return;
    }
    // Mirrored objects flip the winding.
    if (area < 0) std::reverse(p.begin(), p.end());
    // One fixture is cheaper than several, so splitting is the fallback. A convex octagon stays
    // whole, while a convex polygon with 9 corners exceeds Box2D's limit of 8 and becomes 7
    // triangles.
    if (p.size() <= b2_maxPolygonVertices && isConvexCcw(p)) {
      convex(p);
      return;
    }
    std::vector<std::vector<Vec2>> triangles;
    if (!earClip(p, triangles)) warn("a polygon crosses itself; only part of it collides");
    for (auto& t : triangles) {
      // Slivers are left out, as Box2D's polygon hull cannot be built from points that nearly
      // coincide or line up.
      if (std::fabs(signedArea(t)) >= kMinArea) convex(t);
    }
  }

  void circle(Vec2 centre, float radius) override {
    // Written as !(radius > 0) so that a NaN radius is refused along with zero and negative ones.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !(radius > 0) || !std::isfinite(radius)) {
      warn("a circle has a bad centre or radius; skipped");
      return;
    }
    b2CircleShape s;
    s.m_p = toB2(centre);
    s.m_radius = radius;
    create(s);
  }

  void segment(Vec2 a, Vec2 b) override {
    // The sum is non-finite as soon as one coordinate is, so one test covers all four.
    if (distance(a, b) < kWeld || !std::isfinite(a.x + a.y + b.x + b.y)) return;
    b2EdgeShape s;
    s.SetTwoSided(toB2(a), toB2(b));
    create(s);
  }

 private:
  // The array is fixed in size, so p may hold at most b2_maxPolygonVertices points; polygon()
  // passes either a checked loop or a triangle.
  void convex(const std::vector<Vec2>& p) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < p.size(); ++i) v[i] = toB2(p[i]);
    b2PolygonShape s;
    s.Set(v, static_cast<int32>(p.size()));
    create(s);
  }

  void create(const b2Shape& shape) {
    // Works on a copy so the shared definition never keeps a pointer to a shape on the caller's
    // stack. CreateFixture clones the shape, so the original may go out of scope afterwards.
    b2FixtureDef def = def_;
    def.shape = &shape;
    out_.push_back(body_->CreateFixture(&def));
  }

  void warn(const std::string& text) {
    Log::warning("PHYSICS",
                 std::string(collider_.kindName()) + " collider on \"" + collider_.object().name() + "\": " + text);
  }

  b2Body* body_;
  Collider& collider_;
  std::vector<b2Fixture*>& out_;
  const b2FixtureDef& def_;
};
}  // namespace

// A snapshot of one touch, kept until dispatchContacts runs after the step. The colliders are held
// as Refs because an earlier hook may destroy one of them before its event is delivered.
struct PhysicsWorld::PairEvent {
  ContactKind kind;
  Ref<Collider> a, b;
  Vec2 point;
  // From a toward b.
  Vec2 normal;
  // Velocities at the contact point, stored per side so that each receiver can be given the
  // other's minus its own.
  Vec2 velocityA, velocityB;
};

// Box2D reports contacts per fixture pair, but hooks want them per collider pair. This class
// counts the touching fixture pairs of each collider pair in touching_ and queues an event for the
// first one. The world is locked during these callbacks, so hooks run later, from
// dispatchContacts.
class PhysicsWorld::Listener final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(PhysicsWorld& pw) : pw_(pw) {}

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    // Fixtures made directly through box2d() keep Box2D's own filtering.
    if (!a || !b) return b2ContactFilter::ShouldCollide(fa, fb);
    // Uses the layers recorded at the last sync, the same ones queries test, rather than the
    // objects' current layers.
    return pw_.layers_.collides(usableLayer(a->builtLayer_), usableLayer(b->builtLayer_));
  }

  void BeginContact(b2Contact* contact) override {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    ColliderPair key = ordered(a, b);
    // If two fixtures of a capsule touch the same box, the count goes 1, 2 and just the first
    // queues an event. EndContact brings it back through 1 to 0 and erases the entry, after which
    // a new touch begins again.
    if (pw_.touching_[key]++ > 0) return;
    // Remembered so that step() does not also report a Stay for this pair.
    pw_.begunThisStep_.insert(key);
    bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    pw_.events_.push_back(PhysicsWorld::makeEvent(contact, sensor ? ContactKind::TriggerEnter : ContactKind::Begin));
  }

  // Box2D also calls this outside a step, when a touching fixture is destroyed or its body
  // disabled. A collider rebuilt while touching therefore counts as a new touch in the next step.
  // No event is queued for the end itself.
  void EndContact(b2Contact* contact) override {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    auto it = pw_.touching_.find(ordered(a, b));
    if (it != pw_.touching_.end() && --it->second <= 0) pw_.touching_.erase(it);
  }

  static ColliderPair ordered(Collider* a, Collider* b) {
    // Box2D may report the two fixtures in either order, so the pair is sorted to give one key.
    // std::less orders unrelated pointers consistently, which a bare < does not guarantee.
    return std::less<>()(a, b) ? ColliderPair{a, b} : ColliderPair{b, a};
  }

 private:
  PhysicsWorld& pw_;
};

// The normal starts as (0, 1), which remains when the sensor branch finds both centres at the same
// place.
PhysicsWorld::PairEvent PhysicsWorld::makeEvent(b2Contact* contact, ContactKind kind) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  PairEvent e{kind, colliderOf(fa), colliderOf(fb), {}, {0, 1}, {}, {}};
  int count = contact->GetManifold()->pointCount;
  if (kind != ContactKind::TriggerEnter && count > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 sum(0, 0);
    // Averages the manifold points: contacts at (0, 0) and (1, 0) report (0.5, 0). Box2D's world
    // normal points from fixture A to B, as PairEvent requires.
    for (int i = 0; i < count; ++i) sum += wm.points[i];
    e.point = toInk((1.0f / static_cast<float>(count)) * sum);
    e.normal = toInk(wm.normal);
  } else {
    // Sensors have no manifold: use the closest points of the two shapes and their centres.
    b2DistanceInput in;
    in.proxyA.Set(fa->GetShape(), contact->GetChildIndexA());
    in.proxyB.Set(fb->GetShape(), contact->GetChildIndexB());
    in.transformA = fa->GetBody()->GetTransform();
    in.transformB = fb->GetBody()->GetTransform();
    // Includes the shapes' radii, so the points found lie on a circle's rim instead of at its
    // centre.
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    e.point = toInk(0.5f * (out.pointA + out.pointB));
    Vec2 n =
        toInk(fb->GetAABB(contact->GetChildIndexB()).GetCenter() - fa->GetAABB(contact->GetChildIndexA()).GetCenter());
    if (n.lengthSquared() > 1e-12f) e.normal = n.normalized();
  }
  // Velocity at the point, not at the centre of mass, so spin counts. For events queued in
  // BeginContact it is read before the solver changes it.
  e.velocityA = toInk(fa->GetBody()->GetLinearVelocityFromWorldPoint(toB2(e.point)));
  e.velocityB = toInk(fb->GetBody()->GetLinearVelocityFromWorldPoint(toB2(e.point)));
  return e;
}

// Components that existed before the simulation are picked up by walking the tree from each root.
// An already registered physics service is left in place, so a second PhysicsWorld on the same
// World does not replace it.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), b2_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
  b2_->SetContactListener(listener_.get());
  b2_->SetContactFilter(listener_.get());
  b2BodyDef def;
  // A static body at the origin, to which springs without a connected body are attached. It has no
  // fixtures, and bodyCount() leaves it out.
  ground_ = b2_->CreateBody(&def);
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
  if (world_->services().physics == this) world_->services().physics = nullptr;
  b2_.reset();
}

// Goes through an object's components and then its children. The add overloads ignore components
// that already belong to a simulation.
void PhysicsWorld::adoptExisting(Object& object) {
  for (auto& comp : object.components()) {
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) add(rb);
    if (auto* c = dynamic_cast<Collider*>(comp.get())) add(c);
    if (auto* j = dynamic_cast<SpringJoint*>(comp.get())) add(j);
  }
  for (Object* child : object.children()) adoptExisting(*child);
}

// Just registers the component; its Box2D body is made by syncBody at the next sync, when the
// object's pose is read.
void PhysicsWorld::add(Rigidbody* body) {
  if (body->physics_) return;
  body->physics_ = this;
  bodies_.push_back(body);
}

void PhysicsWorld::add(Collider* collider) {
  if (collider->physics_) return;
  collider->physics_ = this;
  collider->dirty_ = true;
  colliders_.push_back(collider);
}

void PhysicsWorld::add(SpringJoint* joint) {
  if (joint->physics_) return;
  joint->physics_ = this;
  joint->dirty_ = true;
  joints_.push_back(joint);
}

void PhysicsWorld::forgetBody(b2Body* body) {
  // Box2D destroys the body's joints with it.
  for (SpringJoint* j : joints_) {
    // A joint pointer left in place would dangle. With it null, the next syncJoint notices the
    // difference and either builds a new joint or leaves the spring off.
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
    // Must come before DestroyBody, because it reads the joints that Box2D frees together with the
    // body.
    forgetBody(body->body_);
    b2_->DestroyBody(body->body_);
    body->body_ = nullptr;
  }
  std::erase(bodies_, body);
  body->physics_ = nullptr;
}

void PhysicsWorld::remove(Collider* collider) {
  if (collider->physics_ != this) return;
  // Fixtures go before the collider's own body, since destroying them goes through f->GetBody().
  // Box2D may call EndContact here, which still needs the collider's pointer.
  destroyFixtures(*collider);
  if (collider->ownBody_) {
    b2_->DestroyBody(collider->ownBody_);
    collider->ownBody_ = nullptr;
  }
  // Clears any remaining pair, because the keys are raw pointers and a later collider could be
  // allocated at the same address.
  std::erase_if(touching_,
                [collider](const auto& kv) { return kv.first.first == collider || kv.first.second == collider; });
  std::erase(colliders_, collider);
  collider->host_ = nullptr;
  collider->physics_ = nullptr;
}

void PhysicsWorld::remove(SpringJoint* joint) {
  if (joint->physics_ != this) return;
  if (joint->joint_) {
    b2_->DestroyJoint(joint->joint_);
    joint->joint_ = nullptr;
  }
  std::erase(joints_, joint);
  joint->physics_ = nullptr;
}

void PhysicsWorld::destroyFixtures(Collider& c) {
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  // Box2D resets the body's mass data when a fixture goes, so the host has to apply its own mass
  // again. The check comes before the list is cleared, as an empty list means nothing changed.
  if (!c.fixtures_.empty() && c.host_) c.host_->massDirty_ = true;
  c.fixtures_.clear();
}

// Builds the body from the Rigidbody's stored settings and the object's current pose. The shapes
// are added later by syncCollider.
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
  def.bullet = rb.continuous_;
  def.gravityScale = rb.gravityScale_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2_->CreateBody(&def);
  // A fresh number for each body lets syncJoint detect a replaced body even when the new one
  // reuses the old address.
  rb.bodyId_ = nextBodyId_++;
  // Recording the pose just used keeps syncBody from seeing a teleport. Previous and current poses
  // start equal, so interpolation has nothing to slide from.
  rb.syncedPosition_ = pos;
  rb.syncedRotation_ = rot;
  rb.previousPosition_ = rb.currentPosition_ = pos;
  rb.previousAngle_ = rb.currentAngle_ = def.angle;
  rb.massDirty_ = true;
}

void PhysicsWorld::syncBody(Rigidbody& rb) {
  if (!rb.body_) createBody(rb);
  const Object& o = rb.object();
  bool enabled = rb.simulated_ && o.activeInHierarchy() && !doomed(o);
  // Toggling a body destroys or recreates its broad-phase proxies and ends its contacts, so it is
  // done on a change alone.
  if (rb.body_->IsEnabled() != enabled) rb.body_->SetEnabled(enabled);
  Vec2 pos = o.position().xy();
  float rot = frameAngle(o);
  // Any difference from the last synced pose means that something other than the simulation moved
  // the object. Exact comparison works because writeBack stores the values it reads back from the
  // object.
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

// Finds the body the collider belongs to, brings that body up to date and rebuilds the fixtures if
// anything they depend on has changed. It expects registered Rigidbodies to be synced already,
// because it uses host->body_ directly.
void PhysicsWorld::syncCollider(Collider& c) {
  const Object& o = c.object();
  bool active = c.enabled() && !c.destroyPending() && o.activeInHierarchy() && !doomed(o);
  if (!active) {
    destroyFixtures(c);
    // The own body is kept but disabled, so that re-enabling the collider can reuse it.
    if (c.ownBody_ && c.ownBody_->IsEnabled()) c.ownBody_->SetEnabled(false);
    c.builtActive_ = false;
    return;
  }
  Rigidbody* host = o.getComponentInParent<Rigidbody>();
  // A Rigidbody not yet registered has no Box2D body, so it is added and synced at once.
  if (host && !host->physics_) {
    add(host);
    syncBody(*host);
  }
  // A host simulated by another PhysicsWorld cannot carry fixtures here; the collider then uses
  // its own static body.
  if (host && host->physics_ != this) host = nullptr;
  b2Body* body = nullptr;
  const Object* frameObject = &o;
  if (host) {
    if (c.ownBody_) {
      // The collider has come under a Rigidbody. Its fixtures are destroyed before their body, or
      // the list would hold dangling pointers.
      destroyFixtures(c);
      b2_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
    body = host->body_;
    frameObject = &host->object();
  } else {
    Vec2 pos = o.position().xy();
    float rot = frameAngle(o);
    if (!c.ownBody_) {
      // Fixtures may remain on a former host's body when the collider has just left it.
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
  // Maps the collider's local frame to the body's. With a Rigidbody at (5, 0) and an unrotated,
  // unscaled child at (7, 0), the local origin maps to (2, 0). Moving both together leaves the
  // matrix unchanged, so ordinary motion causes no rebuild, while moving or rescaling the child
  // against its body does.
  Affine2 toBody = bodyFrame(*frameObject).inverse() * o.localToWorld();
  bool rebuild = c.dirty_ || !c.builtActive_ || c.host_ != host || o.layer() != c.builtLayer_ ||
                 !nearlyEqual(toBody, c.builtToBody_) ||
                 (c.fixtures_.empty() ? false : c.fixtures_[0]->GetBody() != body);
  if (rebuild) {
    destroyFixtures(c);
    c.host_ = host;
    c.builtActive_ = true;
    c.builtLayer_ = o.layer();
    c.builtToBody_ = toBody;
    c.dirty_ = false;
    // Sits inside the rebuild so that the warning is not repeated at each sync.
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
    FixtureBuilder builder(body, c, c.fixtures_, def);
    c.buildShapes(toBody, builder);
    if (host) host->massDirty_ = true;
  } else if (c.builtLayersVersion_ != layers_.version()) {
    for (b2Fixture* f : c.fixtures_) f->Refilter();
  }
  c.builtLayersVersion_ = layers_.version();
}

// Rebuilds the spring when one of its inputs differs from those of the last build, since the
// stiffness and local anchors are fixed at creation. Bodies and their masses must be synced first.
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
  bool want = j.enabled() && !j.destroyPending() && o.activeInHierarchy() && !doomed(o) && rb && rb->physics_ == this &&
              rb->body_;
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
  // The inputs are recorded before the early returns, so a spring that lacks a Rigidbody warns
  // once and is not retried until something changes.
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
  b2Body* b = other ? other->body_ : ground_;
  Vec2 worldA = o.transformPoint(j.anchor_);
  // Without a connected body the anchor is a world point. The ground body sits unrotated at the
  // origin, so its local coordinates are the same.
  Vec2 worldB = other ? other->object().transformPoint(j.connectedAnchor_) : j.connectedAnchor_;
  // Measured once: anchors at (0, 0) and (3, 4) give a rest length of 5. Clearing the flag keeps
  // that length when a mass or body change rebuilds the joint while it is stretched.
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
    // Derives stiffness and damping from the bodies' current masses, which is why syncTransforms
    // applies masses before it syncs joints.
    b2LinearStiffness(def.stiffness, def.damping, j.frequency_, j.dampingRatio_, a, b);
  } else {
    // With no frequency, equal limits turn the joint into a rigid rod.
    def.minLength = def.maxLength = j.distance_;
  }
  j.joint_ = b2_->CreateJoint(&def);
}

// The order matters: colliders need bodies to attach to, masses are applied once all fixtures are
// in place, and joints read those masses. The loops count by index because syncing a collider or
// joint may append to bodies_, which would invalidate iterators.
void PhysicsWorld::syncTransforms() {
  for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
  for (Rigidbody* rb : bodies_) {
    if (rb->massDirty_) rb->applyMass();
  }
  for (size_t i = 0; i < joints_.size(); ++i) syncJoint(*joints_[i]);
}

void PhysicsWorld::writeBack() {
  // Parents first: moving a parent object moves its children, which must not undo their own write-back.
  std::vector<std::pair<int, Rigidbody*>> order;
  order.reserve(bodies_.size());
  for (Rigidbody* rb : bodies_) {
    int depth = 0;
    for (const Object* p = rb->object().parent(); p; p = p->parent()) ++depth;
    order.emplace_back(depth, rb);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& entry : order) {
    Rigidbody* rb = entry.second;
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled()) continue;
    // The last two poses are kept so that drawing can blend between them. Static bodies are
    // recorded too, but their objects are not moved.
    rb->previousPosition_ = rb->currentPosition_;
    rb->previousAngle_ = rb->currentAngle_;
    rb->currentPosition_ = toInk(b->GetPosition());
    rb->currentAngle_ = b->GetAngle();
    if (rb->type_ == BodyType::Static) continue;
    Object& o = rb->object();
    o.setPosition({rb->currentPosition_, o.position().z});
    // Under a mirrored ancestor a local turn shows the other way round.
    float turn = wrapDegrees(rb->currentAngle_ * kRadToDeg - frameAngle(o));
    // Applies the difference instead of the absolute angle, since the local rotation is relative
    // to the parents. With the body at 370 degrees and the object at 350, the turn is 20, or -20
    // locally under one mirrored ancestor.
    o.setLocalRotation(wrapDegrees(o.localRotation() + frameTurnSign(o) * turn));
    // Read back: the next sync compares against what the object really holds.
    rb->syncedPosition_ = o.position().xy();
    rb->syncedRotation_ = frameAngle(o);
  }
}

// Runs one fixed step: sync, apply forces, simulate, write poses back, collect Stay events,
// deliver. Hooks run last, when Box2D is unlocked and the objects already have their new poses.
void PhysicsWorld::step() {
  // The flag stays set while contacts are delivered, so a hook cannot start a nested step.
  if (stepping_) {
    Log::warning("PHYSICS", "step() called from a contact hook; ignored");
    return;
  }
  stepping_ = true;
  syncTransforms();
  for (Rigidbody* rb : bodies_) {
    if (rb->body_ && rb->type_ == BodyType::Dynamic) {
      if (rb->pendingForce_.lengthSquared() > 0) rb->body_->ApplyForceToCenter(toB2(rb->pendingForce_), true);
      if (rb->pendingTorque_ != 0) rb->body_->ApplyTorque(rb->pendingTorque_, true);
    }
    // Forces last for a single step: when a frame runs two, the second gets none of them. They are
    // cleared on non-dynamic bodies too, so nothing builds up to be released after a type change.
    rb->pendingForce_ = {};
    rb->pendingTorque_ = 0;
  }
  events_.clear();
  begunThisStep_.clear();
  b2_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
  ++stepCount_;
  writeBack();
  // Stay: pairs still touching after the step that did not begin in it, once per collider pair.
  std::set<ColliderPair> stayed;
  for (b2Contact* c = b2_->GetContactList(); c; c = c->GetNext()) {
    // Sensors report entering but no Stay.
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    Collider* a = colliderOf(c->GetFixtureA());
    Collider* b = colliderOf(c->GetFixtureB());
    if (!a || !b) continue;
    ColliderPair key = Listener::ordered(a, b);
    // The first touching fixture pair found for a collider pair supplies the event's point and
    // normal; the insert fails for later ones.
    if (begunThisStep_.count(key) || !stayed.insert(key).second) continue;
    events_.push_back(makeEvent(c, ContactKind::Stay));
  }
  dispatchContacts();
  stepping_ = false;
}

void PhysicsWorld::dispatchContacts() {
  // Moved to a local list, so that whatever hooks do to the simulation cannot disturb the
  // iteration.
  std::vector<PairEvent> events = std::move(events_);
  events_.clear();
  auto deliver = [this](const PairEvent& e, const Ref<Collider>& self, const Ref<Collider>& other, Vec2 normal,
                        Vec2 relativeVelocity) {
    // Checked at each delivery, because the hook called just before may have destroyed either
    // collider.
    if (!self || !other) return;
    Ref<Rigidbody> selfBody = self->host_;
    Ref<Rigidbody> otherBody = other->host_;
    Ref<Object> otherObject = otherBody ? &otherBody->object() : &other->object();
    Contact contact{otherObject, otherObject->tag(), otherObject->layer(), otherBody, other, self, e.point,
                    normal,      relativeVelocity};
    Ref<Object> selfObject = &self->object();
    if (!doomed(*selfObject)) world_->dispatchContact(*selfObject, e.kind, contact);
    // The Rigidbody's object hears of touches on its child colliders as well. The Refs are tested
    // again because the first dispatch may have destroyed them, and the object comparison avoids
    // telling the same object twice.
    if (selfBody && selfObject && &selfBody->object() != selfObject.get() && !doomed(selfBody->object())) {
      world_->dispatchContact(selfBody->object(), e.kind, contact);
    }
  };
  for (const PairEvent& e : events) {
    // Each side sees the touch from its own view. If a falls at (0, -5) onto a resting b, the
    // stored normal is (0, -1); a receives normal (0, 1) and relative velocity (0, 5), and b
    // receives (0, -1) and (0, -5).
    deliver(e, e.a, e.b, -e.normal, e.velocityB - e.velocityA);
    deliver(e, e.b, e.a, e.normal, e.velocityA - e.velocityB);
  }
}

void PhysicsWorld::advance(float frameDt) {
  if (!std::isfinite(frameDt) || frameDt < 0) {
    Log::warning("PHYSICS", "advance: frame time " + std::to_string(frameDt) + " is not usable; ignored");
    return;
  }
  accumulator_ += frameDt;
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the sum a hair short. The subtraction
  // may then go slightly below zero, which the last line of the function resets.
  while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxStepsPerFrame) {
    step();
    accumulator_ -= kFixedStep;
    ++steps;
  }
  // A long frame (a hitch, a debugger) would otherwise snowball into ever more steps.
  if (accumulator_ >= kFixedStep) accumulator_ = std::fmod(accumulator_, static_cast<double>(kFixedStep));
  if (accumulator_ < 0) accumulator_ = 0;
}

float PhysicsWorld::interpolationAlpha() const {
  return static_cast<float>(std::clamp(accumulator_ / kFixedStep, 0.0, 1.0));
}

// Counts mirrored ancestors, leaving out the object's own scale, as that does not affect how its
// own rotation appears. Two mirrored ancestors cancel out.
float PhysicsWorld::frameTurnSign(const Object& o) {
  float sign = 1;
  for (const Object* p = o.parent(); p; p = p->parent()) {
    Vec3 sc = p->localScale();
    if (sc.x * sc.y < 0) sign = -sign;
  }
  return sign;
}

// Adds up the local rotations with each one's sign. A mirrored parent at 30 degrees with a child
// at 20 gives 30 - 20 = 10, because the child's turn shows reversed.
float PhysicsWorld::frameAngle(const Object& o) {
  float angle = 0;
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

// Fixtures without a Collider, such as those made directly through box2d(), are invisible to
// queries.
bool PhysicsWorld::accepts(const b2Fixture* f, uint32_t layerMask, bool hitTriggers) const {
  const Collider* c = colliderOf(f);
  if (!c) return false;
  if (f->IsSensor() && !hitTriggers) return false;
  return (layerMask & layerBit(c->builtLayer_)) != 0;
}

// Needs a fixture that passed accepts(), since its collider is used without a check. The fraction
// is scaled by the cast length: 0.25 of a cast of 8 gives a distance of 2.
RaycastHit PhysicsWorld::makeHit(const b2Fixture* f, Vec2 point, Vec2 normal, float fraction, float length) const {
  Collider* c = colliderOf(f);
  RaycastHit h;
  h.hit = true;
  h.point = point;
  h.normal = normal;
  h.fraction = fraction;
  h.distance = fraction * length;
  h.collider = c;
  h.rigidbody = c->host_;
  h.object = c->host_ ? &c->host_->object() : &c->object();
  return h;
}

namespace {
// A distance of zero passes here; castRay then returns nothing, while circleCast still tests for
// overlap at the origin.
bool usableCast(Vec2 dir, float dist, const char* what) {
  if (!std::isfinite(dist) || dist < 0 || !std::isfinite(dir.x) || !std::isfinite(dir.y)) {
    Log::warning("PHYSICS", std::string(what) + ": bad direction or distance; no hit");
    return false;
  }
  return true;
}

// Gathers the raw ray hits. The filter is held by reference and must outlive the collector.
class RayCollector final : public b2RayCastCallback {
 public:
  RayCollector(const std::function<bool(const b2Fixture*)>& accept, bool nearestOnly)
      : accept_(accept), nearestOnly_(nearestOnly) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Box2D reads -1 as "ignore this fixture and go on".
    if (!accept_(f)) return -1;
    hits.push_back({f, point, normal, fraction});
    // Returning the fraction shortens the ray to this hit, so farther fixtures are skipped;
    // returning 1 keeps its full length. Box2D reports fixtures in no particular order, which is
    // why castRay sorts afterwards.
    return nearestOnly_ ? fraction : 1.0f;
  }
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point, normal;
    float fraction;
  };
  std::vector<Hit> hits;

 private:
  const std::function<bool(const b2Fixture*)>& accept_;
  bool nearestOnly_;
};

class AabbCollector final : public b2QueryCallback {
 public:
  explicit AabbCollector(const std::function<bool(const b2Fixture*)>& accept) : accept_(accept) {}
  bool ReportFixture(b2Fixture* f) override {
    if (accept_(f)) fixtures.push_back(f);
    // True asks Box2D to continue the query.
    return true;
  }
  std::vector<b2Fixture*> fixtures;

 private:
  const std::function<bool(const b2Fixture*)>& accept_;
};
}  // namespace

std::vector<RaycastHit> PhysicsWorld::castRay(Vec2 origin, Vec2 dir, float dist, uint32_t layerMask, bool hitTriggers,
                                              bool nearestOnly) {
  syncTransforms();
  if (!usableCast(dir, dist, "raycast")) return {};
  Vec2 d = dir.normalized();
  if (d.lengthSquared() == 0) {
    Log::warning("PHYSICS", "raycast: zero direction; no hit");
    return {};
  }
  if (dist <= 0) return {};
  std::function<bool(const b2Fixture*)> accept = [&](const b2Fixture* f) { return accepts(f, layerMask, hitTriggers); };
  RayCollector rays(accept, nearestOnly);
  b2_->RayCast(&rays, toB2(origin), toB2(origin + d * dist));
  // Keep each collider's nearest hit: compound colliders report one hit per fixture.
  std::vector<RaycastHit> out;
  std::sort(rays.hits.begin(), rays.hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  std::set<const Collider*> seen;
  for (auto& h : rays.hits) {
    // Hits are sorted by fraction, so the first one seen for a collider is its nearest.
    if (!seen.insert(colliderOf(h.fixture)).second) continue;
    out.push_back(makeHit(h.fixture, toInk(h.point), toInk(h.normal), h.fraction, dist));
    if (nearestOnly) break;
  }
  return out;
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask, bool hitTriggers) {
  auto hits = castRay(origin, dir, distance, layerMask, hitTriggers, true);
  return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask,
                                                 bool hitTriggers) {
  return castRay(origin, dir, distance, layerMask, hitTriggers, false);
}

// Sweeps a circle in two stages: a box query around the whole path finds candidates, then each
// candidate's child shapes are tested exactly, first for overlap at the start and then along the
// path.
RaycastHit PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 dir, float dist, uint32_t layerMask,
                                    bool hitTriggers) {
  syncTransforms();
  if (!usableCast(dir, dist, "circleCast")) return {};
  if (!(radius > 0) || !std::isfinite(radius)) {
    Log::warning("PHYSICS", "circleCast: radius " + std::to_string(radius) + " must be positive; no hit");
    return {};
  }
  Vec2 d = dir.normalized();
  // Without a direction the cast becomes an overlap test at the origin.
  if (d.lengthSquared() == 0) dist = 0;
  Vec2 end = origin + d * dist;
  b2AABB box;
  // Covers the circle at both ends of the path: radius 1 moving 5 to the right from (0, 0) gives
  // (-1, -1) to (6, 1).
  box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
  std::function<bool(const b2Fixture*)> accept = [&](const b2Fixture* f) { return accepts(f, layerMask, hitTriggers); };
  AabbCollector query(accept);
  b2_->QueryAABB(&query, box);

  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform start(toB2(origin), b2Rot(0));
  RaycastHit best;
  // Larger than any cast fraction, which lies between 0 and 1, so the first hit is accepted.
  float bestFraction = 2;
  for (b2Fixture* f : query.fixtures) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(f->GetShape(), child, &circle, 0, xf, start)) {
        // Already touching at the start: the nearest point of the shape, facing the circle's centre.
        b2DistanceInput in;
        in.proxyA.Set(f->GetShape(), child);
        in.proxyB.Set(&circle, 0);
        in.transformA = xf;
        in.transformB = start;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        Vec2 n = (origin - toInk(out.pointA)).normalized();
        // With the circle's centre inside the shape, the closest points coincide and give no
        // direction, so the normal opposes the cast.
        if (n.lengthSquared() == 0) n = -d;
        // Once an overlap at fraction 0 is found, later overlaps do not replace it and no swept
        // hit can be smaller.
        if (bestFraction > 0) {
          best = makeHit(f, toInk(out.pointA), n, 0, dist);
          bestFraction = 0;
        }
        continue;
      }
      if (dist <= 0) continue;
      b2ShapeCastInput in;
      in.proxyA.Set(f->GetShape(), child);
      in.proxyB.Set(&circle, 0);
      in.transformA = xf;
      in.transformB = start;
      // The fixture stands still and the circle is the moving shape B, so the whole path goes into
      // its translation.
      in.translationB = toB2(d * dist);
      b2ShapeCastOutput out;
      if (b2ShapeCast(&out, &in) && out.lambda < bestFraction) {
        bestFraction = out.lambda;
        best = makeHit(f, toInk(out.point), toInk(out.normal), out.lambda, dist);
      }
    }
  }
  return best;
}

// The box query is coarse and can return fixtures near the circle's corners, so each one is then
// tested against the circle itself.
std::vector<Ref<Collider>> PhysicsWorld::overlapCircle(Vec2 centre, float radius, uint32_t layerMask,
                                                       bool hitTriggers) {
  syncTransforms();
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
    Log::warning("PHYSICS", "overlapCircle: radius " + std::to_string(radius) + " must be positive; nothing found");
    return {};
  }
  b2AABB box;
  box.lowerBound = {centre.x - radius, centre.y - radius};
  box.upperBound = {centre.x + radius, centre.y + radius};
  std::function<bool(const b2Fixture*)> accept = [&](const b2Fixture* f) { return accepts(f, layerMask, hitTriggers); };
  AabbCollector query(accept);
  b2_->QueryAABB(&query, box);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xfCircle(toB2(centre), b2Rot(0));
  std::vector<Ref<Collider>> out;
  std::set<const Collider*> seen;
  for (b2Fixture* f : query.fixtures) {
    Collider* c = colliderOf(f);
    if (seen.count(c)) continue;
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(f->GetShape(), child, &circle, 0, f->GetBody()->GetTransform(), xfCircle)) {
        // Marked only on a real overlap, so a fixture that misses does not hide the collider's
        // other fixtures.
        seen.insert(c);
        out.emplace_back(c);
        break;
      }
    }
  }
  return out;
}

std::vector<Ref<Collider>> PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) {
  syncTransforms();
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  b2AABB box;
  // The tree query needs a box, so the point is widened slightly; TestPoint then decides with the
  // exact point.
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  std::function<bool(const b2Fixture*)> accept = [&](const b2Fixture* f) { return accepts(f, layerMask, hitTriggers); };
  AabbCollector query(accept);
  b2_->QueryAABB(&query, box);
  std::vector<Ref<Collider>> out;
  std::set<const Collider*> seen;
  for (b2Fixture* f : query.fixtures) {
    Collider* c = colliderOf(f);
    // Box2D's edge shapes contain no points, so bare segments are not found here, whereas an edge
    // collider with a radius is.
    if (!seen.count(c) && f->TestPoint(toB2(point))) {
      seen.insert(c);
      out.emplace_back(c);
    }
  }
  return out;
}

}  // namespace ink
