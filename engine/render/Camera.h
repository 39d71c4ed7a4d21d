#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ink {

/// Orthographic camera: shows `orthographicSize` world units above and below its object's position.
class Camera : public Component {
 public:
  float orthographicSize = 5;

  /// World point under a screen pixel (origin top-left) for a screen of `screenSize` pixels.
  [[nodiscard]] Vec2 screenToWorld(Vec2 screen, Vec2 screenSize) const {
    float unitsPerPixel = 2.0f * orthographicSize / screenSize.y;
    Vec2 centre = object().position().xy();
    return {centre.x + (screen.x - screenSize.x * 0.5f) * unitsPerPixel,
            centre.y - (screen.y - screenSize.y * 0.5f) * unitsPerPixel};
  }
  [[nodiscard]] Vec2 worldToScreen(Vec2 world, Vec2 screenSize) const {
    float pixelsPerUnit = screenSize.y / (2.0f * orthographicSize);
    Vec2 centre = object().position().xy();
    return {(world.x - centre.x) * pixelsPerUnit + screenSize.x * 0.5f,
            screenSize.y * 0.5f - (world.y - centre.y) * pixelsPerUnit};
  }
};

}  // namespace ink
