#pragma once
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

/// Scales a UI canvas designed at `referenceResolution` to the screen, blending between
/// matching the width (weight 0) and matching the height (weight 1) in log space.
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{750, 1334};
  float matchWidthOrHeight = 0;

  /// Design units to screen pixels for a screen of `screen` pixels.
  [[nodiscard]] float scaleFactor(Vec2 screen) const {
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::pow(2.0f, w + (h - w) * matchWidthOrHeight);
  }
};

}  // namespace ink
