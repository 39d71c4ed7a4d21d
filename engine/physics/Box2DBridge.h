#pragma once
// Conversions and lookups shared by the physics world's parts; not part of the engine's interface.
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionLayers.h"

namespace ink {

class Collider;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toInk(const b2Vec2& v) { return {v.x, v.y}; }

// Box2D 2.4 only exposes user data through a non-const accessor.
inline Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline uint32_t layerBit(int layer) {
  return layer >= 0 && layer < CollisionLayers::kMaxLayers ? 1u << layer : 1u;
}

inline int usableLayer(int layer) { return layer >= 0 && layer < CollisionLayers::kMaxLayers ? layer : 0; }

// Box2D filters on 16 category bits: layers 0-14 get a bit each, the higher ones share the last and
// are told apart by the collision matrix.
inline constexpr int kOwnBitLayers = 15;
inline constexpr uint16_t kSharedBit = 1u << kOwnBitLayers;

inline b2Filter layerFilter(const CollisionLayers& layers, int layer) {
  layer = usableLayer(layer);
  uint32_t mask = layers.collisionMask(layer);
  b2Filter f;
  f.categoryBits = layer < kOwnBitLayers ? static_cast<uint16_t>(1u << layer) : kSharedBit;
  f.maskBits = static_cast<uint16_t>((mask & (kSharedBit - 1u)) | ((mask >> kOwnBitLayers) != 0 ? kSharedBit : 0u));
  return f;
}

// A moving capsule: an edge with a radius (see FixtureBuilder::capsule).
inline bool isRoundedSegment(const b2Shape& s) { return s.GetType() == b2Shape::e_edge && s.m_radius > b2_polygonRadius; }

// Unit-density mass data; Box2D gives an edge none, a rounded segment gets its capsule's.
inline b2MassData unitMass(const b2Shape& s) {
  b2MassData md;
  if (!isRoundedSegment(s)) {
    s.ComputeMass(&md, 1.0f);
    return md;
  }
  const auto& e = static_cast<const b2EdgeShape&>(s);
  const float r = e.m_radius;
  const float len = b2Distance(e.m_vertex1, e.m_vertex2);
  const float pi = b2_pi;
  // A 2r x len box and two half discs; each half disc's centroid sits 4r/(3 pi) beyond the box's end.
  const float box = 2 * r * len;
  const float half = 0.5f * pi * r * r;
  const float d = 4 * r / (3 * pi);
  const float halfAtCentroid = 0.5f * half * r * r - half * d * d;
  const float arm = 0.5f * len + d;
  md.mass = box + 2 * half;
  md.center = 0.5f * (e.m_vertex1 + e.m_vertex2);
  md.I = box * (len * len + 4 * r * r) / 12 + 2 * (halfAtCentroid + half * arm * arm) +
         md.mass * b2Dot(md.center, md.center);
  return md;
}

// Shapes whose rounding Box2D's point and ray tests ignore: capsules and thick edges.
inline bool isRounded(const b2Shape& s) {
  return isRoundedSegment(s) || (s.GetType() == b2Shape::e_polygon && s.m_radius > 2 * b2_polygonRadius);
}

// Box2D's point test ignores a shape's rounding: rounded ones are tested by distance.
inline bool containsPoint(const b2Fixture& f, const b2Vec2& p) {
  const b2Shape* shape = f.GetShape();
  if (!isRounded(*shape)) return f.TestPoint(p);
  b2CircleShape dot;
  dot.m_radius = 0;
  return b2TestOverlap(shape, 0, &dot, 0, f.GetBody()->GetTransform(), b2Transform(p, b2Rot(0)));
}

}  // namespace ink
