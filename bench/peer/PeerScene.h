#pragma once
// The peer board scene: an 8 x 10 board with walls and six platforms, a drawn line of 40 segments,
// 100 bees steered at the line, 38 props and rain, built once in raw Box2D and once through the engine.
#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace ink {
class World;
class PhysicsWorld;
class Object;
class Rigidbody;
}  // namespace ink

namespace peer {

inline constexpr int kBees = 100;
inline constexpr float kStep = 0.02f;

/// How the engine side makes its bees.
enum class BeeKind { Circles, GameCapsules };

/// One shape of a body, in the body's frame.
struct ShapeSpec {
  bool circle;
  float hx, hy, radius;
  ink::Vec2 centre;
  float density, friction, restitution;
};

/// One dynamic body of the scene.
struct BodySpec {
  ink::Vec2 position;
  float gravityScale = 1, damping = 0;
  std::vector<ShapeSpec> shapes;
  /// Mass from the shapes' densities, as Box2D computes it.
  [[nodiscard]] float mass() const;
};

/// The scene's fixed parts, shared by both builds.
struct SceneSpec {
  std::vector<ShapeSpec> ground;
  std::vector<ink::Vec2> linePoints;
  std::vector<BodySpec> bees, props;
  std::vector<float> balloonX;
  static const SceneSpec& get();
};

/// The rain's generator: both builds draw the same drops.
struct Lcg {
  uint32_t seed = 12345u;
  double next() {
    seed = seed * 1664525u + 1013904223u;
    return seed / 4294967296.0;
  }
};

/// The scene in raw Box2D 2.4.
class RawBoard {
 public:
  RawBoard();
  /// Bee steering, rain, one Box2D step, pose read-back.
  void step(int index);

 private:
  b2Body* body(const BodySpec& spec);
  b2World world_{b2Vec2(0, -9.81f)};
  b2Body* ground_ = nullptr;
  b2Body* line_ = nullptr;
  std::vector<b2Body*> bees_, dynamic_;
  std::deque<std::pair<b2Body*, int>> rain_;
  std::vector<float> poses_;
  Lcg random_;
};

/// The same scene as objects with the engine's rigidbodies, colliders and springs.
class EngineBoard {
 public:
  explicit EngineBoard(BeeKind bees);
  ~EngineBoard();
  /// Bee steering, rain, one engine physics step (sync, Box2D, write-back, contact hooks), end-of-frame
  /// destruction, pose read-back from the objects.
  void step(int index);
  [[nodiscard]] int beeCount() const;
  [[nodiscard]] int bodyCount() const;
  [[nodiscard]] int fixtureCount() const;

 private:
  ink::Object* body(const BodySpec& spec, const char* name);
  std::unique_ptr<ink::World> world_;
  std::unique_ptr<ink::PhysicsWorld> physics_;
  BeeKind beeKind_;
  ink::Rigidbody* line_ = nullptr;
  std::vector<ink::Rigidbody*> bees_;
  std::vector<ink::Object*> dynamic_;
  std::deque<std::pair<ink::Object*, int>> rain_;
  std::vector<float> poses_;
  Lcg random_;
};

}  // namespace peer
