#pragma once
// Internal to the physics world: turns a collider's shapes into Box2D fixtures.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace ink {

/// Builds the fixtures of one collider on one body from the shapes it emits; bad shapes are logged
/// with the collider's kind and object and skipped.
class FixtureBuilder final : public ShapeSink {
 public:
  /// Fixtures are made from `def` (its shape replaced) and appended to `out`.
  /// With `roundedSegments`, capsules become Box2D edges with a radius instead of rounded polygons.
  FixtureBuilder(b2Body* body, Collider& collider, std::vector<b2Fixture*>& out, const b2FixtureDef& def,
                 bool roundedSegments = false)
      : body_(body), collider_(collider), out_(out), def_(def), roundedSegments_(roundedSegments) {}

  void polygon(const std::vector<Vec2>& points) override;
  void circle(Vec2 centre, float radius) override;
  void segment(Vec2 a, Vec2 b) override;
  void capsule(Vec2 a, Vec2 b, float radius) override;
  [[nodiscard]] bool roundedSegments() const override { return roundedSegments_; }

 private:
  void convex(const std::vector<Vec2>& p);
  void create(const b2Shape& shape);
  void warn(const std::string& text);

  b2Body* body_;
  Collider& collider_;
  std::vector<b2Fixture*>& out_;
  const b2FixtureDef& def_;
  bool roundedSegments_;
};

}  // namespace ink
