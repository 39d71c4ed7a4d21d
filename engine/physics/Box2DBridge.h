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

// Box2D's point test ignores a polygon's rounding: rounded ones (capsules, thick edges) are tested by distance.
inline bool containsPoint(const b2Fixture& f, const b2Vec2& p) {
  const b2Shape* shape = f.GetShape();
  if (shape->GetType() != b2Shape::e_polygon || shape->m_radius <= 2 * b2_polygonRadius) return f.TestPoint(p);
  b2CircleShape dot;
  dot.m_radius = 0;
  return b2TestOverlap(shape, 0, &dot, 0, f.GetBody()->GetTransform(), b2Transform(p, b2Rot(0)));
}

}  // namespace ink
