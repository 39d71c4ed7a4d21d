/*
 * Turns collider settings into shapes for the physics world. Setters only store a value and mark
 * the collider dirty; nothing is rebuilt until a later sync. A rebuild then goes through
 * buildShapes, which maps local points and sizes through `toBody` and hands the results to a
 * ShapeSink. Unusable box, circle and capsule sizes are replaced there, on a local copy, so the
 * getters still return what was set. The link to the world is physics_, which stays null while no
 * world holds the collider.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace ink {

namespace {
// Both floors apply in the object's local frame, before scaling, so a shrunken object can still
// end up with smaller shapes.
constexpr float kMinSize = 0.01f;
constexpr float kMinRadius = 0.005f;

std::string where(const Collider& c) {
  return std::string(c.kindName()) + " collider on \"" + c.object().name() + "\"";
}

// Length of one transformed unit axis, which is the scale along that axis whatever the rotation.
float columnLength(const Affine2& m, bool second) {
  return second ? std::sqrt(m.c * m.c + m.d * m.d) : std::sqrt(m.a * m.a + m.b * m.b);
}

float maxScale(const Affine2& m) { return std::max(columnLength(m, false), columnLength(m, true)); }

// Sizes come from data files: NaN, negative and tiny values fall back to the smallest usable size.
float usable(float v, float minimum, const Collider& c, const char* what) {
  // NaN fails isfinite and infinity does too, so both end at the minimum. A finite negative keeps
  // its magnitude: with a minimum of 0.01, -2 becomes 2 and -0.001 becomes 0.01.
  if (std::isfinite(v) && v >= minimum) return v;
  Log::warning("PHYSICS", where(c) + ": " + what + " " + std::to_string(v) + " is unusable; using " +
                              std::to_string(std::max(minimum, std::isfinite(v) ? std::fabs(v) : 0.0f)));
  return std::max(minimum, std::isfinite(v) ? std::fabs(v) : 0.0f);
}

float clampNonNegative(float v, const Collider& c, const char* what) {
  // NaN fails this comparison as well, so it also becomes 0.
  if (v >= 0) return v;
  Log::warning("PHYSICS", where(c) + ": " + what + " " + std::to_string(v) + " is negative; using 0");
  return 0;
}

// Each corner is transformed on its own, so rotation and uneven scale carry through. A mirroring
// transform reverses the winding, which ShapeSink::polygon accepts.
void emitBox(const Affine2& m, Vec2 centre, Vec2 half, ShapeSink& sink) {
  sink.polygon({m.apply(centre + Vec2{-half.x, -half.y}), m.apply(centre + Vec2{half.x, -half.y}),
                m.apply(centre + Vec2{half.x, half.y}), m.apply(centre + Vec2{-half.x, half.y})});
}
}  // namespace

Collider::~Collider() {
  if (physics_) physics_->remove(this);
}

void Collider::awake() {
  if (PhysicsWorld* pw = world().services().physics) pw->add(this);
}

void Collider::onDestroy() {
  if (physics_) physics_->remove(this);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  markDirty();
}

void Collider::setOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  markDirty();
}

void Collider::setFriction(float friction) {
  friction_ = clampNonNegative(friction, *this, "friction");
  markDirty();
}

void Collider::setRestitution(float restitution) {
  restitution_ = clampNonNegative(restitution, *this, "restitution");
  markDirty();
}

Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

bool Collider::overlapPoint(Vec2 worldPoint) const {
  // Pending changes are applied first. The sync may rebuild fixtures_, so it has to come before
  // the loop. A collider without fixtures contains no point.
  if (physics_) physics_->syncTransforms();
  for (b2Fixture* f : fixtures_) {
    if (containsPoint(*f, {worldPoint.x, worldPoint.y})) return true;
  }
  return false;
}

void BoxCollider::setSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  markDirty();
}

void BoxCollider::buildShapes(const Affine2& toBody, ShapeSink& sink) const {
  Vec2 s{usable(size_.x, kMinSize, *this, "width"), usable(size_.y, kMinSize, *this, "height")};
  emitBox(toBody, offset(), s * 0.5f, sink);
}

void CircleCollider::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  markDirty();
}

void CircleCollider::buildShapes(const Affine2& toBody, ShapeSink& sink) const {
  float r = usable(radius_, kMinRadius, *this, "radius");
  // A circle cannot become an ellipse, so uneven scale takes the larger axis: radius 0.5 under
  // scale (2, 3) gives 1.5.
  sink.circle(toBody.apply(offset()), r * maxScale(toBody));
}

void CapsuleCollider::setSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  markDirty();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  markDirty();
}

const char* CapsuleCollider::directionName() const {
  return direction_ == CapsuleDirection::Vertical ? "vertical" : "horizontal";
}

// Works with width across the capsule and length along it, so both directions share the code. A
// vertical 0.5 x 1 capsule has r = 0.25 and halfStraight = 0.25: cap centres sit at y = ±0.25 and
// the caps end at ±0.5.
void CapsuleCollider::buildShapes(const Affine2& toBody, ShapeSink& sink) const {
  Vec2 s{usable(size_.x, kMinSize, *this, "width"), usable(size_.y, kMinSize, *this, "height")};
  bool vertical = direction_ == CapsuleDirection::Vertical;
  float width = vertical ? s.x : s.y;
  float length = vertical ? s.y : s.x;
  float r = width * 0.5f;
  // The caps scale with the axis across the capsule so a stretched capsule stays a capsule.
  float capScale = columnLength(toBody, !vertical);
  // No straight part is left here, and halfStraight would be zero or negative. The width sets the
  // radius, so width 1 and length 0.6 give a circle of radius 0.5.
  if (length <= width) {
    sink.circle(toBody.apply(offset()), r * capScale);
    return;
  }
  float halfStraight = (length - width) * 0.5f;
  Vec2 axis = vertical ? Vec2{0, halfStraight} : Vec2{halfStraight, 0};
  if (sink.roundedSegments()) {
    sink.capsule(toBody.apply(offset() + axis), toBody.apply(offset() - axis), r * capScale);
    return;
  }
  // The exact form is three overlapping shapes. The box covers only the straight part, and the
  // circles centred on its ends add the caps.
  emitBox(toBody, offset(), vertical ? Vec2{r, halfStraight} : Vec2{halfStraight, r}, sink);
  sink.circle(toBody.apply(offset() + axis), r * capScale);
  sink.circle(toBody.apply(offset() - axis), r * capScale);
}

void PolygonCollider::setPathCount(int count) {
  if (count < 0) {
    Log::warning("PHYSICS", where(*this) + ": path count " + std::to_string(count) + " is negative; ignored");
    return;
  }
  paths_.resize(static_cast<size_t>(count));
  markDirty();
}

const std::vector<Vec2>& PolygonCollider::path(int i) const {
  static const std::vector<Vec2> kEmpty;
  if (i < 0 || i >= pathCount()) {
    Log::warning("PHYSICS",
                 where(*this) + ": no path " + std::to_string(i) + " (it has " + std::to_string(pathCount()) + ")");
    // The shared empty list keeps the returned reference valid. A reference to a real path lasts
    // only until the path list is resized.
    return kEmpty;
  }
  return paths_[static_cast<size_t>(i)];
}

void PolygonCollider::setPath(int i, std::vector<Vec2> points) {
  if (i < 0) {
    Log::warning("PHYSICS", where(*this) + ": path index " + std::to_string(i) + " is negative; ignored");
    return;
  }
  // Paths created in between stay empty: setting path 3 on a one-path collider leaves 1 and 2
  // empty, and buildShapes skips those silently.
  if (static_cast<size_t>(i) >= paths_.size()) paths_.resize(static_cast<size_t>(i) + 1);
  paths_[static_cast<size_t>(i)] = std::move(points);
  markDirty();
}

void PolygonCollider::buildShapes(const Affine2& toBody, ShapeSink& sink) const {
  for (size_t p = 0; p < paths_.size(); ++p) {
    const auto& path = paths_[p];
    if (path.empty()) continue;
    if (path.size() < 3) {
      Log::warning("PHYSICS", where(*this) + ": path " + std::to_string(p) + " has " + std::to_string(path.size()) +
                                  " points (needs 3); skipped");
      continue;
    }
    std::vector<Vec2> pts;
    pts.reserve(path.size());
    for (Vec2 v : path) pts.push_back(toBody.apply(v + offset()));
    sink.polygon(pts);
  }
}

void EdgeCollider::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  markDirty();
}

void EdgeCollider::setEdgeRadius(float radius) {
  // Clamping comes before the comparison, so a negative radius on an edge already at 0 is logged
  // but causes no rebuild.
  radius = clampNonNegative(radius, *this, "edge radius");
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  markDirty();
}

void EdgeCollider::buildShapes(const Affine2& toBody, ShapeSink& sink) const {
  std::vector<Vec2> pts;
  pts.reserve(points_.size());
  for (Vec2 v : points_) {
    Vec2 p = toBody.apply(v + offset());
    // Dropping a non-finite point joins its neighbours directly.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Repeated points (a drawn line often has them) would make zero-length segments.
    if (!pts.empty() && distance(pts.back(), p) < 1e-4f) continue;
    pts.push_back(p);
  }
  float r = edgeRadius_ * maxScale(toBody);
  if (r <= 0) {
    if (pts.size() < 2) {
      Log::warning("PHYSICS", where(*this) + ": needs 2 distinct points without an edge radius; has " +
                                  std::to_string(pts.size()));
      return;
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) sink.segment(pts[i], pts[i + 1]);
    return;
  }
  if (pts.empty()) {
    Log::warning("PHYSICS", where(*this) + ": has no points");
    return;
  }
  if (pts.size() == 1) {
    sink.circle(pts.front(), r);
    return;
  }
  // Neighbouring capsules share an end point, so their round ends fill the outside of each bend.
  for (size_t i = 0; i + 1 < pts.size(); ++i) sink.capsule(pts[i], pts[i + 1], r);
}

}  // namespace ink
