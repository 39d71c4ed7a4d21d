#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {
class LineRenderer;
class EdgeCollider;
class Rigidbody;
}  // namespace ink

namespace game {

/// The drawn stroke: a rendered polyline whose colliders block bees and props, kinematic while it is
/// drawn and a falling body once the stroke is accepted. Its object is expected at the world origin,
/// unrotated and unscaled, so that world points serve as renderer positions and collider offsets.
class line : public ink::Component {
 public:
  std::vector<ink::Vec2> points;
  int32_t pointsCount = 0;
  ink::LineRenderer* lineRenderer = nullptr;
  ink::EdgeCollider* edgeCollider = nullptr;
  ink::Rigidbody* rigidBody = nullptr;
  /// Overridden by setLineWidth (0.8 x width).
  float minDistance = 0.08f;
  float circleColliderRadius = 0.1f;
  /// Length in world units: the sum of the distances between consecutive accepted points.
  float lang = 0;
  /// The star-bar value last sent toward the HUD: lang x 10, truncated.
  int32_t reportedLength = 0;
  /// Body mass per world unit of length, given to the body when it starts to fall; 0 keeps the
  /// template's mass. A short dash must not weigh as much as a long roof.
  float massPerUnit = 0;

  /// Renderer width, collider radii (half the width) and the point spacing (0.8 x width).
  void setLineWidth(float w);
  /// True: a falling dynamic body; false: kinematic, held where it is drawn (solid either way).
  void usePhysics(bool used);
  /// Appends `p` (world) unless it lies closer than minDistance to the last point.
  void addPoint(ink::Vec2 p);
  /// The renderer's last position, or (0, 0) with no points.
  [[nodiscard]] ink::Vec2 getLastPoint() const;

 protected:
  void awake() override;
};

}  // namespace game
