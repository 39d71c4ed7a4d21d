#include "game/drawing/line.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/ui/gameUI.h"

namespace game {

void line::awake() {
  circleColliderRadius = 0.1f;
  lineRenderer = object().getComponent<ink::LineRenderer>();
  edgeCollider = object().getComponent<ink::EdgeCollider>();
  rigidBody = object().getComponent<ink::Rigidbody>();
}

void line::setLineWidth(float w) {
  if (lineRenderer) {
    lineRenderer->startWidth = w;
    lineRenderer->endWidth = w;
  }
  circleColliderRadius = 0.5f * w;
  if (edgeCollider) edgeCollider->setEdgeRadius(0.5f * w);
  minDistance = 0.8f * w;
}

void line::usePhysics(bool used) {
  if (rigidBody) rigidBody->setType(used ? ink::BodyType::Dynamic : ink::BodyType::Kinematic);
}

ink::Vec2 line::getLastPoint() const {
  if (!lineRenderer || lineRenderer->positions.empty()) return {};
  return lineRenderer->positions.back();
}

void line::addPoint(ink::Vec2 p) {
  // A point that is not a number would poison the length and the collider; it is not part of a stroke.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    ink::Log::error("line", "addPoint: ignored a point that is not a finite position");
    return;
  }
  float d = ink::distance(p, getLastPoint());
  if (pointsCount > 0 && d < minDistance) return;
  points.push_back(p);
  ++pointsCount;
  if (lineRenderer) {
    lineRenderer->positions.resize(static_cast<size_t>(pointsCount));
    lineRenderer->setPosition(pointsCount - 1, p);
  }
  // One rounded shape per segment (a circle for the first point) covers every point.
  if (edgeCollider) {
    edgeCollider->setPoints(points);
    edgeCollider->setEnabled(true);
  }
  if (pointsCount == 1) return;
  lang += d;
  // Far-apart finite points can still add up past what an int holds.
  reportedLength = static_cast<int32_t>(std::min(lang * 10, 2.0e9f));
  if (gameUI* ui = hud()) ui->freshStarLine(reportedLength);
}

}  // namespace game
