#include "engine/physics/RoundedSegmentContact.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <new>

#include "engine/physics/Box2DBridge.h"

namespace ink {
namespace {

// Below this cosine Box2D's manifold and the true closest features disagree: a round end or a corner.
constexpr float kSameNormal = 0.999f;
// Sine of the largest angle between a segment and a face it lies along.
constexpr float kAlongFace = 0.05f;
// How deep a resting contact sinks, with room: Box2D's time of impact counts a pair as hit from the start
// only beyond 2.75 slops.
constexpr float kRestingDepth = 2 * b2_linearSlop;

void circlesManifold(b2Manifold* m, const b2DistanceOutput& out, const b2SimplexCache& cache, const b2Transform& xfA,
                     const b2Transform& xfB) {
  // Two rounded points: the solver treats them as circles of the shapes' radii.
  m->type = b2Manifold::e_circles;
  m->localPoint = b2MulT(xfA, out.pointA);
  m->localNormal.SetZero();
  m->pointCount = 1;
  b2ManifoldPoint& p = m->points[0];
  p.localPoint = b2MulT(xfB, out.pointB);
  p.normalImpulse = 0;
  p.tangentImpulse = 0;
  p.id.cf.indexA = cache.count > 0 ? cache.indexA[0] : 0;
  p.id.cf.indexB = cache.count > 0 ? cache.indexB[0] : 0;
  p.id.cf.typeA = b2ContactFeature::e_vertex;
  p.id.cf.typeB = b2ContactFeature::e_vertex;
}

// Box2D 2.4 collides an edge as ground: it clips the polygon to the edge's length, so a polygon meeting a
// rounded segment beyond either end finds no contact, or a face normal where the round end needs a
// radial one. Where the cores are apart, their closest points give the true normal; Box2D's manifold is
// kept only where it agrees (faces along the segment, which it gives two points).
// `in` carries the two shapes' proxies, set once for the contact's life.
// Returns whether the shapes touch no deeper than a resting contact sinks.
bool collide(b2Manifold* m, const b2EdgeShape& edge, const b2Transform& xfA, const b2PolygonShape& poly,
             const b2Transform& xfB, b2DistanceInput& in, b2SimplexCache& cache) {
  if (!isRoundedSegment(edge)) {
    b2CollideEdgeAndPolygon(m, &edge, xfA, &poly, xfB);
    return false;
  }
  m->pointCount = 0;
  const float total = edge.m_radius + poly.m_radius;
  in.transformA = xfA;
  in.transformB = xfB;
  in.useRadii = false;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  if (out.distance > total) return false;
  if (out.distance < 1e-6f) {
    b2CollideEdgeAndPolygon(m, &edge, xfA, &poly, xfB);  // the cores overlap: Box2D's answer
    return false;
  }
  const bool shallow = out.distance >= total - kRestingDepth;
  // Only a polygon face lying along the segment needs Box2D's two clipped points (a lying capsule would
  // rock on one); every other touch of a round surface is one point where the closest points say.
  const b2Vec2 normal = (1.0f / out.distance) * (out.pointB - out.pointA);
  const b2Vec2 along = b2Mul(xfA.q, edge.m_vertex2 - edge.m_vertex1);
  const float cosine = b2Dot(normal, along);
  if (cache.count == 1 || cosine * cosine > kAlongFace * kAlongFace * b2Dot(along, along)) {
    circlesManifold(m, out, cache, xfA, xfB);
    return shallow;
  }
  b2CollideEdgeAndPolygon(m, &edge, xfA, &poly, xfB);
  if (m->pointCount > 0) {
    b2WorldManifold wm;
    wm.Initialize(m, xfA, edge.m_radius, xfB, poly.m_radius);
    if (b2Dot(wm.normal, normal) >= kSameNormal) return shallow;
  }
  circlesManifold(m, out, cache, xfA, xfB);
  return shallow;
}

class RoundedSegmentPolygonContact final : public b2Contact {
 public:
  RoundedSegmentPolygonContact(b2Fixture* a, int32 indexA, b2Fixture* b, int32 indexB) : b2Contact(a, indexA, b, indexB) {
    cache_.count = 0;
    in_.proxyA.Set(a->GetShape(), indexA);
    in_.proxyB.Set(b->GetShape(), indexB);
  }

  void Evaluate(b2Manifold* m, const b2Transform& xfA, const b2Transform& xfB) override {
    // Most pairs only overlap in the broadphase, whose boxes are fattened: the shapes' own boxes rule them out.
    shallow_ = false;
    if (!b2TestOverlap(m_fixtureA->GetAABB(m_indexA), m_fixtureB->GetAABB(m_indexB))) {
      m->pointCount = 0;
      return;
    }
    shallow_ = collide(m, *static_cast<const b2EdgeShape*>(m_fixtureA->GetShape()), xfA,
                       *static_cast<const b2PolygonShape*>(m_fixtureB->GetShape()), xfB, in_, cache_);
  }

  [[nodiscard]] bool shallow() const { return shallow_; }

  static b2Contact* create(b2Fixture* a, int32 indexA, b2Fixture* b, int32 indexB, b2BlockAllocator* allocator) {
    void* memory = allocator->Allocate(sizeof(RoundedSegmentPolygonContact));
    return new (memory) RoundedSegmentPolygonContact(a, indexA, b, indexB);
  }

  static void destroy(b2Contact* contact, b2BlockAllocator* allocator) {
    static_cast<RoundedSegmentPolygonContact*>(contact)->~RoundedSegmentPolygonContact();
    allocator->Free(contact, sizeof(RoundedSegmentPolygonContact));
  }

  // Box2D fills its table of contact kinds on first use; the edge-polygon entries are replaced after that.
  static void install() {
    if (!s_initialized) {
      InitializeRegisters();
      s_initialized = true;
    }
    s_registers[b2Shape::e_edge][b2Shape::e_polygon] = {create, destroy, true};
    s_registers[b2Shape::e_polygon][b2Shape::e_edge] = {create, destroy, false};
  }

 private:
  // The last simplex: GJK starts from it next step.
  b2DistanceInput in_;
  b2SimplexCache cache_;
  // Touching at the step's start, no deeper than a resting contact.
  bool shallow_ = false;
};

}  // namespace

bool skipsImpactSearch(const b2Contact& contact) {
  const b2Fixture* a = contact.GetFixtureA();
  const b2Fixture* b = contact.GetFixtureB();
  // Edge-polygon contacts are all this file's kind; only rounded segments take the routine above.
  return b->GetShape()->GetType() == b2Shape::e_polygon && isRoundedSegment(*a->GetShape()) &&
         b->GetBody()->GetType() == b2_staticBody && !a->GetBody()->IsBullet() &&
         static_cast<const RoundedSegmentPolygonContact&>(contact).shallow();
}

void installRoundedSegmentContacts() {
  static const bool installed = (RoundedSegmentPolygonContact::install(), true);
  (void)installed;
}

}  // namespace ink
