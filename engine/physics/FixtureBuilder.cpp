/*
 * Turns the shapes a collider emits into Box2D fixtures on one body. Each entry point checks its
 * numbers, converts the shape and ends in create, which applies the shared fixture definition and
 * records the result in the caller's list. Polygons are first split into convex pieces, and
 * capsules take the form chosen by the rounded-segment flag.
 */
#include "engine/physics/FixtureBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PolygonGeometry.h"

namespace ink {

void FixtureBuilder::polygon(const std::vector<Vec2>& points) {
  // The vertex limit matters beyond Box2D's own rule: convex copies each piece into an array of
  // that size without checking.
  geometry::ConvexSplit split = geometry::convexPieces(points, b2_maxPolygonVertices, b2_linearSlop);
  switch (split.problem) {
    case geometry::SplitProblem::NonFinite:
      warn("a polygon has a non-finite point; skipped");
      return;
    case geometry::SplitProblem::NoArea:
      warn("a polygon has no area; skipped");
      return;
    case geometry::SplitProblem::SelfCrossing:
      warn("a polygon crosses itself; only part of it collides");
      break;
    case geometry::SplitProblem::None:
      break;
  }
  for (const auto& piece : split.pieces) convex(piece);
}

void FixtureBuilder::circle(Vec2 centre, float radius) {
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !(radius > 0) || !std::isfinite(radius)) {
    warn("a circle has a bad centre or radius; skipped");
    return;
  }
  b2CircleShape s;
  s.m_p = toB2(centre);
  s.m_radius = radius;
  create(s);
}

void FixtureBuilder::segment(Vec2 a, Vec2 b) {
  // The sum is a short test of all four coordinates, since one NaN or infinity makes it
  // non-finite. Such segments are dropped without a log line.
  if (distance(a, b) < b2_linearSlop || !std::isfinite(a.x + a.y + b.x + b.y)) return;
  b2EdgeShape s;
  s.SetTwoSided(toB2(a), toB2(b));
  create(s);
}

void FixtureBuilder::capsule(Vec2 a, Vec2 b, float radius) {
  if (!std::isfinite(a.x + a.y + b.x + b.y) || !(radius > 0) || !std::isfinite(radius)) {
    warn("a capsule has a bad end or radius; skipped");
    return;
  }
  // Box2D rounds a polygon by its radius: a sliver along a-b rounded to the full radius is a capsule.
  const float core = std::min(b2_linearSlop, 0.5f * radius);
  if (distance(a, b) < 2 * b2_linearSlop) {
    circle((a + b) * 0.5f, radius);
    return;
  }
  if (roundedSegments_) {
    // Collides as exactly this capsule and costs little against circles and polygons.
    b2EdgeShape e;
    e.SetTwoSided(toB2(a), toB2(b));
    e.m_radius = radius;
    create(e);
    return;
  }
  // The core's half thickness and the polygon radius add up to the capsule's: with a slop of 0.005
  // and radius 0.5, 0.005 + 0.495.
  Vec2 u = (b - a).normalized();
  Vec2 n{-u.y * core, u.x * core};
  b2Vec2 v[4] = {toB2(a - n), toB2(b - n), toB2(b + n), toB2(a + n)};
  b2PolygonShape s;
  s.Set(v, 4);
  s.m_radius = radius - core;
  create(s);
}

void FixtureBuilder::convex(const std::vector<Vec2>& p) {
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < p.size(); ++i) v[i] = toB2(p[i]);
  b2PolygonShape s;
  s.Set(v, static_cast<int32>(p.size()));
  create(s);
}

void FixtureBuilder::create(const b2Shape& shape) {
  // The copy keeps the shared definition free of a pointer to this shape. CreateFixture clones the
  // shape, so callers can pass a local one.
  b2FixtureDef def = def_;
  def.shape = &shape;
  out_.push_back(body_->CreateFixture(&def));
}

void FixtureBuilder::warn(const std::string& text) {
  Log::warning("PHYSICS",
               std::string(collider_.kindName()) + " collider on \"" + collider_.object().name() + "\": " + text);
}

}  // namespace ink
