/*
 * Answers ray, circle-cast and overlap queries against the Box2D world. A query first runs
 * syncTransforms, so moves made to objects since the last step count, then collects candidate
 * fixtures that pass the layer and trigger filter. Area candidates come from bounding boxes only
 * and still need an exact shape test. Rays take two paths, Box2D's ray cast for sharp shapes and a
 * swept point for rounded ones, merged by fraction. List results name a collider once, however
 * many fixtures it has.
 */
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace ink {

// Filters by the layer the fixtures were built with, not by the object's current one; the sync at
// the start of a query brings the two together. Fixtures without a collider are never reported.
bool PhysicsWorld::accepts(const b2Fixture* f, uint32_t layerMask, bool hitTriggers) const {
  const Collider* c = colliderOf(f);
  if (!c) return false;
  if (f->IsSensor() && !hitTriggers) return false;
  return (layerMask & layerBit(c->builtLayer_)) != 0;
}

// The fixture must have passed accepts, because its collider is used here without a null check.
// `length` is the full cast distance: fraction 0.25 of a cast of 8 gives distance 2.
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
bool rounded(const b2Fixture& f) { return isRounded(*f.GetShape()); }

// A zero distance or zero direction passes here, since the callers treat them differently: castRay
// returns no hit, while circleCast still tests the starting circle.
bool usableCast(Vec2 dir, float dist, const char* what) {
  if (!std::isfinite(dist) || dist < 0 || !std::isfinite(dir.x) || !std::isfinite(dir.y)) {
    Log::warning("PHYSICS", std::string(what) + ": bad direction or distance; no hit");
    return false;
  }
  return true;
}

class RayCollector final : public b2RayCastCallback {
 public:
  RayCollector(const std::function<bool(const b2Fixture*)>& accept, bool nearestOnly)
      : accept_(accept), nearestOnly_(nearestOnly) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Box2D reads the return value as an instruction: -1 ignores this fixture and goes on, the
    // fraction clips the ray there, and 1 keeps its full length. Fixtures come in no order of
    // distance, so even a nearest-only search can store a farther hit before a closer one.
    if (!accept_(f)) return -1;
    hits.push_back({f, point, normal, fraction});
    return nearestOnly_ ? fraction : 1.0f;
  }
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point, normal;
    float fraction;
  };
  std::vector<Hit> hits;

 private:
  // Held by reference, so the std::function must outlive the collector. Callers keep it in a named
  // local; a lambda passed directly would become a temporary that dies before the query runs.
  const std::function<bool(const b2Fixture*)>& accept_;
  bool nearestOnly_;
};

class AabbCollector final : public b2QueryCallback {
 public:
  explicit AabbCollector(const std::function<bool(const b2Fixture*)>& accept) : accept_(accept) {}
  bool ReportFixture(b2Fixture* f) override {
    if (accept_(f)) fixtures.push_back(f);
    // True keeps the query going; false would end it at the first fixture.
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
  // Box2D's tree ray cast asserts that the ray has length, so a zero distance ends here.
  if (dist <= 0) return {};
  std::function<bool(const b2Fixture*)> accept = [&](const b2Fixture* f) { return accepts(f, layerMask, hitTriggers); };
  // Box2D's ray test sees a rounded shape's core only: those are swept with a point instead.
  std::function<bool(const b2Fixture*)> acceptSharp = [&](const b2Fixture* f) { return !rounded(*f) && accept(f); };
  RayCollector rays(acceptSharp, nearestOnly);
  Vec2 end = origin + d * dist;
  b2_->RayCast(&rays, toB2(origin), toB2(end));
  b2AABB box;
  box.lowerBound = {std::min(origin.x, end.x), std::min(origin.y, end.y)};
  box.upperBound = {std::max(origin.x, end.x), std::max(origin.y, end.y)};
  std::function<bool(const b2Fixture*)> acceptRounded = [&](const b2Fixture* f) { return rounded(*f) && accept(f); };
  AabbCollector roundedOnes(acceptRounded);
  b2_->QueryAABB(&roundedOnes, box);
  for (b2Fixture* f : roundedOnes.fixtures) {
    // A ray that starts inside a rounded fixture does not hit it, which matches Box2D's ray test
    // for polygons.
    if (containsPoint(*f, toB2(origin))) continue;
    b2CircleShape dot;
    dot.m_radius = 0;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&dot, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = b2Transform(toB2(origin), b2Rot(0));
    // The sweep covers the whole ray, so cast.lambda is on the same 0 to 1 scale as the fractions
    // from RayCast and both kinds can be sorted together.
    in.translationB = toB2(d * dist);
    b2ShapeCastOutput cast;
    if (b2ShapeCast(&cast, &in)) rays.hits.push_back({f, cast.point, cast.normal, cast.lambda});
  }
  // Keep each collider's nearest hit: compound colliders report one hit per fixture.
  std::vector<RaycastHit> out;
  // Sorting first makes the first entry of a collider its nearest. Fractions 0.5 (B), 0.3 (A) and
  // 0.2 (A) become A at 0.2 and B at 0.5. A nearest-only cast needs it too, because the rounded
  // hits were appended after the others.
  std::sort(rays.hits.begin(), rays.hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  std::set<const Collider*> seen;
  for (auto& h : rays.hits) {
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

RaycastHit PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 dir, float dist, uint32_t layerMask,
                                    bool hitTriggers) {
  syncTransforms();
  if (!usableCast(dir, dist, "circleCast")) return {};
  if (!(radius > 0) || !std::isfinite(radius)) {
    Log::warning("PHYSICS", "circleCast: radius " + std::to_string(radius) + " must be positive; no hit");
    return {};
  }
  Vec2 d = dir.normalized();
  // Without a direction the cast shrinks to an overlap test at the origin: the sweep below is
  // skipped for zero distance.
  if (d.lengthSquared() == 0) dist = 0;
  Vec2 end = origin + d * dist;
  b2AABB box;
  // The box encloses the whole swept circle: radius 1 from (0, 0) to (5, 0) gives (-1, -1) to (6,
  // 1).
  box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
  std::function<bool(const b2Fixture*)> accept = [&](const b2Fixture* f) { return accepts(f, layerMask, hitTriggers); };
  AabbCollector query(accept);
  b2_->QueryAABB(&query, box);

  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform start(toB2(origin), b2Rot(0));
  RaycastHit best;
  // Sweep fractions end at 1, so starting at 2 lets the first hit win, even one at the very end of
  // the cast.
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
        // With the circle's centre inside the shape, the closest point falls on the centre and
        // gives no direction. The normal then faces back along the cast, or stays zero when the
        // cast has no direction either.
        if (n.lengthSquared() == 0) n = -d;
        // Fraction 0 cannot be beaten, so the first touching fixture found is kept and later
        // sweeps fail the comparison with bestFraction.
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

std::vector<Ref<Collider>> PhysicsWorld::overlapCircle(Vec2 centre, float radius, uint32_t layerMask,
                                                       bool hitTriggers) {
  syncTransforms();
  // Written as !(radius > 0) so that NaN is refused along with zero and negative values.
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
    // A collider is marked as seen only once a fixture overlaps. If the first fixture of a
    // compound collider misses, its other fixtures still get their test.
    if (seen.count(c)) continue;
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(f->GetShape(), child, &circle, 0, f->GetBody()->GetTransform(), xfCircle)) {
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
  // The small margin only gives the bounding box query an area to search; containsPoint makes the
  // decision with the exact point.
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  std::function<bool(const b2Fixture*)> accept = [&](const b2Fixture* f) { return accepts(f, layerMask, hitTriggers); };
  AabbCollector query(accept);
  b2_->QueryAABB(&query, box);
  std::vector<Ref<Collider>> out;
  std::set<const Collider*> seen;
  for (b2Fixture* f : query.fixtures) {
    Collider* c = colliderOf(f);
    if (!seen.count(c) && containsPoint(*f, toB2(point))) {
      seen.insert(c);
      out.emplace_back(c);
    }
  }
  return out;
}

}  // namespace ink
