#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace ink {

class PhysicsWorld;
class Rigidbody;

/// Receives a collider's shapes in its body's frame while the physics world rebuilds fixtures.
class ShapeSink {
 public:
  /// Sinks are used through this interface.
  virtual ~ShapeSink() = default;
  /// A simple polygon in any winding; convex ones up to 8 vertices stay whole, others are split.
  virtual void polygon(const std::vector<Vec2>& points) = 0;
  /// A circle.
  virtual void circle(Vec2 centre, float radius) = 0;
  /// A massless two-sided segment.
  virtual void segment(Vec2 a, Vec2 b) = 0;
  /// Every point within `radius` of the segment a-b, as one shape (a circle when a and b meet).
  virtual void capsule(Vec2 a, Vec2 b, float radius) = 0;
  /// Whether capsules become rounded segments, one cheap shape each (see Collider::allowsRoundedSegments).
  [[nodiscard]] virtual bool roundedSegments() const { return false; }
};

/// Base of every collider: the shape of its object for contacts and queries.
/// It attaches to the nearest Rigidbody on its object or an ancestor; with none it gets its own
/// static body. Parameter changes, enable/disable, re-layering, moving and rescaling are picked
/// up by the next sync (before every step and query). Offsets and points are in the object's local frame.
class Collider : public Component {
 public:
  /// A solid collider with no offset.
  Collider() = default;
  /// Removes its fixtures (and its own static body) from the world.
  ~Collider() override;

  /// "box", "circle", "capsule", "polygon" or "edge".
  [[nodiscard]] virtual const char* kindName() const = 0;

  /// Whether the collider only reports overlaps (a sensor) instead of colliding.
  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  /// Makes the collider a trigger or a solid.
  void setTrigger(bool trigger);
  /// Shift of the shape in the object's local frame.
  [[nodiscard]] Vec2 offset() const { return offset_; }
  /// Sets the shape's shift.
  void setOffset(Vec2 offset);
  /// Friction coefficient (0.4 by default).
  [[nodiscard]] float friction() const { return friction_; }
  /// Sets friction (negative is logged and clamped to 0).
  void setFriction(float friction);
  /// Restitution ("bounciness", 0 by default).
  [[nodiscard]] float restitution() const { return restitution_; }
  /// Sets restitution (negative is logged and clamped to 0).
  void setRestitution(float restitution);

  /// The nearest Rigidbody on this object or an ancestor, or nullptr (own static body).
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  /// Number of Box2D fixtures built for this collider (0 while disabled, inactive or not yet synced).
  [[nodiscard]] int fixtureCount() const { return static_cast<int>(fixtures_.size()); }
  /// Whether the world point lies inside this collider.
  [[nodiscard]] bool overlapPoint(Vec2 worldPoint) const;

  /// Emits the shapes through `toBody` (collider object's local frame → body frame).
  virtual void buildShapes(const Affine2& toBody, ShapeSink& sink) const = 0;

 protected:
  void awake() override;
  void onDestroy() override;
  /// Asks the next sync to rebuild the fixtures.
  void markDirty() { dirty_ = true; }
  /// Whether the shape's capsules may be built as rounded segments while the collider is on a moving
  /// body: one cheap shape each, but Box2D has no contact between two of them (see ShouldCollide).
  [[nodiscard]] virtual bool allowsRoundedSegments() const { return false; }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* physics_ = nullptr;
  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float restitution_ = 0;
  bool dirty_ = true;
  // What the fixtures were built from, compared at every sync.
  Rigidbody* host_ = nullptr;
  b2Body* ownBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  bool builtActive_ = false;
  bool builtRounded_ = false;
  // Set once this collider's rounded segment met another it must collide with: it keeps its exact form.
  bool exactFormOnly_ = false;
  int builtLayer_ = 0;
  uint32_t builtLayersVersion_ = 0;
  Affine2 builtToBody_{};
  Vec2 ownSyncedPosition_{};
  float ownSyncedRotation_ = 0;
  // The poses a sync works out, as of the pose clock's poseMemoStamp_ (see Rigidbody).
  uint64_t poseMemoStamp_ = 0;
  bool memoHasPose_ = false;
  Vec2 memoPosition_{};
  float memoRotation_ = 0;
  const Object* memoFrame_ = nullptr;
  Affine2 memoToBody_{};
  // memoToBody_ still holds when only the frame object's own place or turn changed, as it does for a
  // moving body every step; a rebuild works it out afresh.
  bool memoToBodyStale_ = false;
  const Object* memoParent_ = nullptr;
  Vec3 memoScale_{};
};

/// An axis-aligned box (in the object's frame) centred at the offset.
class BoxCollider : public Collider {
 public:
  /// A box of this size (1 x 1 by default).
  explicit BoxCollider(Vec2 size = {1, 1}) : size_(size) {}
  /// "box".
  [[nodiscard]] const char* kindName() const override { return "box"; }
  /// Width and height.
  [[nodiscard]] Vec2 size() const { return size_; }
  /// Sets width and height (sizes below 0.01 are logged and raised at rebuild).
  void setSize(Vec2 size);
  /// Emits one polygon.
  void buildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  Vec2 size_;
};

/// A circle centred at the offset; a scaled object scales the radius by its larger axis.
class CircleCollider : public Collider {
 public:
  /// A circle of this radius (0.5 by default).
  explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
  /// "circle".
  [[nodiscard]] const char* kindName() const override { return "circle"; }
  /// Radius in the object's frame.
  [[nodiscard]] float radius() const { return radius_; }
  /// Sets the radius (below 0.005 is logged and raised at rebuild).
  void setRadius(float radius);
  /// Emits one circle.
  void buildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  float radius_;
};

/// Which axis a capsule's length runs along.
enum class CapsuleDirection { Vertical, Horizontal };

/// A capsule inside a size box: a box with a half circle at each end of its long axis.
class CapsuleCollider : public Collider {
 public:
  /// A capsule filling `size` along `direction` (0.5 x 1, vertical by default).
  explicit CapsuleCollider(Vec2 size = {0.5f, 1}, CapsuleDirection direction = CapsuleDirection::Vertical)
      : size_(size), direction_(direction) {}
  /// "capsule".
  [[nodiscard]] const char* kindName() const override { return "capsule"; }
  /// Width and height of the bounding box.
  [[nodiscard]] Vec2 size() const { return size_; }
  /// Sets width and height (sizes below 0.01 are logged and raised at rebuild).
  void setSize(Vec2 size);
  /// Axis of the length.
  [[nodiscard]] CapsuleDirection direction() const { return direction_; }
  /// Sets the axis of the length.
  void setDirection(CapsuleDirection direction);
  /// "vertical" or "horizontal".
  [[nodiscard]] const char* directionName() const;
  /// Emits one rounded segment where the sink takes them, else a box and two circles (one circle when
  /// the capsule is no longer than wide).
  void buildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 protected:
  /// A moving capsule is a rounded segment: bees are capsules, and there are many of them. A standing
  /// one keeps its exact box and circles, which cost nothing while they stand.
  [[nodiscard]] bool allowsRoundedSegments() const override { return true; }

 private:
  Vec2 size_;
  CapsuleDirection direction_;
};

/// One or more simple polygons (paths); convex paths up to 8 vertices stay whole, others are ear-clipped.
class PolygonCollider : public Collider {
 public:
  /// No paths.
  PolygonCollider() = default;
  /// One path.
  explicit PolygonCollider(std::vector<Vec2> path) : paths_{std::move(path)} {}
  /// "polygon".
  [[nodiscard]] const char* kindName() const override { return "polygon"; }
  /// Number of paths.
  [[nodiscard]] int pathCount() const { return static_cast<int>(paths_.size()); }
  /// Resizes the path list (new paths are empty).
  void setPathCount(int count);
  /// Points of path i in the object's local frame; empty (with a log line) when out of range.
  [[nodiscard]] const std::vector<Vec2>& path(int i) const;
  /// Replaces path i, growing the list when i is past the end; negative i is logged and ignored.
  void setPath(int i, std::vector<Vec2> points);
  /// Emits one polygon per path.
  void buildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
};

/// A polyline; with an edge radius it is solid and has area (one rounded shape per segment, a circle
/// for a single point), without one it is a chain of massless segments that only stops round shapes and
/// boxes. Rays see a thick edge's core segments only; point and shape queries see all of it.
class EdgeCollider : public Collider {
 public:
  /// A polyline through `points` with the given edge radius.
  explicit EdgeCollider(std::vector<Vec2> points = {}, float edgeRadius = 0)
      : points_(std::move(points)), edgeRadius_(edgeRadius) {}
  /// "edge".
  [[nodiscard]] const char* kindName() const override { return "edge"; }
  /// Points in the object's local frame.
  [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
  /// Replaces the points.
  void setPoints(std::vector<Vec2> points);
  /// Half thickness of the line (0: bare segments).
  [[nodiscard]] float edgeRadius() const { return edgeRadius_; }
  /// Sets the half thickness (negative is logged and clamped to 0).
  void setEdgeRadius(float radius);
  /// Emits rounded segments, or bare segments without a radius.
  void buildShapes(const Affine2& toBody, ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_;
  float edgeRadius_;
};

}  // namespace ink
