#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionLayers.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace ink {

class World;
class Object;
class Rigidbody;
class Collider;
class SpringJoint;
enum class ContactKind;

/// Result of a ray or shape cast.
struct RaycastHit {
  /// Whether anything was hit.
  bool hit = false;
  /// World point of the hit.
  Vec2 point;
  /// Surface normal at the hit, pointing back toward the caster.
  Vec2 normal;
  /// Distance travelled along the direction to the hit.
  float distance = 0;
  /// distance / the cast's full length.
  float fraction = 0;
  /// The collider hit.
  Ref<Collider> collider;
  /// Its rigidbody's object when attached, else the collider's object.
  Ref<Object> object;
  /// The collider's rigidbody, empty for a collider on its own static body.
  Ref<Rigidbody> rigidbody;
  /// Same as `hit`.
  explicit operator bool() const { return hit; }
};

/// The 2D simulation of one World: owns the Box2D world, the collision layers and every body,
/// fixture and joint made for the world's Rigidbody, Collider and SpringJoint components.
/// Steps at a fixed rate; contact hooks run after each step, never inside Box2D.
class PhysicsWorld {
 public:
  /// Seconds per simulation step.
  static constexpr float kFixedStep = 0.02f;
  /// Steps run by one advance() at most; the rest of the backlog is dropped.
  static constexpr int kMaxStepsPerFrame = 5;
  /// Box2D velocity iterations per step.
  static constexpr int kVelocityIterations = 8;
  /// Travel in one step beyond which a continuous body sweeps against moving bodies too; below it
  /// the time-of-impact solver, the costliest part of a step, would only confirm plain contacts.
  static constexpr float kContinuousTravel = 0.05f;
  /// Box2D position iterations per step.
  static constexpr int kPositionIterations = 3;

  /// A world with gravity (0, -9.81); installs itself in world.services().physics when that is empty
  /// and adopts physics components that already exist.
  explicit PhysicsWorld(World& world);
  /// Uninstalls itself; components that outlive it keep their settings but lose their Box2D objects.
  ~PhysicsWorld();
  /// Not copyable: components hold its address.
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  /// Forgets the scene; its owner calls this when the scene is destroyed before the simulation.
  void detachWorld() { world_ = nullptr; }

  /// The scene this simulation belongs to.
  [[nodiscard]] World& world() const { return *world_; }
  /// Adds frame time and runs the fixed steps it covers (at most kMaxStepsPerFrame).
  void advance(float frameDt);
  /// One fixed step: sync, pending forces, Box2D step, pose write-back, contact hooks.
  void step();
  /// Unused fraction of a step left after the last advance(), for drawing between steps.
  [[nodiscard]] float interpolationAlpha() const;
  /// Number of steps run so far.
  [[nodiscard]] uint64_t stepCount() const { return stepCount_; }

  /// World gravity.
  [[nodiscard]] Vec2 gravity() const;
  /// Sets world gravity and wakes every body.
  void setGravity(Vec2 gravity);
  /// Layer names and the collision matrix.
  [[nodiscard]] CollisionLayers& layers() { return layers_; }
  /// Layer names and the collision matrix.
  [[nodiscard]] const CollisionLayers& layers() const { return layers_; }

  /// Brings bodies, fixtures and joints up to date with the scene; runs before every step and query.
  void syncTransforms();

  /// Nearest hit along a ray; rays starting inside a shape do not hit that shape.
  RaycastHit raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask = ~0u, bool hitTriggers = true);
  /// Every collider along a ray (its nearest hit each), sorted by distance.
  std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask = ~0u,
                                     bool hitTriggers = true);
  /// Nearest hit of a circle swept along dir; a shape overlapping it at the start is a hit at distance 0.
  RaycastHit circleCast(Vec2 origin, float radius, Vec2 dir, float distance, uint32_t layerMask = ~0u,
                        bool hitTriggers = true);
  /// Colliders overlapping a circle, each once.
  std::vector<Ref<Collider>> overlapCircle(Vec2 centre, float radius, uint32_t layerMask = ~0u,
                                           bool hitTriggers = true);
  /// Colliders containing a point, each once.
  std::vector<Ref<Collider>> overlapPoint(Vec2 point, uint32_t layerMask = ~0u, bool hitTriggers = true);

  /// World rotation of an object's frame in degrees as bodies use it: Object::rotation, except that
  /// each mirrored ancestor (negative scale on one axis) turns the rotations below it the other way.
  [[nodiscard]] static float frameAngle(const Object& object);
  /// -1 when an odd number of ancestors is mirrored (a local turn shows reversed), else 1.
  [[nodiscard]] static float frameTurnSign(const Object& object);

  /// Bodies made for components (the internal ground body is not counted).
  [[nodiscard]] int bodyCount() const;
  /// Fixtures on all bodies.
  [[nodiscard]] int fixtureCount() const;
  /// Joints in the world.
  [[nodiscard]] int jointCount() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class SpringJoint;
  class Listener;
  struct PairEvent;
  using ColliderPair = std::pair<Collider*, Collider*>;
  struct ColliderPairHash {
    size_t operator()(const ColliderPair& p) const noexcept {
      const auto a = reinterpret_cast<uintptr_t>(p.first), b = reinterpret_cast<uintptr_t>(p.second);
      return std::hash<uintptr_t>()(a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2)));
    }
  };

  void add(Rigidbody* body);
  void add(Collider* collider);
  void add(SpringJoint* joint);
  void remove(Rigidbody* body);
  void remove(Collider* collider);
  void remove(SpringJoint* joint);
  void adoptExisting(Object& object);

  void syncBody(Rigidbody& rb);
  void syncCollider(Collider& c);
  void syncJoint(SpringJoint& j);
  void createBody(Rigidbody& rb);
  void destroyFixtures(Collider& c);
  void forgetBody(b2Body* body);
  void writeBack();
  void startSeparationLimits();
  void limitSeparation();
  void collectStays();
  void dispatchContacts();
  [[nodiscard]] bool accepts(const b2Fixture* f, uint32_t layerMask, bool hitTriggers) const;
  [[nodiscard]] RaycastHit makeHit(const b2Fixture* f, Vec2 point, Vec2 normal, float fraction, float length) const;
  std::vector<RaycastHit> castRay(Vec2 origin, Vec2 dir, float dist, uint32_t layerMask, bool hitTriggers,
                                  bool nearestOnly);
  static PairEvent makeEvent(b2Contact* contact, ContactKind kind);

  World* world_;
  std::unique_ptr<b2World> b2_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  CollisionLayers layers_;
  std::vector<Rigidbody*> bodies_;
  std::vector<int> writeDepths_;
  std::vector<Collider*> colliders_;
  std::vector<SpringJoint*> joints_;
  // Touching fixture contacts per collider pair; hooks fire on the pair, not on each fixture.
  std::unordered_map<ColliderPair, int, ColliderPairHash> touching_;
  // Buffers kept across steps so a step allocates nothing once they have grown.
  std::vector<PairEvent> events_, dispatching_;
  std::vector<ColliderPair> begunThisStep_, stayed_;
  // Capsule contacts with standing ground that sit out the step's continuous pass (see PostSolve).
  std::vector<b2Contact*> heldThisStep_;
  // Bodies with a separation limit, with their pose before the current step.
  std::vector<Rigidbody*> limited_;
  double accumulator_ = 0;
  uint64_t stepCount_ = 0;
  uint64_t nextBodyId_ = 1;
  bool stepping_ = false;
};

}  // namespace ink
